// brevik: the half-scale map repair tool. It works on the maps in its own folder.

#include <QApplication>

#include "halfmap/half_map_names.h"
#include "halfmap/ui/form1.h"
#include "halfmap/ui/screenshot_tour.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("brevik");
  TForm1 form(ProgramFolder());
  form.show();
  // Test-only: scripts/screenshots sets this to take pictures of the window.
  const QString screenshots = qEnvironmentVariable(BrevikScreenshotVariable);
  if (!screenshots.isEmpty()) StartScreenshotTour(form, screenshots);
  return QApplication::exec();
}
