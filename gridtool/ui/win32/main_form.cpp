#include "gridtool/ui/win32/main_form.h"

#include <commctrl.h>

#include <exception>

#include "gridtool/ui/win32/about_form.h"
#include "gridtool/ui/win32/opt_form.h"
#include "gridtool/ui/window_texts.h"
#include "platform/gui/error_texts.h"
#include "platform/os/wide_text.h"
#include "platform/win32/folder_browser.h"
#include "platform/win32/session_end.h"

namespace {

constexpr const wchar_t* kClassName = L"VarkelTolvaneForm1";
constexpr int kClientWidth = 318;
constexpr int kClientHeight = 186;
constexpr int kStatusBarHeight = 19;
constexpr TBounds kPanel1{0, 0, kClientWidth, 29};
// A drop-down list's height counts its open list too.
constexpr int kListDropHeight = 120;

// Control numbers; the buttons keep clear of IDOK and IDCANCEL, which Enter and Escape send.
enum : int {
  kFolderBtn = 100,
  kMakeBtn,
  kCancelBtn,
  kOptBtn,
  kAboutBtn,
  kQuitBtn,
  kBaseCBox,
  kTrgCBox,
  kStsBar,
  kGroupBoxes = 120,
  kMapBoxFirst = 200,  // + facet * MapScaleCount + scale
};

struct TGroupPlace {
  TFacet facet;
  int left;
  int top;
};
// Tab order: Felucca & Trammel, Ilshenar, Malas, Tokuno; on screen Malas stands right of Felucca & Trammel.
constexpr TGroupPlace kGroups[FacetCount] = {
    {fcFeluccaTrammel, 4, 80}, {fcIlshenar, 4, 124}, {fcMalas, 160, 80}, {fcTokuno, 160, 124}};
constexpr TBounds kBoxPlaces[MapScaleCount] = {{8, 16, 49, 17}, {60, 16, 41, 17}, {104, 16, 45, 17}};

}  // namespace

bool TButtonMapBoxes::IsEnabled(TFacet facet, TMapScale scale) const { return IsWindowEnabled(Box(facet, scale)); }

void TButtonMapBoxes::SetEnabled(TFacet facet, TMapScale scale, bool enabled) {
  EnableControl(Box(facet, scale), enabled);
}

