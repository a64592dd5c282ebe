#pragma once
// The texts and font families of tolvane's windows, shared by every toolkit that shows them.

#include "version.h"

inline constexpr const char* MainWindowFontFamily = "ＭＳ Ｐゴシック";
inline constexpr const char* DialogFontFamily = "MS Shell Dlg 2";

// The main window.
inline constexpr const char* MainFormCaption = "Varkel Maker for UO:ML";
inline constexpr const char* BrowseFolderTitle = "UOAMのマップのあるフォルダを選択";
// The window's tooltip, which shows the map folder in use: "マップのフォルダ: " and the folder.
inline constexpr const char* MapFolderTipPrefix = "マップのフォルダ: ";
inline constexpr const char* BaseListLabelText = "をベースにグリッドマップを作成して";
inline constexpr const char* TargetListLabelText = "にグリッドマップを設定する";

// The actions of the main window, in the order of their buttons.
struct TActionText {
  const char* caption;
  const char* hint;  // kept with the action; the window does not display it
  bool enabledAtStart;
};
inline constexpr TActionText OpenFolderActText{"&Folder", "マップの存在するフォルダを選択", true};
inline constexpr TActionText MakeActText{"&Make", "グリッドマップ作成", false};
inline constexpr TActionText CancelActText{"&Cancel", "作成中止", false};
inline constexpr TActionText OptActText{"&Option", nullptr, true};
inline constexpr TActionText AboutActText{"&About", "About Varkel Maker", true};
inline constexpr TActionText QuitActText{"Quit", "終了", true};

// The grid offset dialog.
inline constexpr const char* OptFormCaption = "上級者向けOption";
// The text FormCreate gives Label1, with its CR LF line break.
inline constexpr const char* OptFormLabelText =
    "グリッドを指定したドット分ずらして描画できます。\r\n南北及び東西に－４～＋３ドットずらすことができます。";

// The map view, and the words that open it: the offset dialog's button, the tick boxes' menu item.
inline constexpr const char* MapViewCaption = "Gridプレビュー";
inline constexpr const char* MapViewOpenText = "マップで確認";

// The about box.
inline constexpr const char* AboutFormCaption = "About Varkel Maker";
// "Varkel Maker for UO:ML rev " and the version set in the build.
inline constexpr const char* AboutRevisionText = "Varkel Maker for UO:ML rev " VARKEL_VERSION;
inline constexpr const char* MakerNotice = "© 2026 Varkel map tools developers";

// What the program does, for its usage text.
inline constexpr const char* TolvaneDescription =
    "Lightens a grid into UOAM map bitmaps and writes them as another map type. The map\n"
    "folder is FOLDER (default: the program's own folder); the Folder button chooses another.";
