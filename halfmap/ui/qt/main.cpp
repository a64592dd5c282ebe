// brevik [FOLDER]: the half-scale map repair tool. It works on the maps in FOLDER, or without
// one in its own folder (asking once for the map folder when that holds no map).

#include <QApplication>
#include <QTranslator>

#include "halfmap/repair_controller.h"
#include "halfmap/ui/qt/form1.h"
#include "mapfiles/map_folder_texts.h"
#include "platform/gui/handler_guard.h"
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
      ReadFolderArgument(argc, argv, "brevik", kProgramDescription, kMapFolderArgumentWords, exitCode);
  if (!folder) return exitCode;
  QApplication application(argc, argv);
  QApplication::setApplicationName("brevik");
  QApplication::setApplicationVersion(QStringLiteral(VARKEL_VERSION));
  const std::unique_ptr<QTranslator> qtTexts = TranslateQtTexts();
  ReportMissingFolder(*folder, kMapFolderArgumentWords);
  // A window that cannot be made is said so in a box of its own.
  const THandlerGuard guard(ErrorBoxOver(nullptr));
  exitCode = 1;
  guard.Run([&] {
    const TStartFolder start = StartFolder(*folder);
    TForm1 form(start.folder, start.origin);
    // SIGTERM, SIGHUP or Ctrl-C close the window as its close box does: a run breaks at its next row.
    TStopRequestNotifier stopRequests;
    QObject::connect(&stopRequests, &TStopRequestNotifier::StopRequested, &application,
                     [] { QApplication::closeAllWindows(); });
    ReportMissingFont(form);
    form.show();
    exitCode = QApplication::exec();
  });
  return exitCode;
}
