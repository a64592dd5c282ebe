#include "halfmap/ui/win32/form1.h"

#include <commctrl.h>

#include <exception>

#include "halfmap/repair_texts.h"
#include "platform/gui/error_texts.h"
#include "platform/os/wide_text.h"
#include "platform/win32/folder_browser.h"
#include "platform/win32/session_end.h"

namespace {

constexpr const wchar_t* kClassName = L"VarkelBrevikForm1";
constexpr const char* kFontFamily = "MS Shell Dlg 2";
constexpr int kClientWidth = 270;
constexpr int kClientHeight = 158;
constexpr int kStatusBarHeight = 19;
constexpr TBounds kBevel1{4, 4, 261, 89};

enum : int { kLabelFirst = 100, kBarFirst = 110, kButton1 = 120, kButton2, kStsbar };

// The progress bars' tops: normal, no statics, X-ray. The row labels' words and places are the
// language's (halfmap/repair_texts.h); a label stands at its left and top and is as wide as its
// text in the window's font.
constexpr int kBarTops[kMapRowCount] = {12, 40, 68};

}  // namespace

void TProgressBarSink::SetRange(int minimum, int maximum) {
  SendMessageW(bar_, PBM_SETRANGE32, static_cast<WPARAM>(minimum), static_cast<LPARAM>(maximum));
}

void TProgressBarSink::SetPosition(int value) { SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(value), 0); }

TRepairWindow::TRepairWindow(const std::string& folder, TRepairController::TFolderOrigin origin) {
  RegisterWindowClass(kClassName, WindowProcedure);
  window_ = CreateWindowExW(FixedFrameExStyle, kClassName, WideText(RepairTexts().FormCaption).c_str(),
                            FixedFrameStyle | WS_MINIMIZEBOX, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
  layout_.Start(window_, kFontFamily);
  icons_.Apply(window_, layout_.Dpi());
  PlaceFixedWindow(window_, kClientWidth, kClientHeight, nullptr);
  // A folder or a map file dropped onto the window before its run becomes its folder.
  DragAcceptFiles(window_, TRUE);
  CreateControls();
  folderTip_.Attach(window_);
  // FormCreate: state rsReady, the first show still to come.
  controller_ = std::make_unique<TRepairController>(static_cast<IRepairView&>(*this), folder, TMakeHalfMap{}, origin);
}

TRepairWindow::~TRepairWindow() {
  if (statusFont_) DeleteObject(statusFont_);
}

void TRepairWindow::Show(int showCommand) {
  ShowWindow(window_, showCommand);
  FocusFirstControl(window_);
  UpdateWindow(window_);
}

void TRepairWindow::CreateControls() {
  for (int row = 0; row < kMapRowCount; ++row) {
    const TRowLabel& words = RepairTexts().RowLabels[static_cast<std::size_t>(row)];
    labels_[static_cast<std::size_t>(row)] =
        layout_.AddLabel(words.Caption, {words.Left, words.Top, words.Width, words.Height}, kLabelFirst + row);
  }
  // Tab order: the three bars, then the two buttons. A bar takes no keyboard focus.
  for (int row = 0; row < kMapRowCount; ++row) {
    HWND bar = layout_.Add(PROGRESS_CLASSW, "", 0, {76, kBarTops[row], 181, 16}, kBarFirst + row);
    SendMessageW(bar, PBM_SETRANGE32, 0, 100);
    sinks_[static_cast<std::size_t>(row)] = std::make_unique<TProgressBarSink>(bar);
  }
  button1_ = layout_.Add(L"BUTTON", RepairTexts().RunCaption, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED,
                         {32, 104, 75, 25}, kButton1);
  button2_ =
      layout_.Add(L"BUTTON", RepairTexts().QuitCaption, BS_PUSHBUTTON | WS_TABSTOP, {164, 104, 75, 25}, kButton2);
  // One text panel over the whole width.
  stsbar_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStsbar)), GetModuleHandleW(nullptr), nullptr);
  layout_.AddFontOnly(stsbar_);
  int rightEdge = -1;
  SendMessageW(stsbar_, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&rightEdge));
  SendMessageW(stsbar_, SB_SETMINHEIGHT, static_cast<WPARAM>(layout_.Scale(kStatusBarHeight)), 0);
  SendMessageW(stsbar_, WM_SIZE, 0, 0);
}

