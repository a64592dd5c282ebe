#pragma once
// Test helper: starts a window program on the offscreen platform with a fontconfig setup
// that holds no fonts at all, and reads what it writes to standard error at start.

#include <QString>
#include <QStringList>

namespace testing_support {

// Runs `program` with `arguments` until its standard error holds `expected` or 30 seconds
// pass, then ends it; returns everything it wrote to standard error by then.
QString StandardErrorWithoutFonts(const QString& program, const QStringList& arguments, const QString& expected);

}  // namespace testing_support
