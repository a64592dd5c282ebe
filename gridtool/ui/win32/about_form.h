#pragma once
// tolvane's about box on Windows: the program's name with its revision and the maker's notice,
// shown modally over its owner until Ok (or Escape, or the close box) closes it.

#include "platform/os/windows_api.h"

void ShowAboutBox(HWND owner);

inline constexpr const wchar_t* AboutFormClassName = L"VarkelTolvaneAboutForm";
