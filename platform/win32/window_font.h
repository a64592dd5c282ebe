#pragma once
// The native windows' fonts, as platform/gui/window_fonts.h chooses them from the families this
// system offers, and the measure of a text in a font.

#include <string>
#include <vector>

#include "platform/gui/window_fonts.h"
#include "platform/os/ui_language.h"
#include "platform/os/windows_api.h"

// The font families of this system, read once: those it enumerates, and the names it
// substitutes for others (FontSubstitutes), as "MS Shell Dlg 2" is on every Windows.
const std::vector<std::string>& InstalledFontFamilies();

// The font of a choice at a dpi: its family 12 pixels high at 96 dpi, scaled, in the Japanese
// character set; or the system's message font at that dpi (Segoe UI on Windows 10 and 11) in
// the default character set.
LOGFONTW WindowLogFont(const TWindowFontChoice& choice, int dpi);
// The font of the role's windows in that language on this system.
LOGFONTW WindowLogFont(TWindowFontRole role, TUiLanguage language, int dpi);

// Width and height in pixels of the widest line of the text (lines end at LF or CR LF) in the font.
SIZE TextExtent(HFONT font, const std::wstring& text);

// A narrower cut of the font in which the widest line of the text takes at most room pixels;
// null when the text fits in the font as it is. The caller owns it.
HFONT NarrowerFont(HFONT font, const std::wstring& text, int room);
