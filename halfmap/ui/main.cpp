// brevik: the half-scale map repair tool. It works on the maps in its own folder.

#include <QApplication>

#include "halfmap/half_map_names.h"
#include "halfmap/ui/form1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("brevik");
  TForm1 form(ProgramFolder());
  form.show();
  return QApplication::exec();
}
