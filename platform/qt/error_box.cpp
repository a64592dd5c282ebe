#include "platform/qt/error_box.h"

#include <QMessageBox>

void ShowErrorBox(QWidget* parent, const std::string& title, const std::string& text) {
  QMessageBox::critical(parent, QString::fromStdString(title), QString::fromStdString(text));
}

TShowErrorBox ErrorBoxOver(QWidget* parent) {
  return [parent](const std::string& title, const std::string& text) { ShowErrorBox(parent, title, text); };
}
