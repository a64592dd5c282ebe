// The font check on the fonts of this machine (a Japanese font is installed by
// scripts/install-deps) and on a character that no font has.

#include "platform/qt/font_check.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

// A window with a text in each kind of control the check reads; `extra` goes into the label.
struct TTextWindow {
  explicit TTextWindow(const QString& extra = {}) {
    window.setWindowTitle(QStringLiteral("Trammel 1/2MAPの修正"));
    new QLabel(QStringLiteral("をベースにグリッドマップを作成して") + extra, &window);
    new QPushButton(QStringLiteral("実行"), &window);
    new QGroupBox(QStringLiteral("フェルッカ＆トラメル"), &window);
    auto* list = new QComboBox(&window);
    list->addItems({QStringLiteral("通常モード"), QStringLiteral("Ｘ線モード")});
  }
  QWidget window;
};

// U+10FFFD, the last private-use code point: no font draws it.
const QString kNoGlyph = QString::fromUcs4(U"\U0010FFFD");

TEST(FontCheck, JapaneseTextsShowWithTheInstalledFont) {
  if (QFontDatabase::families(QFontDatabase::Japanese).isEmpty()) GTEST_SKIP() << "no Japanese font installed";
  TTextWindow texts;
  EXPECT_EQ(UnshowableCharacters(texts.window), QString());
  EXPECT_EQ(MissingFontNote(texts.window, QStringLiteral("tolvane")), QString());
}

TEST(FontCheck, ACharacterNoFontHasIsNamedOnceAndTheNoteNamesThePackage) {
  TTextWindow texts(kNoGlyph + QStringLiteral(" \t") + kNoGlyph);
  const QString missing = UnshowableCharacters(texts.window);
  EXPECT_TRUE(missing.endsWith(kNoGlyph)) << missing.toStdString();
  EXPECT_EQ(missing.count(kNoGlyph), 1);
  const QString note = MissingFontNote(texts.window, QStringLiteral("brevik"));
  EXPECT_TRUE(note.startsWith(QStringLiteral("brevik: "))) << note.toStdString();
  EXPECT_TRUE(note.contains(QLatin1String(kJapaneseFontPackage))) << note.toStdString();
}

}  // namespace
