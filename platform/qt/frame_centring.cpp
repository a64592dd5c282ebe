#include "platform/qt/frame_centring.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>

namespace {

// How long after its first show a window follows its frame: the window manager frames a window
// only after it is mapped, and may give its frame's size in more than one step.
constexpr std::chrono::milliseconds kFrameWatch{3000};
constexpr std::chrono::milliseconds kFrameLook{20};

// Watches one window: places it at its first show, and again whenever its frame turns out other
// than the one it was placed by, for a few seconds. Without a placement of its own the window is
// centred.
class TFrameCentring : public QObject {
 public:
  TFrameCentring(QWidget& window, TFramePlacement place) : QObject(&window), window_(window), place_(std::move(place)) {
    window.installEventFilter(this);
    look_.setInterval(kFrameLook);
    connect(&look_, &QTimer::timeout, this, [this] {
      FollowFrame();
      if (watch_.hasExpired()) look_.stop();
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (watched == &window_ && type == QEvent::Show && !event->spontaneous() && !shown_) {
      shown_ = true;
      Centre(AssumedFrame());
      // Where the window manager leaves the window where it asked to be, only its native window
      // hears of the frame (its exposure, its move inside the frame): the widget gets no move.
      // Nor does any event follow the frame's size; it is looked at a while as well.
      if (QWindow* native = window_.windowHandle()) native->installEventFilter(this);
      watch_.setRemainingTime(kFrameWatch);
      look_.start();
    } else if (look_.isActive() && (type == QEvent::Move || type == QEvent::Expose)) {
      FollowFrame();
    }
    return false;
  }

 private:
  // The window placed again by its frame once the frame is known and differs from the one it
  // was placed by.
  void FollowFrame() {
    const QMargins frame = FrameMarginsOf(window_);
    if (!frame.isNull() && frame != assumed_) Centre(frame);
  }

  QWidget* VisibleOwner() const {
    QWidget* parent = window_.parentWidget();
    QWidget* owner = parent != nullptr ? parent->window() : nullptr;
    return owner != nullptr && owner->isVisible() ? owner : nullptr;
  }

  // The window's own frame when already known, else its owner's, which the same window manager
  // drew, else that of another window of the program that is shown.
  QMargins AssumedFrame() const {
    const QMargins own = FrameMarginsOf(window_);
    if (!own.isNull()) return own;
    if (const QWidget* owner = VisibleOwner()) return FrameMarginsOf(*owner);
    for (const QWidget* other : QApplication::topLevelWidgets())
      if (other != &window_ && other->isWindow() && other->isVisible() && !FrameMarginsOf(*other).isNull())
        return FrameMarginsOf(*other);
    return QMargins();
  }

  QRect Area() const {
    if (const QWidget* owner = VisibleOwner()) return FrameGeometryOf(*owner);
    const QScreen* screen = window_.screen() != nullptr ? window_.screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
  }

  void Centre(const QMargins& frame) {
    assumed_ = frame;
    QPoint corner;
    if (place_) {
      const QRect placed = place_(frame);
      if (placed.isEmpty()) return;
      window_.resize(placed.size().shrunkBy(frame));
      corner = placed.topLeft();
    } else {
      const QRect area = Area();
      if (area.isEmpty()) return;
      corner = CentredFramePosition(area, window_.size(), frame);
    }
    // move() places a window by its frame's top-left corner as far as the widget knows the
    // frame; that part is taken off again so that the client area goes inside the frame given.
    const QPoint known = window_.geometry().topLeft() - window_.pos();
    window_.move(corner + QPoint(frame.left(), frame.top()) - known);
  }

  QWidget& window_;
  const TFramePlacement place_;
  bool shown_ = false;
  QMargins assumed_;
  QTimer look_;
  QDeadlineTimer watch_;
};

}  // namespace

QPoint CentredFramePosition(const QRect& area, const QSize& clientSize, const QMargins& frame) {
  const QSize frameSize = clientSize.grownBy(frame);
  return area.topLeft() + QPoint((area.width() - frameSize.width()) / 2, (area.height() - frameSize.height()) / 2);
}

// The native window's own account, which the window manager's last word on the frame updates;
// the widget's frame geometry may still hold an older one.
QMargins FrameMarginsOf(const QWidget& window) {
  const QWindow* native = window.windowHandle();
  return native != nullptr && window.isVisible() ? native->frameMargins() : QMargins();
}

QRect FrameGeometryOf(const QWidget& window) { return window.geometry().marginsAdded(FrameMarginsOf(window)); }

void CentreFrameWhenShown(QWidget& window) { new TFrameCentring(window, {}); }

void PlaceFrameWhenShown(QWidget& window, TFramePlacement place) { new TFrameCentring(window, std::move(place)); }
