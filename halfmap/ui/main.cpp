// brevik: the half-scale map repair tool. It works on the maps in its own folder.

#include <QApplication>

#include "halfmap/half_map_names.h"
#include "halfmap/ui/form1.h"
#include "platform/qt/font_check.h"
#include "platform/qt/stop_request_notifier.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("brevik");
  TForm1 form(ProgramFolder());
  // SIGTERM, SIGHUP or Ctrl-C close the window as its close box does: a run breaks at its next row.
  TStopRequestNotifier stopRequests;
  QObject::connect(&stopRequests, &TStopRequestNotifier::StopRequested, &application,
                   [] { QApplication::closeAllWindows(); });
  ReportMissingFont(form);
  form.show();
  return QApplication::exec();
}
