#pragma once
// A progress bar control as the progress sink of a regeneration.

#include "halfmap/progress.h"
#include "platform/os/windows_api.h"
// After <windows.h>: the progress bar's messages.
#include <commctrl.h>

class TProgressBarSink : public TProgressSink {
 public:
  explicit TProgressBarSink(HWND bar) : bar_(bar) {}
  void SetRange(int minimum, int maximum) override {
    SendMessageW(bar_, PBM_SETRANGE32, static_cast<WPARAM>(minimum), static_cast<LPARAM>(maximum));
  }
  void SetPosition(int value) override { SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(value), 0); }

 private:
  HWND bar_;
};