bool TButtonMapBoxes::IsTicked(TFacet facet, TMapScale scale) const {
  return SendMessageW(Box(facet, scale), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

TMainWindow::TMainWindow(const std::string& programFileName, const std::string& folderArgument)
    : browseFolder_([this](const std::string& title, const std::string& initialFolder, std::string& chosen) {
        return BrowseForFolder(window_, title, initialFolder, chosen);
      }) {
  RegisterWindowClass(kClassName, WindowProcedure);
  window_ = CreateWindowExW(FixedFrameExStyle, kClassName, WideText(WindowTexts().MainFormCaption).c_str(),
                            FixedFrameStyle | WS_MINIMIZEBOX, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
  layout_.Start(window_, MainWindowFontFamily);
  icons_.Apply(window_, layout_.Dpi());
  PlaceFixedWindow(window_, kClientWidth, kClientHeight, nullptr);
  // A folder or a map file dropped onto the window chooses the map folder, as Folder does.
  DragAcceptFiles(window_, TRUE);
  browseFolder_.Title = WindowTexts().BrowseFolderTitle;
  CreateControls();
  mapViewEntries_.SetMainWindow(window_);
  folderTip_.Attach(window_);
  tool_.FormCreate(programFileName, folderArgument);
}

void TMainWindow::Show(int showCommand) {
  ShowWindow(window_, showCommand);
  FocusFirstControl(window_);
  UpdateWindow(window_);
}

void TMainWindow::CreateControls() {
  // Created in tab order: the panel's buttons, the two lists, the four groups.
  auto button = [this](const TActionText& text, TBounds bounds, int id) {
    HWND made = layout_.Add(L"BUTTON", text.caption, BS_PUSHBUTTON | WS_TABSTOP, bounds, id);
    EnableWindow(made, text.enabledAtStart);
    return made;
  };
  const TWindowTexts& texts = WindowTexts();
  folderBtn_ = button(texts.OpenFolderAct, {4, 4, 45, 21}, kFolderBtn);
  makeBtn_ = button(texts.MakeAct, {52, 4, 45, 21}, kMakeBtn);
  cancelBtn_ = button(texts.CancelAct, {100, 4, 45, 21}, kCancelBtn);
  optBtn_ = button(texts.OptAct, {148, 4, 45, 21}, kOptBtn);
  aboutBtn_ = button(texts.AboutAct, {196, 4, 45, 21}, kAboutBtn);
  quitBtn_ = button(texts.QuitAct, {266, 4, 47, 21}, kQuitBtn);

  auto typeList = [this](DWORD kind, TBounds bounds, int id, TMapType selected) {
    HWND list = layout_.Add(L"COMBOBOX", "", kind | WS_VSCROLL | WS_TABSTOP,
                            {bounds.left, bounds.top, bounds.width, kListDropHeight}, id);
    for (TMapType type = 0; type < MapTypeCount; ++type)
      SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(MapTypeText(type)).c_str()));
    SendMessageW(list, CB_SETCURSEL, selected, 0);
    return list;
  };
  baseCBox_ = typeList(CBS_DROPDOWNLIST, {4, 32, 117, 20}, kBaseCBox, mtNormal);
  layout_.AddLabel(texts.BaseListLabel, {128, 36, 0, 14}, -1);
  trgCBox_ = typeList(CBS_DROPDOWN | CBS_AUTOHSCROLL, {4, 56, 117, 20}, kTrgCBox, mtXRay);
  layout_.AddLabel(texts.TargetListLabel, {128, 60, 0, 14}, -1);

  for (const TGroupPlace& group : kGroups) CreateMapGroup(group.facet, group.left, group.top);

  stsBar_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStsBar)), GetModuleHandleW(nullptr), nullptr);
  layout_.AddFontOnly(stsBar_);
  SendMessageW(stsBar_, SB_SETMINHEIGHT, static_cast<WPARAM>(layout_.Scale(kStatusBarHeight)), 0);
  SendMessageW(stsBar_, WM_SIZE, 0, 0);
  SetStatusParts();
}

void TMainWindow::CreateMapGroup(TFacet facet, int left, int top) {
  layout_.Add(L"BUTTON", LiteralCaption(FacetCaption(facet)), BS_GROUPBOX, {left, top, 153, 41}, kGroupBoxes + facet);
  for (TMapScale scale = 0; scale < MapScaleCount; ++scale) {
    const TBounds& place = kBoxPlaces[scale];
    HWND box = layout_.Add(L"BUTTON", MapScaleText(scale), BS_AUTOCHECKBOX | WS_TABSTOP,
                           {left + place.left, top + place.top, place.width, place.height},
                           kMapBoxFirst + facet * MapScaleCount + scale);
    mapBoxes_.SetBox(facet, scale, box);
    mapViewEntries_.WatchBox(box, facet, scale);
  }
}

// --- the view that TGridTool drives

void TMainWindow::SetStatusParts() {
  int width = 0;
  if (offsetPanelShown_) {
    width = TextExtent(layout_.Font(), WideText(offsetPanelText_)).cx +
            4 * GetSystemMetricsForDpi(SM_CXBORDER, static_cast<UINT>(layout_.Dpi()));
  }
  // Panel 1, the last, reaches to the right end of the bar.
  int rightEdges[2] = {width, -1};
  SendMessageW(stsBar_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rightEdges));
  SendMessageW(stsBar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(WideText(offsetPanelText_).c_str()));
}

void TMainWindow::ShowStatus(const std::string& text) {
  SendMessageW(stsBar_, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(WideText(text).c_str()));
}

