#pragma once
// The texts of tolvane's windows, shared by every toolkit that shows them: one table per
// language. The Japanese table holds the windows' own texts; the English one stands in for it
// where the user's language is another (platform/os/ui_language.h). The words that come from
// the logic (map types, groups, scales, status texts) are in gridtool/maps/grid_texts.h; the
// windows' fonts in platform/gui/window_fonts.h.

#include <string>
#include <string_view>

#include "mapfiles/map_folder_texts.h"
#include "platform/os/ui_language.h"
#include "version.h"

// The main window.
inline constexpr const char* kMainFormCaption = "Varkel Maker for UO:ML";
inline constexpr const char* kBrowseFolderTitle = kJapaneseMapFolderTexts.PickerTitle;
// The window's tooltip, which shows the map folder in use: "マップのフォルダ: " and the folder.
inline constexpr const char* kMapFolderTipPrefix = kJapaneseMapFolderTexts.TipPrefix;
inline constexpr const char* kBaseListLabelText = "をベースにグリッドマップを作成して";
inline constexpr const char* kTargetListLabelText = "にグリッドマップを設定する";

// The actions of the main window, in the order of their buttons.
struct TActionText {
  const char* caption;
  const char* hint;  // kept with the action; the window does not display it
  bool enabledAtStart;
};
inline constexpr TActionText kOpenFolderActText{"&Folder", "マップの存在するフォルダを選択", true};
inline constexpr TActionText kMakeActText{"&Make", "グリッドマップ作成", false};
inline constexpr TActionText kCancelActText{"&Cancel", "作成中止", false};
inline constexpr TActionText kOptActText{"&Option", nullptr, true};
inline constexpr TActionText kAboutActText{"&About", "About Varkel Maker", true};
inline constexpr TActionText kQuitActText{"Quit", "終了", true};

// The grid offset dialog.
inline constexpr const char* kOptFormCaption = "上級者向けOption";
// Label1's text at design time, which FormCreate replaces before the dialog is seen.
inline constexpr const char* kOptFormDesignLabelText = "グリッドを指定したドットだけずらして描画できます。";
// The text FormCreate gives Label1, with its CR LF line break.
inline constexpr const char* kOptFormLabelText =
    "グリッドを指定したドット分ずらして描画できます。\r\n南北及び東西に－４～＋３ドットずらすことができます。";

// The about box.
inline constexpr const char* kAboutFormCaption = "About Varkel Maker";
// "Varkel Maker for UO:ML rev " and the version set in the build.
inline constexpr const char* kAboutRevisionText = "Varkel Maker for UO:ML rev " VARKEL_VERSION;
inline constexpr const char* kMakerNotice = "© 2026 Varkel map tools developers";

// The map view, and the words that open it: the offset dialog's button, the tick boxes' menu item.
inline constexpr const char* kMapViewCaption = "Gridプレビュー";
inline constexpr const char* kMapViewOpenText = "マップで確認";

struct TWindowTexts {
  // The main window.
  const char* kMainFormCaption;
  const char* kBrowseFolderTitle;
  const char* kMapFolderTipPrefix;
  // The two labels that, with the type lists, read as one sentence: base type, BaseListLabel,
  // target type, TargetListLabel.
  const char* BaseListLabel;
  const char* TargetListLabel;
  TActionText OpenFolderAct;
  TActionText MakeAct;
  TActionText CancelAct;
  TActionText OptAct;
  TActionText AboutAct;
  TActionText QuitAct;

  // The grid offset dialog.
  const char* kOptFormCaption;
  const char* OptFormDesignLabel;
  const char* OptFormLabel;
  const char* NBtnCaption;
  const char* EBtnCaption;
  const char* SBtnCaption;
  const char* WBtnCaption;
  const char* ClearCaption;
  const char* OkCaption;
  const char* CancelCaption;

  // The about box.
  const char* kAboutFormCaption;
  const char* AboutRevision;
  const char* kMakerNotice;
  const char* AboutOkCaption;

  // The map view.
  const char* kMapViewCaption;
  const char* MapViewOpen;

  // What the logoff screen shows beside the program while a run stops for the session's end.
  const char* SessionEndReason;
};

inline constexpr TWindowTexts kJapaneseWindowTexts{
    kMainFormCaption,
    kBrowseFolderTitle,
    kMapFolderTipPrefix,
    kBaseListLabelText,
    kTargetListLabelText,
    kOpenFolderActText,
    kMakeActText,
    kCancelActText,
    kOptActText,
    kAboutActText,
    kQuitActText,
    kOptFormCaption,
    kOptFormDesignLabelText,
    kOptFormLabelText,
    "北",
    "東",
    "南",
    "西",
    "Clear",
    "&Ok",
    "&Cancel",
    kAboutFormCaption,
    kAboutRevisionText,
    kMakerNotice,
    "Ok",
    kMapViewCaption,
    kMapViewOpenText,
    "グリッドマップ作成中: 現在の行の後で中止します",
};

inline constexpr TWindowTexts kEnglishWindowTexts{
    kMainFormCaption,
    kEnglishMapFolderTexts.PickerTitle,
    kEnglishMapFolderTexts.TipPrefix,
    "maps are read and get the grid,",
    "maps are written with it.",
    {"&Folder", "Choose the folder of the maps", true},
    {"&Make", "Make the grid maps", false},
    {"&Cancel", "Stop making the maps", false},
    {"&Option", nullptr, true},
    {"&About", "About Varkel Maker", true},
    {"Quit", "Quit", true},
    "Advanced options",
    "The grid can be shifted by whole dots.",
    "The grid can be shifted by whole dots:\r\nup to 3 north or west, 4 south or east.",
    "N",
    "E",
    "S",
    "W",
    "Clear",
    "&Ok",
    "&Cancel",
    kAboutFormCaption,
    kAboutRevisionText,
    kMakerNotice,
    "Ok",
    "Grid preview",
    "Show on map",
    "Making grid maps: stopping after the current row",
};

inline const TWindowTexts& WindowTexts(TUiLanguage language) {
  return language == TUiLanguage::English ? kEnglishWindowTexts : kJapaneseWindowTexts;
}
// The texts of the language chosen at start.
inline const TWindowTexts& WindowTexts() { return WindowTexts(UiLanguage()); }

// A caption for a control that reads '&' as the mark of its accelerator (a group box's): each
// '&' doubled, so that "Felucca & Trammel" shows as it is written.
inline std::string LiteralCaption(std::string_view text) {
  std::string caption;
  for (const char c : text) {
    if (c == '&') caption += '&';
    caption += c;
  }
  return caption;
}

// What the program does, for its usage text.
inline constexpr const char* kTolvaneDescription =
    "Lightens a grid into UOAM map bitmaps and writes them as another map type. The map\n"
    "folder is FOLDER (default: the program's own folder); the Folder button chooses another.";
