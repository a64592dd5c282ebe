#pragma once
// The words with which both window programs name their map folder, one pair per language: the
// window's tooltip (this prefix, then the folder) and the title of the folder picker.

struct TMapFolderTexts {
  const char* TipPrefix;
  const char* PickerTitle;
};

inline constexpr TMapFolderTexts JapaneseMapFolderTexts{"マップのフォルダ: ", "UOAMのマップのあるフォルダを選択"};
inline constexpr TMapFolderTexts EnglishMapFolderTexts{"Map folder: ", "Choose the folder of UOAM's maps"};
