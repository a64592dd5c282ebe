// Qt's own texts in the windows' language: the Japanese windows' folder picker and message boxes
// speak Japanese through Qt's catalogue, the English ones keep Qt's English.

#include "platform/qt/qt_translations.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "platform/test_support/ui_language_scope.h"

namespace {

using testing_support::TUiLanguageScope;

// The texts of Qt's own folder picker, as the programs show it on Linux: its buttons and labels.
QStringList FolderPickerTexts() {
  QFileDialog picker(nullptr, QStringLiteral("title"));
  picker.setOption(QFileDialog::DontUseNativeDialog);
  picker.setOption(QFileDialog::ShowDirsOnly);
  picker.setFileMode(QFileDialog::Directory);
  QStringList texts;
  for (const QDialogButtonBox* buttons : picker.findChildren<QDialogButtonBox*>())
    for (const QAbstractButton* button : buttons->buttons()) texts << button->text();
  for (const QLabel* label : picker.findChildren<QLabel*>()) texts << label->text();
  return texts;
}

QString CancelButtonText() {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("title"), QStringLiteral("text"), QMessageBox::Cancel);
  return box.button(QMessageBox::Cancel)->text();
}

TEST(TranslateQtTexts, TheJapaneseWindowsTakeQtsJapaneseTextsAndTheEnglishOnesItsOwn) {
  const QStringList english = FolderPickerTexts();
  ASSERT_TRUE(english.contains(QStringLiteral("&Choose"))) << english.join(QStringLiteral(" | ")).toStdString();
  {
    const TUiLanguageScope inEnglish(TUiLanguage::English);
    EXPECT_EQ(TranslateQtTexts(), nullptr);
    EXPECT_EQ(FolderPickerTexts(), english);
    EXPECT_EQ(CancelButtonText(), QStringLiteral("Cancel"));
  }
  const TUiLanguageScope inJapanese(TUiLanguage::Japanese);
  {
    const std::unique_ptr<QTranslator> qtTexts = TranslateQtTexts();
    ASSERT_NE(qtTexts, nullptr) << "Qt's Japanese catalogue is missing; install " << kQtTranslationsPackage;
    const QStringList japanese = FolderPickerTexts();
    EXPECT_EQ(japanese.size(), english.size());
    EXPECT_FALSE(japanese.contains(QStringLiteral("&Choose"))) << japanese.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(CancelButtonText().contains(QStringLiteral("キャンセル"))) << CancelButtonText().toStdString();
  }
  // Once the translator is gone, Qt speaks its English again.
  EXPECT_EQ(FolderPickerTexts(), english);
}

}  // namespace
