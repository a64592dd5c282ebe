#pragma once
// One guard for every event handler of the windows of both toolkits: a handler runs inside it,
// and an exception that escapes the handler (std::bad_alloc too) ends there, shown in an error
// box, rather than leaving the toolkit's event dispatch, which would end the program. Each
// toolkit supplies only the box.

#include <exception>
#include <functional>
#include <string>
#include <utility>

// The toolkit's error box over the window: a title and a text.
using TShowErrorBox = std::function<void(const std::string& title, const std::string& text)>;
// The file that the window's logic was at (empty: none), asked only once an error has come.
using TFileInWork = std::function<std::string()>;

struct TErrorBox {
  std::string Title;
  std::string Text;
};

// The error box for an exception: titled with the program's name (ErrorBoxTitle); the text is
// the exception's message ("Out of memory" for std::bad_alloc, "Unknown error" for anything that
// is not a std::exception), then the file and the reason when the message does not name them
// (ErrorBoxText).
TErrorBox ErrorBoxFor(std::exception_ptr error, const std::string& fileInWork);

class THandlerGuard {
 public:
  explicit THandlerGuard(TShowErrorBox show) : show_(std::move(show)) {}

  // Runs the handler; true when it returned, false when it raised (then the box was shown).
  template <typename Handler>
  bool Run(Handler&& handler, const TFileInWork& fileInWork = {}) const noexcept {
    try {
      std::forward<Handler>(handler)();
      return true;
    } catch (...) {
      Report(std::current_exception(), fileInWork);
      return false;
    }
  }

 private:
  void Report(std::exception_ptr error, const TFileInWork& fileInWork) const noexcept;

  TShowErrorBox show_;
};
