#pragma once
// A status bar of two sunken text panels: panel 0 has a set width (0 hides it,
// keeping its text), panel 1 reaches to the bar's right end.

#include <QWidget>

class QLabel;

class TStatusBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPanelCount = 2;

  explicit TStatusBar(QWidget* parent);

  QString PanelText(int panel) const;
  void SetPanelText(int panel, const QString& text);
  int PanelWidth(int panel) const;
  // Only panel 0 has a width of its own.
  void SetPanel0Width(int width);
  // Width of a panel that shows the text whole: its width in the bar's font plus
  // four times the panel's frame width.
  int PanelWidthFor(const QString& text) const;
  QLabel* Panel(int panel) const { return panels_[panel]; }

 private:
  QLabel* panels_[kPanelCount];
};
