#include "gridtool/ui/browse_folder.h"

#include <QFileDialog>

bool TBrowseFolder::Execute() {
  Folder.clear();
  const QString chosen = QFileDialog::getExistingDirectory(owner_, QString::fromStdString(Title),
                                                           QString::fromStdString(InitialFolder));
  if (chosen.isEmpty()) return false;
  Folder = chosen.toStdString();
  return true;
}

bool TBrowseFolder::Choose(const std::string& initialFolder, std::string& chosen) {
  InitialFolder = initialFolder;
  if (!Execute()) return false;
  chosen = Folder;
  return true;
}
