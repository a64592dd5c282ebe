#pragma once
// The texts that tolvane's logic hands to its windows and its command line, one table per
// language: the catalogue's words, the stages of a job, the end of a run, the grid offset in
// words and the map view's message. The Japanese table holds the tool's own texts; the English
// one stands in for it where the user's language is another (platform/os/ui_language.h).

#include <array>
#include <cstdint>

#include "platform/os/ui_language.h"

// The texts of the batch run's end; both begin with a space.
inline constexpr const char* kRunCompletedText = " 完了しました";
inline constexpr const char* kRunCancelledText = " 中止しました";
// Status panel 1 when the grid is not shifted.
inline constexpr const char* kNoOffsetText = "通常通りにGridを描画します";
// The map view's status bar when no base map of the base type is there.
inline constexpr const char* kNoMapText = "表示できるマップがありません";

// An offset in words: Lead, the north-south part (South and the dots when the offset is
// positive, else North and the dots the other way), Middle, the west-east part (East or
// West), Tail.
struct TOffsetWords {
  const char* Lead;
  const char* South;
  const char* North;
  const char* Middle;
  const char* East;
  const char* West;
  const char* Tail;
};

struct TGridTexts {
  // By TFacet: the group box captions, and the group words that head a job's status texts
  // (each begins and ends with a space).
  std::array<const char*, 4> FacetCaptions;
  std::array<const char*, 4> FacetLabelWords;
  // By TMapType: the items of both type lists.
  std::array<const char*, 3> MapTypeTexts;
  // By TMapScale: the tick boxes' captions, and the scale words of the status texts.
  std::array<const char*, 3> MapScaleTexts;

  // The stages of a job, after the map's words; drawing is DrawingStage, the percentage done,
  // DrawingStageEnd.
  const char* CheckStage;
  const char* RepairedStage;
  const char* LoadingStage;
  const char* DrawingStage;
  const char* DrawingStageEnd;
  const char* ReducingStage;
  const char* SavingStage;

  const char* RunCompleted;
  const char* RunCancelled;

  // Status panel 1 (also the map view's offset) and the offset dialog's label.
  const char* NoOffset;
  TOffsetWords OffsetStatus;
  TOffsetWords OffsetDialog;

  const char* NoMap;
};

inline constexpr TGridTexts kJapaneseGridTexts{
    {"フェルッカ＆トラメル", "イルシェナー", "マラス", "徳之島"},
    {" ﾌｪﾙｯｶ & ﾄﾗﾒﾙ ", " イルシェナー ", " マラス ", " 徳之島 "},
    {"通常モード", "固定物無しモード", "Ｘ線モード"},
    {"等倍", "1/2", "1/4"},
    " : check bitmap",
    " : fixed illegal format",
    " : loading",
    " : drawing[",
    "%]",
    " : 減色中",
    " : saving",
    kRunCompletedText,
    kRunCancelledText,
    kNoOffsetText,
    {"", "南に", "北に", "dot,", "東に", "西に", "dotずらしてGridを描画します"},
    {"", "南", "北", " / ", "東", "西", ""},
    kNoMapText,
};

inline constexpr TGridTexts kEnglishGridTexts{
    {"Felucca & Trammel", "Ilshenar", "Malas", "Tokuno"},
    {" Felucca & Trammel ", " Ilshenar ", " Malas ", " Tokuno "},
    {"Normal", "No statics", "X-ray"},
    {"Full", "1/2", "1/4"},
    " : check bitmap",
    " : fixed illegal format",
    " : loading",
    " : drawing[",
    "%]",
    " : reducing colours",
    " : saving",
    " Done",
    " Cancelled",
    "Grid drawn as usual",
    {"Grid shifted by dots: ", "south ", "north ", ", ", "east ", "west ", ""},
    {"", "S", "N", " / ", "E", "W", ""},
    "No map to show",
};

inline const TGridTexts& GridTexts(TUiLanguage language) {
  return language == TUiLanguage::English ? kEnglishGridTexts : kJapaneseGridTexts;
}
// The texts of the language chosen at start.
inline const TGridTexts& GridTexts() { return GridTexts(UiLanguage()); }
