#include "gridtool/ui/win32/main_form.h"

#include <commctrl.h>

#include "gridtool/ui/win32/about_form.h"
#include "gridtool/ui/win32/opt_form.h"
#include "gridtool/ui/window_texts.h"
#include "platform/os/wide_text.h"
#include "platform/win32/folder_browser.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/session_end.h"
#include "platform/win32/window_font.h"

namespace {

constexpr const wchar_t* kClassName = L"VarkelTolvaneForm1";
constexpr int kClientWidth = 318;
constexpr int kClientHeight = 186;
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
  kMapBoxFirst = 200,  // + facet * kMapScaleCount + scale
};

struct TGroupPlace {
  TFacet facet;
  int left;
  int top;
};
// Tab order: Felucca & Trammel, Ilshenar, Malas, Tokuno; on screen Malas stands right of Felucca & Trammel.
constexpr TGroupPlace kGroups[kFacetCount] = {
    {fcFeluccaTrammel, 4, 80}, {fcIlshenar, 4, 124}, {fcMalas, 160, 80}, {fcTokuno, 160, 124}};
constexpr TBounds kBoxPlaces[kMapScaleCount] = {{8, 16, 49, 17}, {60, 16, 41, 17}, {104, 16, 45, 17}};

}  // namespace

TForm1::TForm1(const std::string& programFileName, const std::string& folderArgument)
    : BrowseFolder([this](const std::string& title, const std::string& initialFolder, std::string& chosen) {
        return BrowseForFolder(Window(), title, initialFolder, chosen);
      }) {
  Create(kClassName, WindowTexts().kMainFormCaption, kFixedFrameStyle | WS_MINIMIZEBOX, kFixedFrameExStyle, nullptr,
         TWindowFontRole::Main);
  icons_.Apply(Window(), Layout().Dpi());
  PlaceFixed(kClientWidth, kClientHeight, nullptr);
  // A folder or a map file dropped onto the window chooses the map folder, as Folder does.
  DragAcceptFiles(Window(), TRUE);
  BrowseFolder.Title = WindowTexts().kBrowseFolderTitle;
  CreateControls();
  mapViewEntries_.SetMainWindow(Window());
  folderTip_.Attach(Window());
  tool_.FormCreate(programFileName, folderArgument);
}

void TForm1::Show(int showCommand) {
  ShowWindow(Window(), showCommand);
  FocusFirstControl(Window());
  UpdateWindow(Window());
}

void TForm1::CreateControls() {
  // Created in tab order: the panel's buttons, the two lists, the four groups.
  auto button = [this](const TActionText& text, TBounds bounds, int id) {
    HWND made = Layout().Add(L"BUTTON", text.caption, BS_PUSHBUTTON | WS_TABSTOP, bounds, id);
    EnableWindow(made, text.enabledAtStart);
    return made;
  };
  const TWindowTexts& texts = WindowTexts();
  FolderBtn = button(texts.OpenFolderAct, {4, 4, 45, 21}, kFolderBtn);
  MakeBtn = button(texts.MakeAct, {52, 4, 45, 21}, kMakeBtn);
  CancelBtn = button(texts.CancelAct, {100, 4, 45, 21}, kCancelBtn);
  OptBtn = button(texts.OptAct, {148, 4, 45, 21}, kOptBtn);
  AboutBtn = button(texts.AboutAct, {196, 4, 45, 21}, kAboutBtn);
  QuitBtn = button(texts.QuitAct, {266, 4, 47, 21}, kQuitBtn);

  auto typeList = [this](DWORD kind, TBounds bounds, int id, TMapType selected) {
    HWND list = Layout().Add(L"COMBOBOX", "", kind | WS_VSCROLL | WS_TABSTOP,
                             {bounds.left, bounds.top, bounds.width, kListDropHeight}, id);
    for (TMapType type = 0; type < kMapTypeCount; ++type)
      SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(MapTypeText(type)).c_str()));
    SendMessageW(list, CB_SETCURSEL, selected, 0);
    return list;
  };
  BaseCBox = typeList(CBS_DROPDOWNLIST, {4, 32, 117, 20}, kBaseCBox, mtNormal);
  Layout().AddLabel(texts.BaseListLabel, {128, 36, 0, 14}, -1);
  TrgCBox = typeList(CBS_DROPDOWN | CBS_AUTOHSCROLL, {4, 56, 117, 20}, kTrgCBox, mtXRay);
  Layout().AddLabel(texts.TargetListLabel, {128, 60, 0, 14}, -1);

  TCheckBoxMapBoxes::TTable boxes{};
  for (const TGroupPlace& group : kGroups) CreateMapGroup(group.facet, group.left, group.top, boxes);
  mapBoxes_.Assign(boxes);

  StsBar = AddStatusBar(kStsBar);
  SetStatusParts();
}

