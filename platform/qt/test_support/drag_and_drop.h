#pragma once
// Names dragged onto a Qt window and let go, as a file manager does it: the drag is offered
// (QDragEnterEvent) and, when the window accepts it, dropped (QDropEvent).

#include <QApplication>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <string>
#include <vector>

namespace qt_testing {

// True when the window accepted the drag and then the drop.
inline bool DragAndDrop(QWidget& window, const std::vector<std::string>& paths) {
  QMimeData data;
  QList<QUrl> urls;
  // From the names' bytes, as a file manager encodes them: a name that is no UTF-8 stays whole.
  for (const std::string& path : paths)
    urls.push_back(QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/")));
  data.setUrls(urls);
  const QPoint at = window.rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  enter.ignore();
  QApplication::sendEvent(&window, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  drop.ignore();
  QApplication::sendEvent(&window, &drop);
  return drop.isAccepted();
}

}  // namespace qt_testing