LRESULT CALLBACK TRepairWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TRepairWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TRepairWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT TRepairWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kButton1) Button1Click();
      if (LOWORD(wParam) == kButton2) controller_->Button2Click();
      return 0;
    case WM_CHECKMAPS: controller_->CheckMaps(); return 0;
    case WM_SHOWWINDOW:
      if (wParam && controller_) controller_->FormShow();
      break;
    case WM_PAINT: Paint(); return 0;
    case WM_ACTIVATE:
      if (KeepFocusOnActivation(window_, wParam)) return 0;
      break;
    case WM_SIZE: SendMessageW(stsbar_, WM_SIZE, 0, 0); break;
    case WM_DROPFILES: DropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_DPICHANGED:
      layout_.SetDpi(HIWORD(wParam));
      icons_.Apply(window_, HIWORD(wParam));
      SendMessageW(stsbar_, SB_SETMINHEIGHT, static_cast<WPARAM>(layout_.Scale(kStatusBarHeight)), 0);
      FollowDpiChange(window_, layout_, kClientWidth, kClientHeight, *reinterpret_cast<const RECT*>(lParam));
      SendMessageW(stsbar_, WM_SIZE, 0, 0);
      ShowStatusWhole();
      InvalidateRect(window_, nullptr, TRUE);
      return 0;
    case WM_CLOSE:
      // During a run the close box breaks it; the window closes once the run has stopped.
      if (controller_->FormCloseQuery()) DestroyWindow(window_);
      return 0;
    case WM_QUERYENDSESSION:
      return AnswerQueryEndSession(window_, controller_->RunState() == TRunState::rsRunning,
                                   [this] { controller_->Button2Click(); });
    case WM_ENDSESSION: EndSessionAnswered(window_); return 0;
    case WM_DESTROY:
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      PostQuitMessage(0);
      return 0;
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void TRepairWindow::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  DrawSunkenFrame(dc, layout_, kBevel1, BDR_SUNKENOUTER);
  EndPaint(window_, &paint);
}

void TRepairWindow::Button1Click() {
  try {
    controller_->Button1Click();
  } catch (const std::exception& error) {
    // Errors other than the run's own texts get the program's error report, with the map the
    // run was at when the message does not name it.
    ShowErrorBox(window_, ErrorBoxText(error.what(), controller_->FileInWork()));
  }
}

void TRepairWindow::DropFiles(HDROP drop) {
  const std::vector<std::string> paths = TakeDroppedFiles(drop);
  try {
    controller_->FormDropFiles(paths);
  } catch (const std::exception& error) {
    ShowErrorBox(window_, error.what());
  }
}

// --- the view that TRepairController drives

void TRepairWindow::SetRowEnabled(int row, bool enabled) {
  EnableWindow(labels_.at(static_cast<std::size_t>(row)), enabled);
}

TProgressSink& TRepairWindow::RowProgress(int row) { return *sinks_.at(static_cast<std::size_t>(row)); }

// A run disables the run button that started it: the focus goes on to the break button, so that
// Enter or Space can break the run.
void TRepairWindow::SetRunEnabled(bool enabled) { EnableControl(button1_, enabled); }

void TRepairWindow::FocusRun() { SetFocus(button1_); }

void TRepairWindow::SetButton2Caption(const std::string& caption) { SetWindowTextUtf8(button2_, caption); }

void TRepairWindow::SetStatusText(const std::string& text) {
  statusText_ = WideText(text);
  ShowStatusWhole();
}

// The longest text is a little wider than the bar in the window's font: it is set in a narrower
// cut of the font rather than cut off, as the Qt window sets it tighter.
void TRepairWindow::ShowStatusWhole() {
  RECT part{};
  SendMessageW(stsbar_, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part));
  // The bar draws a sunken edge around the text and a few pixels of space before it.
  const int room = part.right - part.left - 2 * GetSystemMetricsForDpi(SM_CXEDGE, static_cast<UINT>(layout_.Dpi())) -
                   layout_.Scale(4);
  HFONT narrower = NarrowerFont(layout_.Font(), statusText_, room);
  SendMessageW(stsbar_, WM_SETFONT, reinterpret_cast<WPARAM>(narrower ? narrower : layout_.Font()), FALSE);
  if (statusFont_) DeleteObject(statusFont_);
  statusFont_ = narrower;
  SendMessageW(stsbar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(statusText_.c_str()));
}

// The bar's own tooltip; without one it shows the window's (the folder in use).
void TRepairWindow::SetStatusDetail(const std::string& detail) { folderTip_.SetToolText(stsbar_, detail); }

void TRepairWindow::Close() { PostMessageW(window_, WM_CLOSE, 0, 0); }

void TRepairWindow::ProcessPendingEvents() { ProcessPendingMessages(); }

void TRepairWindow::PostCheckMaps() { PostMessageW(window_, WM_CHECKMAPS, 0, 0); }

bool TRepairWindow::ChooseFolder(const std::string& title, const std::string& initialFolder, std::string& chosen) {
  return BrowseForFolder(window_, title, initialFolder, chosen);
}

void TRepairWindow::ShowFolder(const std::string& folder) {
  folderTip_.SetText(RepairTexts().FolderTipPrefix + folder);
}
