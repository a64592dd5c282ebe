#include "platform/qt/dropped_paths.h"

#include <QByteArray>
#include <QMimeData>
#include <QUrl>

std::vector<std::string> DroppedPaths(const QMimeData& data) {
  std::vector<std::string> paths;
  // The path's bytes as the file manager percent-encoded them: a name that is no UTF-8 (a
  // Latin-1 "caf%E9") stays the name of the file, where the URL's text would replace its byte.
  for (const QUrl& url : data.urls())
    if (url.isLocalFile())
      paths.push_back(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
  return paths;
}
