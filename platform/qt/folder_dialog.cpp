#include "platform/qt/folder_dialog.h"

#include <QFile>
#include <QFileDialog>

// Folder names go to and come from the dialog as the system's names, not as texts.
bool BrowseForFolder(QWidget* owner, const std::string& title, const std::string& initialFolder, std::string& chosen) {
  const QString folder = QFileDialog::getExistingDirectory(owner, QString::fromStdString(title),
                                                           QFile::decodeName(QByteArray::fromStdString(initialFolder)));
  if (folder.isEmpty()) return false;
  chosen = QFile::encodeName(folder).toStdString();
  return true;
}
