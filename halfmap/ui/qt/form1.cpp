#include "halfmap/ui/qt/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "halfmap/repair_texts.h"
#include "platform/qt/dropped_paths.h"
#include "platform/qt/error_box.h"
#include "platform/qt/folder_dialog.h"
#include "platform/qt/frame_centring.h"
#include "platform/qt/window_font.h"

namespace {

constexpr int kClientWidth = 270;
constexpr int kClientHeight = 158;

// The rows' controls and the progress bars' tops: normal, no statics, X-ray. The labels' words
// and places are the language's (halfmap/repair_texts.h).
struct TRowLayout {
  const char* labelName;
  const char* barName;
  int top;
};
const TRowLayout kRows[kMapRowCount] = {
    {"Label1", "Bar1", 12},
    {"Label2", "Bar2", 40},
    {"Label3", "Bar3", 68},
};

}  // namespace

QString FolderToolTip(const std::string& folder) {
  return QString::fromUtf8(RepairTexts().FolderTipPrefix) + QString::fromStdString(folder);
}

TForm1::TForm1(const std::string& folder, TRepairController::TFolderOrigin origin, QWidget* parent, TMakeHalfMap make)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      guard_(ErrorBoxOver(this)) {
  setObjectName("Form1");
  setWindowTitle(QString::fromUtf8(RepairTexts().FormCaption));
  setFont(WindowFont(TWindowFontRole::Dialog));
  setFixedSize(kClientWidth, kClientHeight);
  CreateControls();
  CentreFrameWhenShown(*this);
  setAcceptDrops(true);
  controller_ = std::make_unique<TRepairController>(static_cast<TRepairView&>(*this), folder, std::move(make),
                                                    origin);  // FormCreate
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
  auto* bevel = new QFrame(this);
  bevel->setObjectName("Bevel1");
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bevel->setGeometry(4, 4, 261, 89);

  for (int row = 0; row < kMapRowCount; ++row) {
    const TRowLabel& words = RepairTexts().RowLabels[static_cast<std::size_t>(row)];
    QLabel* label = new QLabel(QString::fromUtf8(words.Caption), this);
    label->setObjectName(kRows[row].labelName);
    label->setGeometry(words.Left, words.Top, words.Width, words.Height);
    labels_[static_cast<std::size_t>(row)] = label;
  }
  for (int row = 0; row < kMapRowCount; ++row) {
    auto* bar = new QProgressBar(this);
    bar->setObjectName(kRows[row].barName);
    bar->setGeometry(76, kRows[row].top, 181, 16);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFocusPolicy(Qt::NoFocus);  // in the tab order, but a bar has nothing to do with the keys
    bars_[static_cast<std::size_t>(row)] = bar;
    sinks_[static_cast<std::size_t>(row)] = std::make_unique<TProgressBarSink>(bar);
  }

  button1_ = new QPushButton(QString::fromUtf8(RepairTexts().RunCaption), this);
  button1_->setObjectName("Button1");
  button1_->setGeometry(32, 104, 75, 25);
  button1_->setEnabled(false);
  button1_->setAutoDefault(true);  // Enter presses the focused button, as Space does
  connect(button1_, &QPushButton::clicked, this, [this] { Button1Click(); });

  button2_ = new QPushButton(QString::fromUtf8(RepairTexts().QuitCaption), this);
  button2_->setObjectName("Button2");
  button2_->setGeometry(164, 104, 75, 25);
  button2_->setAutoDefault(true);
  connect(button2_, &QPushButton::clicked, this, [this] { Button2Click(); });

  stsbar_ = new QStatusBar(this);
  stsbar_->setObjectName("Stsbar");
  stsbar_->setSizeGripEnabled(false);
  stsbar_->setGeometry(0, 139, kClientWidth, 19);

  setTabOrder(bars_[0], bars_[1]);
  setTabOrder(bars_[1], bars_[2]);
  setTabOrder(bars_[2], button1_);
  setTabOrder(button1_, button2_);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  guard_.Run([this] { controller_->FormShow(); });
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (controller_->FormCloseQuery())
    event->accept();
  else
    event->ignore();  // the run stops at its next break check, then the window closes
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  bool accepted = false;
  guard_.Run([&] { accepted = controller_->AcceptsDroppedFiles(DroppedPaths(*event->mimeData())); });
  if (accepted) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  bool taken = false;
  guard_.Run([&] { taken = controller_->FormDropFiles(DroppedPaths(*event->mimeData())); });
  if (taken) event->acceptProposedAction();
}

void TForm1::CheckMapsMessage() {
  guard_.Run([this] { controller_->CheckMaps(); });
}

// Errors other than the run's own texts name the map the run was at when the message does not.
void TForm1::Button1Click() {
  guard_.Run([this] { controller_->Button1Click(); }, [this] { return controller_->FileInWork(); });
}

void TForm1::Button2Click() {
  guard_.Run([this] { controller_->Button2Click(); });
}

void TForm1::SetRowEnabled(int row, bool enabled) { labels_.at(static_cast<std::size_t>(row))->setEnabled(enabled); }

TProgressSink& TForm1::RowProgress(int row) { return *sinks_.at(static_cast<std::size_t>(row)); }

void TForm1::SetRunEnabled(bool enabled) { button1_->setEnabled(enabled); }

void TForm1::FocusRun() { button1_->setFocus(Qt::OtherFocusReason); }

void TForm1::FocusButton2() { button2_->setFocus(Qt::OtherFocusReason); }

void TForm1::SetButton2Caption(const std::string& caption) { button2_->setText(QString::fromStdString(caption)); }

void TForm1::SetStatusText(const std::string& text) {
  // The longest text is a little wider than the window in the fonts found here: it is set
  // slightly tighter rather than clipped.
  const QString message = QString::fromStdString(text);
  QFont font = stsbar_->font();
  const int room = stsbar_->width() - 24;  // the bar's own margins and frame
  for (int percent = 100; percent >= 85; --percent) {
    font.setLetterSpacing(QFont::PercentageSpacing, percent);
    if (QFontMetrics(font).horizontalAdvance(message) <= room) break;
  }
  stsbar_->setFont(font);
  stsbar_->showMessage(message);
}

// The bar's own tooltip; without one it shows the window's (the folder in use).
void TForm1::SetStatusDetail(const std::string& detail) { stsbar_->setToolTip(QString::fromStdString(detail)); }

void TForm1::Close() { close(); }

void TForm1::ProcessMessages() { QCoreApplication::processEvents(); }

void TForm1::PostCheckMaps() {
  QMetaObject::invokeMethod(
      this, [this] { CheckMapsMessage(); }, Qt::QueuedConnection);
}

bool TForm1::ChooseFolder(const std::string& title, const std::string& initialFolder, std::string& chosen) {
  if (folderPicker_) return folderPicker_(title, initialFolder, chosen);
  return BrowseForFolder(this, title, initialFolder, chosen);
}

// The window's own tooltip: every control without one of its own shows it, so the folder is
// found by resting the pointer anywhere on the window.
void TForm1::ShowMapFolder(const std::string& folder) { setToolTip(FolderToolTip(folder)); }
