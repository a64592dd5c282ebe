#include "halfmap/ui/win32/form1.h"

#include <commctrl.h>

#include "halfmap/repair_texts.h"
#include "platform/os/wide_text.h"
#include "platform/win32/folder_browser.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/session_end.h"
#include "platform/win32/window_font.h"

namespace {

constexpr const wchar_t* kClassName = L"VarkelBrevikForm1";
constexpr int kClientWidth = 270;
constexpr int kClientHeight = 158;
constexpr TBounds kBevel1{4, 4, 261, 89};

enum : int { kLabelFirst = 100, kBarFirst = 110, kButton1 = 120, kButton2, kStsbar };

// The progress bars' tops: normal, no statics, X-ray. The row labels' words and places are the
// language's (halfmap/repair_texts.h); a label stands at its left and top and is as wide as its
// text in the window's font.
constexpr int kBarTops[kMapRowCount] = {12, 40, 68};
constexpr int kBarLeft = 76;
// The labels keep a gap before the bars.
constexpr int kLabelReach = kBarLeft - 4;

}  // namespace

TForm1::TForm1(const std::string& folder, TRepairController::TFolderOrigin origin) {
  Create(kClassName, RepairTexts().FormCaption, kFixedFrameStyle | WS_MINIMIZEBOX, kFixedFrameExStyle, nullptr,
         TWindowFontRole::Dialog);
  icons_.Apply(Window(), Layout().Dpi());
  PlaceFixed(kClientWidth, kClientHeight, nullptr);
  // A folder or a map file dropped onto the window before its run becomes its folder.
  DragAcceptFiles(Window(), TRUE);
  CreateControls();
  folderTip_.Attach(Window());
  // FormCreate: state rsReady, the first show still to come.
  controller_ = std::make_unique<TRepairController>(static_cast<TRepairView&>(*this), folder, TMakeHalfMap{}, origin);
}

TForm1::~TForm1() {
  if (statusFont_) DeleteObject(statusFont_);
}

void TForm1::Show(int showCommand) {
  ShowWindow(Window(), showCommand);
  FocusFirstControl(Window());
  UpdateWindow(Window());
}

void TForm1::CreateControls() {
  for (int row = 0; row < kMapRowCount; ++row) {
    const TRowLabel& words = RepairTexts().RowLabels[static_cast<std::size_t>(row)];
    labels_[static_cast<std::size_t>(row)] = Layout().AddLabel(
        words.Caption, {words.Left, words.Top, words.Width, words.Height}, kLabelFirst + row, kLabelReach);
  }
  // Tab order: the three bars, then the two buttons. A bar takes no keyboard focus.
  for (int row = 0; row < kMapRowCount; ++row) {
    HWND bar = Layout().Add(PROGRESS_CLASSW, "", 0, {kBarLeft, kBarTops[row], 181, 16}, kBarFirst + row);
    SendMessageW(bar, PBM_SETRANGE32, 0, 100);
    sinks_[static_cast<std::size_t>(row)] = std::make_unique<TProgressBarSink>(bar);
  }
  button1_ = Layout().Add(L"BUTTON", RepairTexts().RunCaption, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED,
                          {32, 104, 75, 25}, kButton1);
  button2_ =
      Layout().Add(L"BUTTON", RepairTexts().QuitCaption, BS_PUSHBUTTON | WS_TABSTOP, {164, 104, 75, 25}, kButton2);
  // One text panel over the whole width.
  stsbar_ = AddStatusBar(kStsbar);
  int rightEdge = -1;
  SendMessageW(stsbar_, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&rightEdge));
}

