#include "platform/win32/window_font.h"

#include <algorithm>

#include "platform/os/wide_text.h"

namespace {

int CALLBACK NoteFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM families) {
  // '@' names the vertical form of a family, which no window of ours asks for.
  if (font->lfFaceName[0] != L'@')
    reinterpret_cast<std::vector<std::string>*>(families)->push_back(Utf8Text(font->lfFaceName));
  return 1;
}

// The names of FontSubstitutes: "MS Shell Dlg 2", or "Arial CE,238" with the character set it
// stands for.
void AddSubstitutedNames(std::vector<std::string>& families) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes", 0,
                    KEY_READ, &key) != ERROR_SUCCESS)
    return;
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    DWORD length = 256;
    const LSTATUS read = RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (read == ERROR_MORE_DATA) continue;  // longer than any face name
    if (read != ERROR_SUCCESS) break;
    std::wstring family(name, length);
    family.resize(std::min(family.find(L','), family.size()));
    families.push_back(Utf8Text(family));
  }
  RegCloseKey(key);
}

std::vector<std::string> ReadInstalledFontFamilies() {
  std::vector<std::string> families;
  HDC dc = GetDC(nullptr);
  LOGFONTW every{};
  every.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(dc, &every, NoteFamily, reinterpret_cast<LPARAM>(&families), 0);
  ReleaseDC(nullptr, dc);
  AddSubstitutedNames(families);
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end()), families.end());
  return families;
}

}  // namespace

const std::vector<std::string>& InstalledFontFamilies() {
  static const std::vector<std::string> families = ReadInstalledFontFamilies();
  return families;
}

LOGFONTW WindowLogFont(const TWindowFontChoice& choice, int dpi) {
  LOGFONTW font{};
  if (choice.IsMessageFont()) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi)))
      font = metrics.lfMessageFont;
    else
      font.lfHeight = -MulDiv(kWindowFontPixels, dpi, 96);
    // A Latin text in the Japanese character set is drawn in whatever the font mapper picks.
    font.lfCharSet = DEFAULT_CHARSET;
  } else {
    font.lfHeight = -MulDiv(kWindowFontPixels, dpi, 96);  // the character height, as the windows were drawn with
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    WideText(choice.Family).copy(font.lfFaceName, LF_FACESIZE - 1);
  }
  return font;
}

LOGFONTW WindowLogFont(TWindowFontRole role, TUiLanguage language, int dpi) {
  return WindowLogFont(ChooseWindowFont(role, language, InstalledFontFamilies()), dpi);
}

SIZE TextExtent(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE widest{0, 0};
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::size_t stop = end;
    if (stop > start && text[stop - 1] == L'\r') --stop;
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(stop - start), &extent);
    widest.cx = std::max(widest.cx, extent.cx);
    widest.cy = std::max(widest.cy, extent.cy);
    start = end + 1;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return widest;
}

HFONT NarrowerFont(HFONT font, const std::wstring& text, int room) {
  const int widest = TextExtent(font, text).cx;
  if (widest <= room || room <= 0) return nullptr;
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  LOGFONTW narrower{};
  GetObjectW(font, sizeof narrower, &narrower);
  // The average character width scales every glyph's width alike, give or take the rounding of
  // each glyph: a cut that still comes out too wide is made a step narrower.
  narrower.lfWidth = std::max(1, MulDiv(metrics.tmAveCharWidth, room, widest));
  HFONT made = CreateFontIndirectW(&narrower);
  while (narrower.lfWidth > 1 && TextExtent(made, text).cx > room) {
    DeleteObject(made);
    --narrower.lfWidth;
    made = CreateFontIndirectW(&narrower);
  }
  return made;
}
