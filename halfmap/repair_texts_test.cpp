// The texts tables of brevik: the Japanese one is the tool's own texts byte for byte, and the
// English one can be shown by any font.

#include "halfmap/repair_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<const char*> AllTexts(const TRepairTexts& t) {
  std::vector<const char*> all{t.FormCaption,     t.RunCaption,     t.QuitCaption,     t.BreakCaption,
                               t.NoMapStatus,     t.ReadyStatus,    t.DoneStatus,      t.BreakText,
                               t.FolderTipPrefix, t.MapFolderTitle, t.SessionEndReason};
  for (const TRowLabel& row : t.RowLabels) all.push_back(row.Caption);
  return all;
}

}  // namespace

TEST(RepairTexts, JapaneseAreTheToolsOwnTextsAndPlacesByteForByte) {
  const TRepairTexts& ja = RepairTexts(TUiLanguage::Japanese);
  const std::vector<std::pair<std::string, const char*>> expected = {
      {"Trammel 1/2MAPの修正", ja.FormCaption},
      {"通常", ja.RowLabels[0].Caption},
      {"固定物無し", ja.RowLabels[1].Caption},
      {"Ｘ線", ja.RowLabels[2].Caption},
      {"実行", ja.RunCaption},
      {"終了", ja.QuitCaption},
      {"中断", ja.BreakCaption},
      {"x1 MAPが見つかりません", ja.NoMapStatus},
      {"修正MAPを作成するならば『実行』を押してください", ja.ReadyStatus},
      {"終了", ja.DoneStatus},
      {"中断しました", ja.BreakText},
      {"マップのフォルダ: ", ja.FolderTipPrefix},
      {"UOAMのマップのあるフォルダを選択", ja.MapFolderTitle},
  };
  for (const auto& [described, text] : expected) EXPECT_EQ(text, described);
  const int places[3][4] = {{44, 12, 24, 14}, {12, 40, 57, 14}, {48, 68, 20, 14}};
  for (std::size_t row = 0; row < 3; ++row) {
    const TRowLabel& label = ja.RowLabels[row];
    EXPECT_EQ((std::vector<int>{label.Left, label.Top, label.Width, label.Height}),
              (std::vector<int>(places[row], places[row] + 4)));
  }
}

// The English labels stand in a column left of the bars (at 76), each on its own bar's row.
TEST(RepairTexts, EnglishAreWholePlainAsciiAndTheirLabelsStayLeftOfTheBars) {
  const TRepairTexts& en = RepairTexts(TUiLanguage::English);
  for (const std::string text : AllTexts(en)) {
    EXPECT_FALSE(text.empty());
    for (const char c : text) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << text;
  }
  for (std::size_t row = 0; row < 3; ++row) {
    const TRowLabel& label = en.RowLabels[row];
    EXPECT_GE(label.Left, 8) << label.Caption;
    EXPECT_LE(label.Left + label.Width, 76) << label.Caption;
    EXPECT_EQ(label.Top, RepairTexts(TUiLanguage::Japanese).RowLabels[row].Top) << label.Caption;
  }
}
