#include "platform/qt/frame_centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Watches one window: places it at its first show, and once more when its frame turns out
// other than assumed (the window manager frames a window only after it is mapped). Without a
// placement of its own the window is centred.
class TFrameCentring : public QObject {
 public:
  TFrameCentring(QWidget& window, TFramePlacement place) : QObject(&window), window_(window), place_(std::move(place)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    if (event->type() == QEvent::Show && !event->spontaneous() && !shown_) {
      shown_ = true;
      waitingForFrame_ = true;
      Centre(AssumedFrame());
    } else if (event->type() == QEvent::Move && waitingForFrame_) {
      const QMargins frame = FrameMarginsOf(window_);
      if (!frame.isNull()) {
        waitingForFrame_ = false;
        if (frame != assumed_) Centre(frame);
      }
    }
    return false;
  }

 private:
  QWidget* VisibleOwner() const {
    QWidget* parent = window_.parentWidget();
    QWidget* owner = parent != nullptr ? parent->window() : nullptr;
    return owner != nullptr && owner->isVisible() ? owner : nullptr;
  }

  // The window's own frame when already known, else its owner's, which the same window manager drew.
  QMargins AssumedFrame() const {
    const QMargins own = FrameMarginsOf(window_);
    if (!own.isNull()) return own;
    const QWidget* owner = VisibleOwner();
    return owner != nullptr ? FrameMarginsOf(*owner) : QMargins();
  }

  QRect Area() const {
    if (const QWidget* owner = VisibleOwner()) return owner->frameGeometry();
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
    // move() places a window by its frame's top-left corner as far as the frame is known; the
    // known part of the frame is added back so that the assumed frame is what gets placed.
    const QPoint known = window_.geometry().topLeft() - window_.pos();
    window_.move(corner + QPoint(frame.left(), frame.top()) - known);
  }

  QWidget& window_;
  const TFramePlacement place_;
  bool shown_ = false;
  bool waitingForFrame_ = false;
  QMargins assumed_;
};

}  // namespace

QPoint CentredFramePosition(const QRect& area, const QSize& clientSize, const QMargins& frame) {
  const QSize frameSize = clientSize.grownBy(frame);
  return area.topLeft() + QPoint((area.width() - frameSize.width()) / 2, (area.height() - frameSize.height()) / 2);
}

QMargins FrameMarginsOf(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

void CentreFrameWhenShown(QWidget& window) { new TFrameCentring(window, {}); }

void PlaceFrameWhenShown(QWidget& window, TFramePlacement place) { new TFrameCentring(window, std::move(place)); }
