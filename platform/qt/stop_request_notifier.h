#pragma once
// TStopRequestNotifier: the system's requests to stop the program (Ctrl-C, SIGTERM, SIGHUP; see
// platform/stop_signals.h) as a Qt signal on the GUI thread, delivered by the event loop (also
// inside a run's handling of pending events), so that a window can take them as a close request.

#include <QObject>
#include <memory>

#include "platform/os/stop_signals.h"

class TStopRequestNotifier : public QObject {
  Q_OBJECT

 public:
  // Installs the handlers; the ones found before come back with the destructor.
  explicit TStopRequestNotifier(QObject* parent = nullptr);
  ~TStopRequestNotifier() override;

 signals:
  void StopRequested();

 private:
  TStopSignals stopSignals_;
  std::unique_ptr<QObject> watcher_;
};