void TForm1::CreateMapGroup(TFacet facet, int left, int top, TCheckBoxMapBoxes::TTable& boxes) {
  Layout().Add(L"BUTTON", LiteralCaption(FacetCaption(facet)), BS_GROUPBOX, {left, top, 153, 41}, kGroupBoxes + facet);
  for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
    const TBounds& place = kBoxPlaces[scale];
    HWND box = Layout().Add(L"BUTTON", MapScaleText(scale), BS_AUTOCHECKBOX | WS_TABSTOP,
                            {left + place.left, top + place.top, place.width, place.height},
                            kMapBoxFirst + facet * kMapScaleCount + scale);
    boxes[facet][scale] = box;
    mapViewEntries_.WatchBox(box, facet, scale);
  }
}

// --- the view that TGridTool drives

void TForm1::SetStatusParts() {
  int width = 0;
  if (offsetPanelShown_) {
    width = TextExtent(Layout().Font(), WideText(offsetPanelText_)).cx +
            4 * GetSystemMetricsForDpi(SM_CXBORDER, static_cast<UINT>(Layout().Dpi()));
  }
  // Panel 1, the last, reaches to the right end of the bar.
  int rightEdges[2] = {width, -1};
  SendMessageW(StsBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rightEdges));
  SendMessageW(StsBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(WideText(offsetPanelText_).c_str()));
}

void TForm1::ShowStatus(const std::string& text) {
  SendMessageW(StsBar, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(WideText(text).c_str()));
}

void TForm1::ShowOffsetPanel(const std::string& text) {
  offsetPanelShown_ = true;
  offsetPanelText_ = text;
  SetStatusParts();
}

void TForm1::HideOffsetPanel() {
  offsetPanelShown_ = false;
  SetStatusParts();
}