LRESULT TForm1::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kButton1) Button1Click();
      if (LOWORD(wParam) == kButton2) Button2Click();
      return 0;
    case WM_CHECKMAPS: controller_->CheckMaps(); return 0;
    case WM_SHOWWINDOW:
      if (wParam && controller_) controller_->FormShow();
      break;
    case WM_PAINT: Paint(); return 0;
    case WM_DROPFILES: FormDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_CLOSE: FormClose(); return 0;
    // A logoff during a run closes the window as its close box does, once the run has stopped.
    case WM_QUERYENDSESSION:
      return AnswerQueryEndSession(Window(), controller_->RunState() == TRunState::rsRunning,
                                   RepairTexts().SessionEndReason, [this] { FormClose(); });
    case WM_ENDSESSION: AnswerEndSession(Window()); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
  }
  return Default(message, wParam, lParam);
}

void TForm1::DpiChanged(int dpi) {
  icons_.Apply(Window(), dpi);
  ShowStatusWhole();
}

void TForm1::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Window(), &paint);
  DrawSunkenFrame(dc, Layout(), kBevel1, BDR_SUNKENOUTER);
  EndPaint(Window(), &paint);
}

// Errors other than the run's own texts name the map the run was at when the message does not.
void TForm1::Button1Click() {
  Guard().Run([this] { controller_->Button1Click(); }, [this] { return controller_->FileInWork(); });
}

void TForm1::Button2Click() { controller_->Button2Click(); }

// During a run a close breaks it; the window closes once the run has stopped.
void TForm1::FormClose() {
  if (controller_->FormCloseQuery()) Destroy();
}

void TForm1::FormDropFiles(HDROP drop) { controller_->FormDropFiles(TakeDroppedFiles(drop)); }

// --- the view that TRepairController drives

void TForm1::SetRowEnabled(int row, bool enabled) { EnableWindow(labels_.at(static_cast<std::size_t>(row)), enabled); }

TProgressSink& TForm1::RowProgress(int row) { return *sinks_.at(static_cast<std::size_t>(row)); }

// A run disables the run button that started it: the focus goes on to the break button, so that
// Enter or Space can break the run.
void TForm1::SetRunEnabled(bool enabled) { EnableControl(button1_, enabled); }

void TForm1::FocusRun() { SetFocus(button1_); }

void TForm1::FocusButton2() { FocusControl(button2_); }

void TForm1::SetButton2Caption(const std::string& caption) { Layout().SetText(button2_, caption); }

void TForm1::SetStatusText(const std::string& text) {
  statusText_ = WideText(text);
  ShowStatusWhole();
}

// The longest text is a little wider than the bar in the window's font: it is set in a narrower
// cut of the font rather than cut off, as the Qt window sets it tighter.
void TForm1::ShowStatusWhole() {
  RECT part{};
  SendMessageW(stsbar_, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part));
  // The bar draws a sunken edge around the text and a few pixels of space before it.
  const int room = part.right - part.left - 2 * GetSystemMetricsForDpi(SM_CXEDGE, static_cast<UINT>(Layout().Dpi())) -
                   Layout().Scale(4);
  HFONT narrower = NarrowerFont(Layout().Font(), statusText_, room);
  SendMessageW(stsbar_, WM_SETFONT, reinterpret_cast<WPARAM>(narrower ? narrower : Layout().Font()), FALSE);
  if (statusFont_) DeleteObject(statusFont_);
  statusFont_ = narrower;
  SendMessageW(stsbar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(statusText_.c_str()));
}

// The bar's own tooltip; without one it shows the window's (the folder in use).
void TForm1::SetStatusDetail(const std::string& detail) { folderTip_.SetToolText(stsbar_, detail); }

void TForm1::Close() { PostMessageW(Window(), WM_CLOSE, 0, 0); }

void TForm1::ProcessMessages() { ProcessPendingMessages(); }

void TForm1::PostCheckMaps() { PostMessageW(Window(), WM_CHECKMAPS, 0, 0); }

bool TForm1::ChooseFolder(const std::string& title, const std::string& initialFolder, std::string& chosen) {
  return BrowseForFolder(Window(), title, initialFolder, chosen);
}

void TForm1::ShowMapFolder(const std::string& folder) { folderTip_.SetText(RepairTexts().FolderTipPrefix + folder); }
