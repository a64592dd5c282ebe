#include "gridtool/ui/qt/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "gridtool/ui/qt/about_form.h"
#include "gridtool/ui/qt/action_button.h"
#include "gridtool/ui/qt/map_view_form.h"
#include "gridtool/ui/qt/opt_form.h"
#include "gridtool/ui/qt/status_bar.h"
#include "platform/qt/dropped_paths.h"
#include "platform/qt/error_box.h"
#include "platform/qt/folder_dialog.h"
#include "platform/qt/frame_centring.h"
#include "platform/qt/window_font.h"

namespace {

constexpr QSize kClientSize{318, 186};
constexpr int kStatusBarHeight = 19;

QString Text(const std::string& text) { return QString::fromStdString(text); }

QAction* MakeAction(const TActionText& text, QObject* parent) {
  auto* action = new QAction(QString::fromUtf8(text.caption), parent);
  // Hints are kept with the actions; the window does not display them.
  if (text.hint) action->setStatusTip(QString::fromUtf8(text.hint));
  action->setEnabled(text.enabledAtStart);
  return action;
}

QPushButton* MakeActionButton(QAction* action, const QRect& place, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setGeometry(place);
  button->setAutoDefault(true);  // Enter presses the focused button, as Space does
  BindButtonToAction(button, action);
  return button;
}

QComboBox* MakeTypeList(bool editable, int selected, const QRect& place, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setEditable(editable);
  if (editable) list->setInsertPolicy(QComboBox::NoInsert);
  for (TMapType type = 0; type < kMapTypeCount; ++type) list->addItem(Text(MapTypeText(type)));
  list->setCurrentIndex(selected);
  list->setGeometry(place);
  return list;
}

QLabel* MakeLabel(const char* text, QPoint at, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->move(at);
  label->adjustSize();
  return label;
}

}  // namespace

