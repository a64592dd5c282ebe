#pragma once
// A QProgressBar as the progress sink of a regeneration.

#include <QProgressBar>

#include "halfmap/progress.h"

class TProgressBarSink : public TProgressSink {
 public:
  explicit TProgressBarSink(QProgressBar* bar) : bar_(bar) {}
  void SetRange(int minimum, int maximum) override { bar_->setRange(minimum, maximum); }
  void SetPosition(int value) override { bar_->setValue(value); }

 private:
  QProgressBar* bar_;
};
