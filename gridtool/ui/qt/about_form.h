#pragma once
// The about box: the program's name with its revision, and the maker's notice.

#include <QDialog>

#include "gridtool/ui/window_texts.h"

class QFrame;
class QLabel;
class QPushButton;

class TAboutForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutForm(QWidget* owner);

  QFrame* Bevel1;
  QLabel* Label1;
  QLabel* Label2;
  QPushButton* Button1;
};

// "Varkel Maker for UO:ML rev " and the version set in the build.
QString AboutTitleText();
