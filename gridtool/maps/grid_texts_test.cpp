// The texts tables of tolvane's logic: the Japanese one is the tool's own texts byte for byte,
// and the English one can be shown by any font.

#include "gridtool/maps/grid_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TNamedText {
  const char* name;  // for the failure messages
  const char* text;
  bool mayBeEmpty = false;  // a piece of the offset's words, which each language puts its own way
};

// Every text of a table.
std::vector<TNamedText> AllTexts(const TGridTexts& t) {
  std::vector<TNamedText> all;
  for (std::size_t i = 0; i < t.FacetCaptions.size(); ++i) {
    all.push_back({"FacetCaptions", t.FacetCaptions[i]});
    all.push_back({"FacetLabelWords", t.FacetLabelWords[i]});
  }
  for (std::size_t i = 0; i < t.MapTypeTexts.size(); ++i) all.push_back({"MapTypeTexts", t.MapTypeTexts[i]});
  for (std::size_t i = 0; i < t.MapScaleTexts.size(); ++i) all.push_back({"MapScaleTexts", t.MapScaleTexts[i]});
  for (const auto& [name, text] : {std::pair{"CheckStage", t.CheckStage},
                                   {"RepairedStage", t.RepairedStage},
                                   {"LoadingStage", t.LoadingStage},
                                   {"DrawingStage", t.DrawingStage},
                                   {"DrawingStageEnd", t.DrawingStageEnd},
                                   {"ReducingStage", t.ReducingStage},
                                   {"SavingStage", t.SavingStage},
                                   {"RunCompleted", t.RunCompleted},
                                   {"RunCancelled", t.RunCancelled},
                                   {"NoOffset", t.NoOffset},
                                   {"NoMap", t.NoMap}})
    all.push_back({name, text});
  for (const auto& [name, words] : {std::pair{"OffsetStatus", &t.OffsetStatus}, {"OffsetDialog", &t.OffsetDialog}})
    for (const char* word :
         {words->Lead, words->South, words->North, words->Middle, words->East, words->West, words->Tail})
      all.push_back({name, word, true});
  return all;
}

}  // namespace

TEST(GridTexts, JapaneseAreTheToolsOwnTextsByteForByte) {
  const TGridTexts& ja = GridTexts(TUiLanguage::Japanese);
  const std::vector<std::pair<std::string, const char*>> expected = {
      {"フェルッカ＆トラメル", ja.FacetCaptions[0]},
      {"イルシェナー", ja.FacetCaptions[1]},
      {"マラス", ja.FacetCaptions[2]},
      {"徳之島", ja.FacetCaptions[3]},
      {" ﾌｪﾙｯｶ & ﾄﾗﾒﾙ ", ja.FacetLabelWords[0]},
      {" イルシェナー ", ja.FacetLabelWords[1]},
      {" マラス ", ja.FacetLabelWords[2]},
      {" 徳之島 ", ja.FacetLabelWords[3]},
      {"通常モード", ja.MapTypeTexts[0]},
      {"固定物無しモード", ja.MapTypeTexts[1]},
      {"Ｘ線モード", ja.MapTypeTexts[2]},
      {"等倍", ja.MapScaleTexts[0]},
      {"1/2", ja.MapScaleTexts[1]},
      {"1/4", ja.MapScaleTexts[2]},
      {" : check bitmap", ja.CheckStage},
      {" : fixed illegal format", ja.RepairedStage},
      {" : loading", ja.LoadingStage},
      {" : drawing[", ja.DrawingStage},
      {"%]", ja.DrawingStageEnd},
      {" : 減色中", ja.ReducingStage},
      {" : saving", ja.SavingStage},
      {" 完了しました", ja.RunCompleted},
      {" 中止しました", ja.RunCancelled},
      {"通常通りにGridを描画します", ja.NoOffset},
      {"表示できるマップがありません", ja.NoMap},
  };
  for (const auto& [described, text] : expected) EXPECT_EQ(text, described);
}

// English stands in where the system speaks another language than Japanese, where no Japanese
// font may be installed: each of its texts is there and plain ASCII, so no Japanese word is left
// untranslated.
TEST(GridTexts, EnglishAreWholeAndPlainAscii) {
  for (const TNamedText& en : AllTexts(GridTexts(TUiLanguage::English))) {
    const std::string text = en.text;
    EXPECT_TRUE(en.mayBeEmpty || !text.empty()) << en.name;
    for (const char c : text) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << en.name << ": " << text;
  }
}
