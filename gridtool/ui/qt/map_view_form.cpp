#include "gridtool/ui/qt/map_view_form.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "gridtool/map_view/map_view_placement.h"
#include "gridtool/ui/qt/status_bar.h"
#include "platform/qt/error_box.h"
#include "platform/qt/frame_centring.h"
#include "platform/qt/surface_image.h"
#include "platform/qt/window_font.h"

namespace {

constexpr QSize kPreferredSize{1024, 720};
constexpr int kStatusBarHeight = 19;
// The widest map point the first cell of the status bar shows.
constexpr const char* kWidestPointText = "x 65535, y 65535";

TRect RectOf(const QRect& r) { return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

TPoint PointOf(const QPointF& at) {
  return TPoint{static_cast<std::int32_t>(at.x()), static_cast<std::int32_t>(at.y())};
}

std::optional<TMapViewKey> KeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // + without Shift on many layouts
      return TMapViewKey::ZoomIn;
    case Qt::Key_Minus: return TMapViewKey::ZoomOut;
    case Qt::Key_0: return TMapViewKey::Fit;
    case Qt::Key_1: return TMapViewKey::OneToOne;
    case Qt::Key_Left: return TMapViewKey::Left;
    case Qt::Key_Right: return TMapViewKey::Right;
    case Qt::Key_Up: return TMapViewKey::Up;
    case Qt::Key_Down: return TMapViewKey::Down;
    default: return std::nullopt;
  }
}

}  // namespace

TMapPicture::TMapPicture(TMapView& view, QWidget* parent) : QWidget(parent), view_(view), guard_(ErrorBoxOver(this)) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel comes from the surface
  setCursor(Qt::OpenHandCursor);
}

template <typename Handler>
void TMapPicture::Guarded(Handler&& handler) {
  guard_.Run(std::forward<Handler>(handler), [this] { return view_.FileInWork(); });
}

void TMapPicture::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  try {
    PaintSurface(painter, QPoint(0, 0), view_.Surface().Bitmap());
  } catch (...) {
    // A frame that cannot be drawn (no memory for the view bitmap) shows the background; the
    // next change tries again. A box here would come back with every paint.
    painter.fillRect(event->rect(), QColor(QRgb(kMapViewBackground)));
  }
}

void TMapPicture::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Guarded([this] { view_.Resize(width(), height()); });
}

void TMapPicture::wheelEvent(QWheelEvent* event) {
  Guarded([&] { view_.WheelTurned(PointOf(event->position()), event->angleDelta().y()); });
  event->accept();
}

void TMapPicture::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton) return QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  setCursor(Qt::ClosedHandCursor);
  Guarded([&] { view_.DragStarted(PointOf(event->position())); });
}

void TMapPicture::mouseMoveEvent(QMouseEvent* event) {
  Guarded([&] {
    if (event->buttons() & (Qt::LeftButton | Qt::MiddleButton))
      view_.DragMoved(PointOf(event->position()));
    else
      view_.PointerMoved(PointOf(event->position()));
  });
}

void TMapPicture::mouseReleaseEvent(QMouseEvent* event) {
  if (event->buttons() & (Qt::LeftButton | Qt::MiddleButton)) return;
  setCursor(Qt::OpenHandCursor);
  Guarded([this] { view_.DragEnded(); });
}

void TMapPicture::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  Guarded([this] { view_.PointerMoved(std::nullopt); });
}

void TMapPicture::keyPressEvent(QKeyEvent* event) {
  const std::optional<TMapViewKey> key = KeyOf(*event);
  if (!key) return QWidget::keyPressEvent(event);
  Guarded([&] { view_.KeyPressed(*key); });
}

