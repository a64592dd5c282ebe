#pragma once
// The grid offset dialog on Windows: four direction buttons and Clear step the offset within
// -3..+4 dots (TOffsetPicker), shown as a text and as a fuchsia square over a black one.

#include <cstdint>
#include <functional>
#include <utility>

#include "gridtool/window_logic/grid_view.h"
#include "platform/os/windows_api.h"

// What the dialog tells while it is open, for the map view: every offset it shows, and a click
// on its map button.
struct TOptDialogEvents {
  std::function<void(std::int32_t deltaY, std::int32_t deltaX)> DeltaChanged;
  std::function<void(HWND dialog, std::int32_t deltaY, std::int32_t deltaX)> MapViewRequested;
};

// The dialog as the main window's logic asks for it: modal to its owner, created for each
// Execute and destroyed when it closes. The caller's offsets change only when it closed with OK.
class TOptDialog : public TOffsetDialog {
 public:
  explicit TOptDialog(HWND owner, TOptDialogEvents events = {}) : owner_(owner), events_(std::move(events)) {}
  bool Execute(std::int32_t& deltaY, std::int32_t& deltaX) override;

 private:
  HWND owner_;
  TOptDialogEvents events_;
};

// The window class of the dialog, for tests that look for it.
inline constexpr const wchar_t* OptFormClassName = L"VarkelTolvaneOptForm";
