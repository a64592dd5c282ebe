#pragma once
// Test helpers: start a window program on the offscreen platform and read what it writes to
// standard error at start, with the fonts of the system or with a fontconfig setup that holds
// no fonts at all, or with a folder name that is no UTF-8; or run it with no display at all.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testing_support {

// Runs `program` with `arguments` until its standard error holds `expected` or 30 seconds
// pass, then ends it; returns everything it wrote to standard error by then.
QString StandardErrorAtStart(const QString& program, const QStringList& arguments, const QString& expected);

// The same where no font is installed.
QString StandardErrorWithoutFonts(const QString& program, const QStringList& arguments, const QString& expected);

// The same as bytes, for a folder whose name is no UTF-8: `program` is started with its
// arguments and then a file of `folder` named by the bytes `name` (such as "caf\xE9"), which
// no QString can pass on.
QByteArray StandardErrorWithName(const QString& program, const QStringList& arguments, const QString& folder,
                                 const QByteArray& name, const QByteArray& expected);

// A program run to its end (at most 30 seconds) with no window system at all: no X or Wayland
// display and no Qt platform named.
struct TRunWithoutDisplay {
  int exitCode = -1;  // -1 when it crashed or was ended
  QString out, err;
};
TRunWithoutDisplay RunWithoutDisplay(const QString& program, const QStringList& arguments);

}  // namespace testing_support