TForm1::TForm1(const std::string& programFileName, const std::string& folderArgument, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      BrowseFolder([this](const std::string& title, const std::string& initialFolder, std::string& chosen) {
        return BrowseForFolder(this, title, initialFolder, chosen);
      }),
      guard_(ErrorBoxOver(this)) {
  setWindowTitle(QString::fromUtf8(WindowTexts().kMainFormCaption));
  setFont(WindowFont(TWindowFontRole::Main));
  setFixedSize(kClientSize);
  BrowseFolder.Title = WindowTexts().kBrowseFolderTitle;

  // Controls are created in tab order.
  CreateActions();
  CreateButtonPanel();
  CreateTypeLists();
  CreateMapGroups();
  StsBar = new TStatusBar(this);
  StsBar->setGeometry(0, kClientSize.height() - kStatusBarHeight, kClientSize.width(), kStatusBarHeight);

  CentreFrameWhenShown(*this);
  setAcceptDrops(true);
  FormCreate(programFileName, folderArgument);
}

TForm1::~TForm1() = default;

void TForm1::CreateActions() {
  const TWindowTexts& texts = WindowTexts();
  OpenFolderAct = MakeAction(texts.OpenFolderAct, this);
  MakeAct = MakeAction(texts.MakeAct, this);
  CancelAct = MakeAction(texts.CancelAct, this);
  OptAct = MakeAction(texts.OptAct, this);
  AboutAct = MakeAction(texts.AboutAct, this);
  QuitAct = MakeAction(texts.QuitAct, this);
  connect(OpenFolderAct, &QAction::triggered, this, &TForm1::OpenFolderActExecute);
  connect(MakeAct, &QAction::triggered, this, &TForm1::MakeActExecute);
  connect(CancelAct, &QAction::triggered, this, &TForm1::CancelActExecute);
  connect(OptAct, &QAction::triggered, this, &TForm1::OptActExecute);
  connect(AboutAct, &QAction::triggered, this, &TForm1::AboutActExecute);
  connect(QuitAct, &QAction::triggered, this, &TForm1::QuitActExecute);
}

void TForm1::CreateButtonPanel() {
  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setGeometry(0, 0, kClientSize.width(), 29);
  FolderBtn = MakeActionButton(OpenFolderAct, QRect(4, 4, 45, 21), Panel1);
  MakeBtn = MakeActionButton(MakeAct, QRect(52, 4, 45, 21), Panel1);
  CancelBtn = MakeActionButton(CancelAct, QRect(100, 4, 45, 21), Panel1);
  OptBtn = MakeActionButton(OptAct, QRect(148, 4, 45, 21), Panel1);
  AboutBtn = MakeActionButton(AboutAct, QRect(196, 4, 45, 21), Panel1);
  QuitBtn = MakeActionButton(QuitAct, QRect(266, 4, 47, 21), Panel1);
}

void TForm1::CreateTypeLists() {
  BaseCBox = MakeTypeList(false, mtNormal, QRect(4, 32, 117, 20), this);
  Label1 = MakeLabel(WindowTexts().BaseListLabel, QPoint(128, 36), this);
  TrgCBox = MakeTypeList(true, mtXRay, QRect(4, 56, 117, 20), this);
  // A folder dropped over the list's text is the window's drop, not text typed into the list.
  TrgCBox->lineEdit()->setAcceptDrops(false);
  Label2 = MakeLabel(WindowTexts().TargetListLabel, QPoint(128, 60), this);
  // Only a chosen item counts as a selection; typing into the target list calls nothing.
  connect(BaseCBox, &QComboBox::activated, this, &TForm1::BaseCBoxSelect);
  connect(TrgCBox, &QComboBox::activated, this, &TForm1::CBClick);
}

void TForm1::CreateMapGroups() {
  TCheckBoxMapBoxes::TTable table{};
  // Tab order: Felucca & Trammel, Ilshenar, Malas, Tokuno; on screen Malas stands right of Felucca & Trammel.
  FTGBox = CreateMapGroup(fcFeluccaTrammel, 4, 80, table[fcFeluccaTrammel]);
  IGBox = CreateMapGroup(fcIlshenar, 4, 124, table[fcIlshenar]);
  MGBox = CreateMapGroup(fcMalas, 160, 80, table[fcMalas]);
  TkGBox = CreateMapGroup(fcTokuno, 160, 124, table[fcTokuno]);
  mapBoxes_.Assign(table);
}

QGroupBox* TForm1::CreateMapGroup(TFacet facet, int left, int top, std::array<QCheckBox*, kMapScaleCount>& boxes) {
  static constexpr QRect kBoxPlaces[kMapScaleCount] = {QRect(8, 16, 49, 17), QRect(60, 16, 41, 17),
                                                       QRect(104, 16, 45, 17)};
  auto* group = new QGroupBox(Text(LiteralCaption(FacetCaption(facet))), this);
  group->setGeometry(left, top, 153, 41);
  for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
    auto* box = new QCheckBox(Text(MapScaleText(scale)), group);
    box->setGeometry(kBoxPlaces[scale]);
    connect(box, &QCheckBox::clicked, this, &TForm1::CBClick);
    mapViewEntries_.WatchBox(box, facet, scale);
    boxes[scale] = box;
  }
  return group;
}

void TForm1::FormCreate(const std::string& programFileName, const std::string& folderArgument) {
  tool_.FormCreate(programFileName, folderArgument);
}

// --- the view that TGridTool drives

void TForm1::ShowStatus(const std::string& text) { StsBar->SetPanelText(1, Text(text)); }

void TForm1::ShowOffsetPanel(const std::string& text) {
  const QString shown = Text(text);
  StsBar->SetPanel0Width(StsBar->PanelWidthFor(shown));
  StsBar->SetPanelText(0, shown);
}

void TForm1::HideOffsetPanel() { StsBar->SetPanel0Width(0); }

void TForm1::Repaint() { repaint(); }

