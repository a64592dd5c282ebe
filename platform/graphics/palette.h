#pragma once
// TPalette: the owner of one logical palette (what a palette handle is on the
// original platform). Move-only: handing it over hands over the palette, and the
// palette is deleted with its last owner. A default-constructed TPalette is the
// null handle (0).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/graphics/graphics_types.h"

// A logical palette as CreatePalette takes it.
struct TLogPalette {
  std::uint16_t palVersion = 0x300;
  std::vector<TPaletteEntry> palPalEntry;  // palNumEntries is its size
};

class TPalette {
 public:
  TPalette() = default;
  TPalette(TPalette&&) noexcept = default;
  TPalette& operator=(TPalette&&) noexcept = default;
  TPalette(const TPalette&) = delete;
  TPalette& operator=(const TPalette&) = delete;

  bool IsNull() const { return palette_ == nullptr; }
  explicit operator bool() const { return palette_ != nullptr; }
  // Number of entries; 0 for the null handle.
  int Count() const { return palette_ ? static_cast<int>(palette_->palPalEntry.size()) : 0; }
  std::span<const TPaletteEntry> Entries() const;
  std::uint16_t Version() const { return palette_ ? palette_->palVersion : 0; }
  // A new palette with the same entries (the null handle copies to the null handle).
  TPalette Clone() const;
  // Deletes the palette now (DeleteObject); the owner becomes the null handle.
  void Reset() { palette_.reset(); }

 private:
  friend TPalette CreatePalette(const TLogPalette& logPalette);
  std::unique_ptr<TLogPalette> palette_;
};

// Creates a palette from a logical palette. As on the original platform, a logical
// palette without entries gives no palette: the result is the null handle.
TPalette CreatePalette(const TLogPalette& logPalette);

// Palette entries made from colour-table entries (flags 0), and back (reserved 0).
std::vector<TPaletteEntry> PaletteEntriesOf(std::span<const TRGBQuad> colorTable);
std::vector<TRGBQuad> ColorTableOf(std::span<const TPaletteEntry> entries);
