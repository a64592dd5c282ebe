#pragma once
// What a regeneration reports to and asks of its caller: a progress sink and a break check.

#include <functional>

class TProgressSink {
 public:
  virtual ~TProgressSink() = default;
  virtual void SetRange(int minimum, int maximum) = 0;
  virtual void SetPosition(int value) = 0;
};

// Returns normally to go on, or raises EForceBreak to stop the run with the exception's text.
using TBreakCheck = std::function<void()>;
