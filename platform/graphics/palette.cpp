#include "platform/graphics/palette.h"

std::span<const TPaletteEntry> TPalette::Entries() const {
  if (!palette_) return {};
  return palette_->palPalEntry;
}

TPalette TPalette::Clone() const {
  if (!palette_) return TPalette();
  return CreatePalette(*palette_);
}

TPalette CreatePalette(const TLogPalette& logPalette) {
  TPalette palette;
  if (logPalette.palPalEntry.empty()) return palette;
  palette.palette_ = std::make_unique<TLogPalette>(logPalette);
  return palette;
}

std::vector<TPaletteEntry> PaletteEntriesOf(std::span<const TRGBQuad> colorTable) {
  std::vector<TPaletteEntry> entries;
  entries.reserve(colorTable.size());
  for (const TRGBQuad& q : colorTable) entries.push_back(TPaletteEntry{q.rgbRed, q.rgbGreen, q.rgbBlue, 0});
  return entries;
}

std::vector<TRGBQuad> ColorTableOf(std::span<const TPaletteEntry> entries) {
  std::vector<TRGBQuad> table;
  table.reserve(entries.size());
  for (const TPaletteEntry& e : entries) table.push_back(TRGBQuad{e.peBlue, e.peGreen, e.peRed, 0});
  return table;
}