TMapViewForm::TMapViewForm() : QWidget(nullptr, Qt::Window), guard_(ErrorBoxOver(this)) {
  setWindowTitle(QString::fromUtf8(WindowTexts().kMapViewCaption));
  setFont(WindowFont(TWindowFontRole::Main));
  setAttribute(Qt::WA_QuitOnClose, false);  // the main window alone ends the program

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 4, 4, 4);
  MapCBox = new QComboBox(this);
  MapCBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  bar->addWidget(MapCBox);
  bar->addSpacing(12);
  OffsetLB = new QLabel(this);
  bar->addWidget(OffsetLB);
  bar->addStretch(1);
  layout->addLayout(bar);
  // The status bar first: the picture reports to it as soon as it has a size.
  StsBar = new TStatusBar(this);
  StsBar->setFixedHeight(kStatusBarHeight);
  StsBar->SetPanel0Width(StsBar->PanelWidthFor(QString::fromUtf8(kWidestPointText)));
  Picture = new TMapPicture(view_, this);
  layout->addWidget(Picture, 1);
  layout->addWidget(StsBar);
  connect(MapCBox, &QComboBox::activated, this, &TMapViewForm::MapCBoxSelect);

  QSize size = kPreferredSize;
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  resize(size);
  Picture->setFocus();
}

void TMapViewForm::PlaceBeside(const std::vector<QRect>& frames) {
  const QScreen* screen = frames.empty() ? nullptr : QGuiApplication::screenAt(frames.front().center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const TRect area = RectOf(screen->availableGeometry());
  std::vector<TRect> windows;
  for (const QRect& frame : frames) windows.push_back(RectOf(frame));
  // The layout keeps the window from growing narrower than its controls need.
  const QSize least = minimumSizeHint().expandedTo(minimumSize());
  const QSize wanted = size().expandedTo(least);
  // The frame as the window manager draws it, title bar included; X11 has no invisible borders.
  PlaceFrameWhenShown(*this, [=](const QMargins& frame) {
    const TWindowFrame drawn{{frame.left(), frame.top(), frame.right(), frame.bottom()}, {}};
    const TRect placed =
        PlaceMapViewWindow(area, windows, wanted.width(), wanted.height(), least.width(), least.height(), drawn);
    return QRect(placed.Left, placed.Top, placed.Width(), placed.Height());
  });
}

// The picture goes first: it hands events to the view, which dies before the other children.
TMapViewForm::~TMapViewForm() {
  delete Picture;
  Picture = nullptr;
}

void TMapViewForm::ShowMaps(std::vector<TMapChoice> maps, int preferred) {
  Guarded([&] { view_.SetMaps(std::move(maps), preferred); });
}

void TMapViewForm::SetOffset(std::int32_t deltaY, std::int32_t deltaX) {
  Guarded([&] { view_.SetOffset(deltaY, deltaX); });
}

void TMapViewForm::MapCBoxSelect(int index) {
  Guarded([&] { view_.ChooseMap(index); });
  Picture->setFocus(Qt::OtherFocusReason);  // the keys zoom and pan the map chosen
}

void TMapViewForm::ShowMapList(const std::vector<std::string>& texts, int current) {
  const QSignalBlocker quiet(MapCBox);
  MapCBox->clear();
  for (const std::string& text : texts) MapCBox->addItem(QString::fromStdString(text));
  MapCBox->setCurrentIndex(current);
}

// The first cell is as wide as a map point needs, and wider for a message that needs more
// ("表示できるマップがありません"), so that a message is never cut off.
void TMapViewForm::ShowPointText(const std::string& text) {
  const QString shown = QString::fromStdString(text);
  StsBar->SetPanel0Width(
      std::max(StsBar->PanelWidthFor(QString::fromUtf8(kWidestPointText)), StsBar->PanelWidthFor(shown)));
  StsBar->SetPanelText(0, shown);
}

void TMapViewForm::ShowZoomText(const std::string& text) { StsBar->SetPanelText(1, QString::fromStdString(text)); }

void TMapViewForm::ShowOffsetText(const std::string& text) { OffsetLB->setText(QString::fromStdString(text)); }

void TMapViewForm::Invalidate() {
  if (Picture) Picture->update();
}

template <typename Handler>
void TMapViewForm::Guarded(Handler&& handler) {
  guard_.Run(std::forward<Handler>(handler), [this] { return view_.FileInWork(); });
}
