// On POSIX the stop signals wake a pipe; a QSocketNotifier on its read end hands the request
// to the event loop, where Qt may be called (it may not be from a signal handler).

#include <QSocketNotifier>

#include "platform/qt/stop_request_notifier.h"

TStopRequestNotifier::TStopRequestNotifier(QObject* parent) : QObject(parent) {
  const qintptr pipe = static_cast<qintptr>(stopSignals_.WakeUpHandle());
  if (pipe < 0) return;
  auto notifier = std::make_unique<QSocketNotifier>(pipe, QSocketNotifier::Read);
  connect(notifier.get(), &QSocketNotifier::activated, this, [this] {
    stopSignals_.Acknowledge();
    TStopSignals::Clear();
    emit StopRequested();
  });
  watcher_ = std::move(notifier);
}

TStopRequestNotifier::~TStopRequestNotifier() = default;
