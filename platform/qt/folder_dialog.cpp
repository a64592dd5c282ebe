#include "platform/qt/folder_dialog.h"

#include <QFileDialog>

bool BrowseForFolder(QWidget* owner, const std::string& title, const std::string& initialFolder, std::string& chosen) {
  const QString folder =
      QFileDialog::getExistingDirectory(owner, QString::fromStdString(title), QString::fromStdString(initialFolder));
  if (folder.isEmpty()) return false;
  chosen = folder.toStdString();
  return true;
}