void TMainWindow::ShowOffsetPanel(const std::string& text) {
  offsetPanelShown_ = true;
  offsetPanelText_ = text;
  SetStatusParts();
}

void TMainWindow::HideOffsetPanel() {
  offsetPanelShown_ = false;
  SetStatusParts();
}

// Paints at once what is out of date (the status bar's new text, buttons switched on or off);
// the rest of the window stands as it was drawn, and drawing every control again for each stage
// of a map would cost a run of small maps more than its pixel work.
void TMainWindow::Repaint() { RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

void TMainWindow::ProcessMessages() { ProcessPendingMessages(); }

HWND TMainWindow::ActionButton(TGridAction action) const {
  switch (action) {
    case TGridAction::OpenFolder: return folderBtn_;
    case TGridAction::Make: return makeBtn_;
    case TGridAction::Cancel: return cancelBtn_;
    case TGridAction::Option: return optBtn_;
    case TGridAction::About: return aboutBtn_;
  }
  return nullptr;
}

void TMainWindow::SetActionEnabled(TGridAction action, bool enabled) { EnableControl(ActionButton(action), enabled); }

bool TMainWindow::IsActionEnabled(TGridAction action) const { return IsWindowEnabled(ActionButton(action)); }

int TMainWindow::BaseTypeIndex() const { return static_cast<int>(SendMessageW(baseCBox_, CB_GETCURSEL, 0, 0)); }

int TMainWindow::TargetTypeIndex() const {
  // Text typed into the list that is not its current item leaves no item selected.
  const auto index = static_cast<int>(SendMessageW(trgCBox_, CB_GETCURSEL, 0, 0));
  if (index < 0) return -1;
  wchar_t item[64] = {};
  if (SendMessageW(trgCBox_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) >= 64) return -1;
  SendMessageW(trgCBox_, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
  return WindowTextUtf8(trgCBox_) == Utf8Text(item) ? index : -1;
}

void TMainWindow::NoteFocus() { focusBeforeRun_ = GetFocus(); }

void TMainWindow::RestoreFocus() {
  HWND target = focusBeforeRun_;
  if (target == nullptr || !IsChild(window_, target) || !IsWindowEnabled(target)) target = makeBtn_;
  if (IsWindowEnabled(target)) SetFocus(target);
}

void TMainWindow::ShowMapFolder(const std::string& folder) {
  folderTip_.SetText(WindowTexts().MapFolderTipPrefix + folder);
}

// --- messages

LRESULT CALLBACK TMainWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TMainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TMainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT TMainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: Command(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_SHOWWINDOW:
      if (wParam) FormShow();
      break;
    case WM_ACTIVATE:
      if (KeepFocusOnActivation(window_, wParam)) return 0;
      break;
    case WM_PAINT: Paint(); return 0;
    case WM_SIZE: SendMessageW(stsBar_, WM_SIZE, 0, 0); break;
    case WM_CONTEXTMENU:
      if (mapViewEntries_.ShowBoxMenu(reinterpret_cast<HWND>(wParam), lParam)) return 0;
      break;
    case WM_DPICHANGED: ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_DROPFILES: DropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_CLOSE: Close(); return 0;
    case WM_QUERYENDSESSION: return AnswerQueryEndSession(window_, tool_.Running(), [this] { CancelActExecute(); });
    case WM_ENDSESSION: EndSessionAnswered(window_); return 0;
    case WM_DESTROY:
      mapViewEntries_.Close();
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      PostQuitMessage(0);
      return 0;
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void TMainWindow::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  // Panel1: the lowered inner bevel around the buttons.
  DrawSunkenFrame(dc, layout_, kPanel1, BDR_SUNKENINNER);
  EndPaint(window_, &paint);
}

void TMainWindow::ChangeDpi(int dpi, const RECT& suggested) {
  layout_.SetDpi(dpi);
  icons_.Apply(window_, dpi);
  SendMessageW(stsBar_, SB_SETMINHEIGHT, static_cast<WPARAM>(layout_.Scale(kStatusBarHeight)), 0);
  FollowDpiChange(window_, layout_, kClientWidth, kClientHeight, suggested);
  SendMessageW(stsBar_, WM_SIZE, 0, 0);
  SetStatusParts();
  InvalidateRect(window_, nullptr, TRUE);
}

void TMainWindow::Command(int id, int notification) {
  if (id >= kMapBoxFirst && id < kMapBoxFirst + FacetCount * MapScaleCount) {
    if (notification == BN_CLICKED) CBClick();
    return;
  }
  switch (id) {
    case kFolderBtn: OpenFolderActExecute(); break;
    case kMakeBtn: MakeActExecute(); break;
    case kCancelBtn: CancelActExecute(); break;
    case kOptBtn: OptActExecute(); break;
    case kAboutBtn: AboutActExecute(); break;
    case kQuitBtn: QuitActExecute(); break;
    // Only a chosen item counts as a selection; typing into the target list calls nothing.
    case kBaseCBox:
      if (notification == CBN_SELCHANGE) BaseCBoxSelect();
      break;
    case kTrgCBox:
      if (notification == CBN_SELCHANGE) CBClick();
      break;
    default: break;
  }
}

void TMainWindow::Close() {
  tool_.FormCloseQuery();
  if (tool_.Running()) {
    // The run stops after its current row; the window closes once the run has returned.
    closeAfterRun_ = true;
    return;
  }
  DestroyWindow(window_);
}

template <typename Handler>
void TMainWindow::Guarded(Handler&& handler, bool run) {
  try {
    handler();
  } catch (const std::exception& error) {
    // An error of a run names the file the run was at when its message does not.
    ShowErrorBox(window_, ErrorBoxText(error.what(), run ? tool_.FileInWork() : std::string()));
  } catch (...) {
    ShowErrorBox(window_, "Unknown error");
  }
}

void TMainWindow::FormShow() {
  Guarded([this] { tool_.FormShow(); });
  mapViewEntries_.Refresh();
}

void TMainWindow::BaseCBoxSelect() {
  Guarded([this] { tool_.BaseCBoxSelect(); });
  mapViewEntries_.Refresh();
}

void TMainWindow::CBClick() {
  Guarded([this] { tool_.CBClick(); });
}

void TMainWindow::OpenFolderActExecute() {
  Guarded([this] { tool_.OpenFolderActExecute(browseFolder_); });
  mapViewEntries_.Refresh();
}

void TMainWindow::DropFiles(HDROP drop) {
  const std::vector<std::string> paths = TakeDroppedFiles(drop);
  bool taken = false;
  Guarded([&] { taken = tool_.FormDropFiles(paths); });
  if (taken) mapViewEntries_.Refresh();
}

void TMainWindow::MakeActExecute() {
  Guarded([this] { tool_.MakeActExecute(); }, true);
  if (closeAfterRun_) PostMessageW(window_, WM_CLOSE, 0, 0);
}

void TMainWindow::CancelActExecute() {
  Guarded([this] { tool_.CancelActExecute(); });
}

void TMainWindow::OptActExecute() {
  Guarded([this] {
    // The open map view follows the dialog's offset, and the dialog's map button opens it.
    TOptDialog dialog(
        window_, {[this](std::int32_t deltaY, std::int32_t deltaX) { mapViewEntries_.FollowOffset(deltaY, deltaX); },
                  [this](HWND opened, std::int32_t deltaY, std::int32_t deltaX) {
                    mapViewEntries_.OpenFromDialog(opened, deltaY, deltaX);
                  }});
    tool_.OptActExecute(dialog);
  });
  // OK keeps the dialog's offset, Cancel the one before: the view follows what stands now.
  mapViewEntries_.Refresh();
}

void TMainWindow::AboutActExecute() { ShowAboutBox(window_); }

void TMainWindow::QuitActExecute() { Close(); }
