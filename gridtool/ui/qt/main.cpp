// tolvane [FOLDER]: the grid overlay tool. Its first map folder is FOLDER, or without one the
// folder of its own program file.

#include <QApplication>
#include <QTranslator>

#include "gridtool/ui/qt/main_form.h"
#include "gridtool/ui/window_texts.h"
#include "mapfiles/map_folder_texts.h"
#include "platform/gui/handler_guard.h"
#include "platform/os/file_system.h"
#include "platform/qt/error_box.h"
#include "platform/qt/folder_argument.h"
#include "platform/qt/font_check.h"
#include "platform/qt/qt_translations.h"
#include "platform/qt/stop_request_notifier.h"
#include "version.h"

int main(int argc, char* argv[]) {
  // The command line before the window system: help and version need no display.
  int exitCode = 0;
  const std::optional<std::string> folder =
      ReadFolderArgument(argc, argv, "tolvane", kTolvaneDescription, kMapFolderArgumentWords, exitCode);
  if (!folder) return exitCode;
  QApplication app(argc, argv);
  QCoreApplication::setApplicationVersion(QStringLiteral(VARKEL_VERSION));  // the title stays the program's name
  const std::unique_ptr<QTranslator> qtTexts = TranslateQtTexts();
  ReportMissingFolder(*folder, kMapFolderArgumentWords);
  // A window that cannot be made is said so in a box of its own.
  const THandlerGuard guard(ErrorBoxOver(nullptr));
  exitCode = 1;
  guard.Run([&] {
    TForm1 form(ProgramFileName(), *folder);
    // SIGTERM, SIGHUP or Ctrl-C close the windows as the close box does: a run stops after its row.
    TStopRequestNotifier stopRequests;
    QObject::connect(&stopRequests, &TStopRequestNotifier::StopRequested, &app,
                     [] { QApplication::closeAllWindows(); });
    ReportMissingFont(form);
    form.show();
    exitCode = app.exec();
  });
  return exitCode;
}
