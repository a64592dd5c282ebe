// tolvane started where no font can show its window's Japanese texts.

#include <gtest/gtest.h>

#include "platform/qt/font_check.h"
#include "platform/qt/test_support/fontless_run.h"

namespace {

TEST(TolvaneStart, NamesTheFontPackageWhenNoFontCanShowTheTexts) {
  const QString err = testing_support::StandardErrorWithoutFonts(QStringLiteral(TOLVANE_PATH), {},
                                                                  QLatin1String(JapaneseFontPackage));
  EXPECT_TRUE(err.contains(QStringLiteral("tolvane: no installed font can show"))) << err.toStdString();
  EXPECT_TRUE(err.contains(QLatin1String(JapaneseFontPackage))) << err.toStdString();
}

}  // namespace
