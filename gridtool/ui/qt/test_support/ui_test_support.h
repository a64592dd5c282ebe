#pragma once
// Helpers for the window tests: answering a modal window from inside its own
// event loop, and waiting for a condition while events are handled.

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace ui_testing {

// Once a modal window of type W is open, runs answer on it (once). Returns the
// timer, which the caller may ignore; it stops itself after a few seconds.
template <typename W>
void AnswerNextModal(std::function<void(W*)> answer) {
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, answer] {
    if (auto* modal = qobject_cast<W*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      answer(modal);
    } else if (++*tries > 500) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(10);
}

}  // namespace ui_testing
