// What a window answers when Windows asks whether the session may end. Wine shows the answer to
// a window's question (the window tests send it to the programs), but neither the reason nor
// the logoff screen that shows it: that part of the answer is looked at here.

#include "platform/win32/session_end.h"

#include <gtest/gtest.h>

namespace {

TEST(SessionEnd, ARunHoldsTheSessionWithAReasonAndClosesTheWindowWhileIdleItEndsAtOnce) {
  struct TCase {
    bool running;
    bool endsNow;
    bool givesReason;
    bool closesWindow;
  };
  for (const TCase& c : {TCase{true, false, true, true}, TCase{false, true, false, false}}) {
    SCOPED_TRACE(c.running);
    const TSessionQueryAnswer answer = AnswerSessionQuery(c.running);
    EXPECT_EQ(answer.endsNow, c.endsNow);
    EXPECT_EQ(answer.givesReason, c.givesReason);
    EXPECT_EQ(answer.closesWindow, c.closesWindow);
  }
}

}  // namespace
