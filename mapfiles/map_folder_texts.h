#pragma once
// The words with which both window programs name their map folder, one pair per language: the
// window's tooltip (this prefix, then the folder) and the title of the folder picker; and what
// their folder argument is to them (in the usage text, which is English, and when it names
// nothing, in both languages).

#include "platform/gui/folder_arguments.h"

struct TMapFolderTexts {
  const char* TipPrefix;
  const char* PickerTitle;
};

inline constexpr TMapFolderTexts kJapaneseMapFolderTexts{"マップのフォルダ: ", "UOAMのマップのあるフォルダを選択"};
inline constexpr TMapFolderTexts kEnglishMapFolderTexts{"Map folder: ", "Choose the folder of UOAM's maps"};

// The usage text's "FOLDER  the folder of the maps", and '"DIR": no such folder, so no map can be
// found there' ('"DIR" というフォルダはありません。マップは見つかりません。') when nothing stands
// under the folder named.
inline constexpr TFolderArgumentWords kMapFolderArgumentWords{"the folder of the maps", "so no map can be found there",
                                                              "マップは見つかりません。"};
