// tolvane [FOLDER]: the grid overlay tool. Its first map folder is FOLDER, or without one the
// folder of its own program file.

#include <QApplication>

#include "gridtool/ui/qt/main_form.h"
#include "mapfiles/map_folder_texts.h"
#include "platform/os/file_system.h"
#include "platform/qt/folder_argument.h"
#include "platform/qt/font_check.h"
#include "platform/qt/stop_request_notifier.h"
#include "version.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationVersion(QStringLiteral(VARKEL_VERSION));  // the title stays the program's name
  const QString folder = FolderArgument(app, QString::fromUtf8(TolvaneDescription), MapFolderArgumentWords);
  TForm1 form(ProgramFileName(), folder.toStdString());
  // SIGTERM, SIGHUP or Ctrl-C close the windows as the close box does: a run stops after its row.
  TStopRequestNotifier stopRequests;
  QObject::connect(&stopRequests, &TStopRequestNotifier::StopRequested, &app, [] { QApplication::closeAllWindows(); });
  ReportMissingFont(form);
  form.show();
  return app.exec();
}
