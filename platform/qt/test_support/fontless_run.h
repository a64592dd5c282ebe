#pragma once
// Test helpers: start a window program on the offscreen platform and read what it writes to
// standard error at start, with the fonts of the system or with a fontconfig setup that holds
// no fonts at all.

#include <QString>
#include <QStringList>

namespace testing_support {

// Runs `program` with `arguments` until its standard error holds `expected` or 30 seconds
// pass, then ends it; returns everything it wrote to standard error by then.
QString StandardErrorAtStart(const QString& program, const QStringList& arguments, const QString& expected);

// The same where no font is installed.
QString StandardErrorWithoutFonts(const QString& program, const QStringList& arguments, const QString& expected);

}  // namespace testing_support
