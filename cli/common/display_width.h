#pragma once
// How many terminal columns a UTF-8 text takes: East Asian wide and full-width characters
// (kanji, kana, "Ｘ") take two, half-width katakana and everything else one, combining marks
// none. A small table of our own: the C library's wcwidth depends on the locale and does not
// exist on every platform the tools build for.

#include <string>
#include <string_view>

int DisplayWidth(std::string_view text);

// The longest start of text that takes at most columns columns, cut between characters.
std::string FitToColumns(std::string_view text, int columns);