void TForm1::ProcessMessages() { QCoreApplication::processEvents(); }

QAction* TForm1::Action(TGridAction action) const {
  switch (action) {
    case TGridAction::OpenFolder: return OpenFolderAct;
    case TGridAction::Make: return MakeAct;
    case TGridAction::Cancel: return CancelAct;
    case TGridAction::Option: return OptAct;
    case TGridAction::About: return AboutAct;
  }
  return nullptr;
}

QAction* TForm1::MapBoxViewAction(TFacet facet, TMapScale scale) const {
  return TMapViewEntries::BoxViewAction(MapBox(facet, scale));
}

void TForm1::SetActionEnabled(TGridAction action, bool enabled) { Action(action)->setEnabled(enabled); }

bool TForm1::IsActionEnabled(TGridAction action) const { return Action(action)->isEnabled(); }

void TForm1::NoteFocus() { focusBeforeRun_ = focusWidget(); }

// However the run was started (a click, Enter on Make, Alt+M from a tick box), Space and Enter
// now cancel it rather than working the control that had the focus.
void TForm1::FocusCancel() { CancelBtn->setFocus(Qt::OtherFocusReason); }

void TForm1::RestoreFocus() {
  QWidget* target = focusBeforeRun_;
  if (target == nullptr || !target->isEnabled() || target->focusPolicy() == Qt::NoFocus) target = MakeBtn;
  if (target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
}

// The window's own tooltip: every control without one of its own shows it, so the folder is
// found by resting the pointer anywhere on the window.
void TForm1::ShowMapFolder(const std::string& folder) {
  setToolTip(QString::fromUtf8(WindowTexts().kMapFolderTipPrefix) + Text(folder));
}

int TForm1::BaseTypeIndex() const { return BaseCBox->currentIndex(); }

int TForm1::TargetTypeIndex() const {
  // Text typed into the list that is not its current item leaves no item selected.
  const int index = TrgCBox->currentIndex();
  if (index < 0 || TrgCBox->currentText() != TrgCBox->itemText(index)) return -1;
  return index;
}

// --- events and handlers: each one what both toolkits' main windows do (TMainFormEvents)

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!events_.FormCloseQuery()) {
    event->ignore();
    return;
  }
  mapViewEntries_.Close();
  event->accept();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (events_.AcceptsDroppedFiles(DroppedPaths(*event->mimeData()))) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  if (events_.FormDropFiles(DroppedPaths(*event->mimeData()))) event->acceptProposedAction();
}

void TForm1::FormShow() { events_.FormShow(); }

void TForm1::BaseCBoxSelect() { events_.BaseCBoxSelect(); }

void TForm1::CBClick() { events_.CBClick(); }

void TForm1::OpenFolderActExecute() { events_.OpenFolderActExecute(*folderChooser_); }

void TForm1::MakeActExecute() {
  if (events_.MakeActExecute()) QTimer::singleShot(0, this, [this] { close(); });
}

void TForm1::CancelActExecute() { events_.CancelActExecute(); }

void TForm1::OptActExecute() {
  // The open map view follows the dialog's offset, and the dialog's map button opens it.
  TOptFormRunner dialog(this, [this](TOptForm& form) {
    connect(&form, &TOptForm::DeltaChanged, this,
            [this](std::int32_t deltaY, std::int32_t deltaX) { mapViewEntries_.FollowOffset(deltaY, deltaX); });
    connect(&form, &TOptForm::MapViewRequested, this,
            [this, &form] { mapViewEntries_.OpenFromDialog(form, form.DeltaY(), form.DeltaX()); });
  });
  events_.OptActExecute(dialog);
}

void TForm1::AboutActExecute() {
  guard_.Run([this] {
    TAboutForm about(this);
    about.exec();
  });
}

void TForm1::QuitActExecute() { close(); }

TMapViewForm* TForm1::MapView() const { return mapViewEntries_.View(); }
