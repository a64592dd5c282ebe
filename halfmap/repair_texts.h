#pragma once
// The texts of brevik's window and of brevik-cli, one table per language: the window's caption,
// its row labels, the two buttons' captions, the status texts and the folder's tooltip and
// picker. The Japanese table holds the tool's own texts; the English one stands in for it where
// the user's language is another (platform/os/ui_language.h). The failure texts of a run
// ("file open error", ...) are English in both (halfmap/force_break.h).

#include <array>

#include "halfmap/force_break.h"
#include "mapfiles/map_folder_texts.h"
#include "platform/os/ui_language.h"

inline constexpr const char* kFormCaption = "Trammel 1/2MAPの修正";
// Captions of Button1 and Button2, and the status texts of the window.
inline constexpr const char* kQuitCaption = "終了";
inline constexpr const char* kBreakCaption = "中断";
inline constexpr const char* kRunCaption = "実行";
inline constexpr const char* kNoMapStatus = "x1 MAPが見つかりません";
inline constexpr const char* kReadyStatus = "修正MAPを作成するならば『実行』を押してください";
inline constexpr const char* kDoneStatus = "終了";
// The window's tooltip, which shows the folder in use: this and the folder.
inline constexpr const char* kFolderTipPrefix = kJapaneseMapFolderTexts.TipPrefix;
// The title of the folder picker, the same as the grid tool's.
inline constexpr const char* kMapFolderTitle = kJapaneseMapFolderTexts.PickerTitle;

// A row's label and its place in client pixels at 96 dpi. The Japanese labels stand where the
// window was drawn; the English words are longer and stand in a column of their own left of
// the bars.
struct TRowLabel {
  const char* Caption;
  int Left;
  int Top;
  int Width;
  int Height;
};

struct TRepairTexts {
  const char* FormCaption;
  // normal, no statics, X-ray
  std::array<TRowLabel, 3> RowLabels;
  const char* RunCaption;
  const char* QuitCaption;
  const char* BreakCaption;
  const char* NoMapStatus;
  const char* ReadyStatus;
  const char* DoneStatus;
  // A run broken by the user: the status text, and the message of its EForceBreak.
  const char* BreakText;
  const char* FolderTipPrefix;
  const char* MapFolderTitle;
  // What the logoff screen shows beside the program while a run stops for the session's end.
  const char* SessionEndReason;
};

inline constexpr TRepairTexts kJapaneseRepairTexts{
    kFormCaption,    {{{"通常", 44, 12, 24, 14}, {"固定物無し", 12, 40, 57, 14}, {"Ｘ線", 48, 68, 20, 14}}},
    kRunCaption,     kQuitCaption,
    kBreakCaption,   kNoMapStatus,
    kReadyStatus,    kDoneStatus,
    kBreakText,      kFolderTipPrefix,
    kMapFolderTitle, "1/2MAPの修正中: 現在の行の後で中断します",
};

inline constexpr TRepairTexts kEnglishRepairTexts{
    "Trammel 1/2 map repair",
    {{{"Normal", 12, 12, 60, 14}, {"No statics", 12, 40, 60, 14}, {"X-ray", 12, 68, 60, 14}}},
    "Run",
    "Quit",
    "Stop",
    "No x1 map found",
    "Press Run to make the repaired maps",
    "Finished",
    "Stopped",
    kEnglishMapFolderTexts.TipPrefix,
    kEnglishMapFolderTexts.PickerTitle,
    "Repairing the 1/2 maps: stopping after the current row",
};

inline const TRepairTexts& RepairTexts(TUiLanguage language) {
  return language == TUiLanguage::English ? kEnglishRepairTexts : kJapaneseRepairTexts;
}
// The texts of the language chosen at start.
inline const TRepairTexts& RepairTexts() { return RepairTexts(UiLanguage()); }
