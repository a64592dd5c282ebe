#pragma once
// The grid offset dialog on Windows: four direction buttons and Clear step the offset within
// -3..+4 dots (TOffsetPicker), shown as a text and as a fuchsia square over a black one.

#include <cstdint>
#include <functional>
#include <utility>

#include "gridtool/window_logic/grid_view.h"
#include "gridtool/window_logic/offset_picker.h"
#include "platform/win32/native_window.h"

// The window class of the dialog, for tests that look for it.
inline constexpr const wchar_t* kOptFormClassName = L"VarkelTolvaneOptForm";

class TOptForm : public TNativeWindow {
 public:
  // Modal to its owner only: the map view, a window of its own, stays usable while it is open.
  explicit TOptForm(HWND owner);

  // Shows the dialog modally starting from the given offsets; true when closed with OK. The
  // window is gone afterwards.
  bool Execute(std::int32_t deltaY, std::int32_t deltaX);
  void SetDelta(TOffsetPicker::TField field, std::int32_t value);
  std::int32_t DeltaY() const { return picker_.DeltaY(); }
  std::int32_t DeltaX() const { return picker_.DeltaX(); }

  void NBtnClick();
  void SBtnClick();
  void WBtnClick();
  void EBtnClick();
  void ClearClick();

  // After every change of the offset shown (each button, and SetDelta).
  std::function<void(std::int32_t deltaY, std::int32_t deltaX)> OnDeltaChanged;
  // MapBtn was clicked.
  std::function<void()> OnMapViewRequested;

  HWND Label1 = nullptr;
  HWND NBtn = nullptr;
  HWND WBtn = nullptr;
  HWND EBtn = nullptr;
  HWND SBtn = nullptr;
  HWND Clear = nullptr;
  HWND DeltaLB = nullptr;
  HWND Button1 = nullptr;
  HWND Button2 = nullptr;
  // Opens the map view; last in the tab order, beside the preview where no control stands.
  HWND MapBtn = nullptr;

 protected:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();
  void Command(int id);
  void Step(void (TOffsetPicker::*step)());
  void ShowPicker();
  void Paint();
  void DrawShape(HDC dc, TPoint topLeft, COLORREF colour);

  HWND owner_;
  TOffsetPicker picker_;
  bool done_ = false;
  bool ok_ = false;
};

// Runs the dialog for the caller's offsets; only when it returns true are they replaced.
// `prepare`, when given, sees the dialog before it is shown (to hear of its events).
bool ExecuteOptForm(HWND owner, std::int32_t& deltaY, std::int32_t& deltaX,
                    const std::function<void(TOptForm&)>& prepare = {});

// The dialog as the main window's logic asks for it.
class TOptFormRunner : public TOffsetDialog {
 public:
  explicit TOptFormRunner(HWND owner, std::function<void(TOptForm&)> prepare = {})
      : owner_(owner), prepare_(std::move(prepare)) {}
  bool Execute(std::int32_t& deltaY, std::int32_t& deltaX) override {
    return ExecuteOptForm(owner_, deltaY, deltaX, prepare_);
  }

 private:
  HWND owner_;
  std::function<void(TOptForm&)> prepare_;
};