// Paints at once what is out of date (the status bar's new text, buttons switched on or off);
// the rest of the window stands as it was drawn, and drawing every control again for each stage
// of a map would cost a run of small maps more than its pixel work.
void TForm1::Repaint() { RedrawWindow(Window(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

void TForm1::ProcessMessages() { ProcessPendingMessages(); }

HWND TForm1::ActionButton(TGridAction action) const {
  switch (action) {
    case TGridAction::OpenFolder: return FolderBtn;
    case TGridAction::Make: return MakeBtn;
    case TGridAction::Cancel: return CancelBtn;
    case TGridAction::Option: return OptBtn;
    case TGridAction::About: return AboutBtn;
  }
  return nullptr;
}

void TForm1::SetActionEnabled(TGridAction action, bool enabled) { EnableControl(ActionButton(action), enabled); }

bool TForm1::IsActionEnabled(TGridAction action) const { return IsWindowEnabled(ActionButton(action)); }

int TForm1::BaseTypeIndex() const { return static_cast<int>(SendMessageW(BaseCBox, CB_GETCURSEL, 0, 0)); }

int TForm1::TargetTypeIndex() const {
  // Text typed into the list that is not its current item leaves no item selected.
  const auto index = static_cast<int>(SendMessageW(TrgCBox, CB_GETCURSEL, 0, 0));
  if (index < 0) return -1;
  wchar_t item[64] = {};
  if (SendMessageW(TrgCBox, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) >= 64) return -1;
  SendMessageW(TrgCBox, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
  return WindowTextUtf8(TrgCBox) == Utf8Text(item) ? index : -1;
}

void TForm1::NoteFocus() { focusBeforeRun_ = GetFocus(); }

// However the run was started (a click, Enter on Make, Alt+M from a tick box), Space and Enter
// now cancel it rather than working the control that had the focus.
void TForm1::FocusCancel() { FocusControl(CancelBtn); }

void TForm1::RestoreFocus() {
  HWND target = focusBeforeRun_;
  if (target == nullptr || !IsChild(Window(), target) || !IsWindowEnabled(target)) target = MakeBtn;
  if (IsWindowEnabled(target)) SetFocus(target);
}

void TForm1::ShowMapFolder(const std::string& folder) {
  folderTip_.SetText(WindowTexts().kMapFolderTipPrefix + folder);
}

// --- messages

LRESULT TForm1::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: Command(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_SHOWWINDOW:
      if (wParam) FormShow();
      break;
    case WM_PAINT: Paint(); return 0;
    case WM_CONTEXTMENU:
      if (mapViewEntries_.ShowBoxMenu(reinterpret_cast<HWND>(wParam), lParam)) return 0;
      break;
    case WM_DROPFILES: FormDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_CLOSE: Close(); return 0;
    // A logoff during a run closes the window as its close box does, once the run has stopped.
    case WM_QUERYENDSESSION:
      return AnswerQueryEndSession(Window(), tool_.Running(), WindowTexts().SessionEndReason, [this] { Close(); });
    case WM_ENDSESSION: AnswerEndSession(Window()); return 0;
    case WM_DESTROY:
      mapViewEntries_.Close();
      PostQuitMessage(0);
      return 0;
    default: break;
  }
  return Default(message, wParam, lParam);
}

void TForm1::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Window(), &paint);
  // Panel1: the lowered inner bevel around the buttons.
  DrawSunkenFrame(dc, Layout(), kPanel1, BDR_SUNKENINNER);
  EndPaint(Window(), &paint);
}

void TForm1::DpiChanged(int dpi) {
  icons_.Apply(Window(), dpi);
  SetStatusParts();
}

void TForm1::Command(int id, int notification) {
  if (id >= kMapBoxFirst && id < kMapBoxFirst + kFacetCount * kMapScaleCount) {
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

// --- events and handlers: each one what both toolkits' main windows do (TMainFormEvents)

void TForm1::Close() {
  if (events_.FormCloseQuery()) Destroy();
}

void TForm1::FormShow() { events_.FormShow(); }

void TForm1::BaseCBoxSelect() { events_.BaseCBoxSelect(); }

void TForm1::CBClick() { events_.CBClick(); }

void TForm1::OpenFolderActExecute() { events_.OpenFolderActExecute(BrowseFolder); }

void TForm1::FormDropFiles(HDROP drop) { events_.FormDropFiles(TakeDroppedFiles(drop)); }

void TForm1::MakeActExecute() {
  if (events_.MakeActExecute()) PostMessageW(Window(), WM_CLOSE, 0, 0);
}

void TForm1::CancelActExecute() { events_.CancelActExecute(); }

void TForm1::OptActExecute() {
  // The open map view follows the dialog's offset, and the dialog's map button opens it.
  TOptFormRunner dialog(Window(), [this](TOptForm& form) {
    form.OnDeltaChanged = [this](std::int32_t deltaY, std::int32_t deltaX) {
      mapViewEntries_.FollowOffset(deltaY, deltaX);
    };
    form.OnMapViewRequested = [this, &form] {
      mapViewEntries_.OpenFromDialog(form.Window(), form.DeltaY(), form.DeltaX());
    };
  });
  events_.OptActExecute(dialog);
}

void TForm1::AboutActExecute() {
  TAboutForm about(Window());
  about.ShowModal();
}

void TForm1::QuitActExecute() { Close(); }
