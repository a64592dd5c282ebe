// TBigBitmap::Draw in sampled mode: the image point-sampled into a strip bitmap of at most
// 1024 x 1024 pixels, one tile of the destination at a time, and each tile replicated onto
// the canvas by StretchDIBits. Only tiles that overlap the canvas's clip box are sampled
// and drawn, and only the source rows and pixels that are sampled are read.

#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "bigbitmap/big_bitmap.h"
#include "bigbitmap/dib_utils.h"
#include "bigbitmap/sample_row.h"
#include "bigbitmap/sampled_tiling.h"
#include "platform/graphics/gdi.h"

namespace {

// Puts the canvas's previous palette back when the drawing ends, also on failure.
class TPaletteRestorer {
 public:
  explicit TPaletteRestorer(TCanvas& canvas) : canvas_(canvas) {}
  ~TPaletteRestorer() {
    if (selected_) SelectPalette(canvas_, previous_, true);
  }
  TPaletteRestorer(const TPaletteRestorer&) = delete;
  TPaletteRestorer& operator=(const TPaletteRestorer&) = delete;

  void Select(const TPalette* palette) {
    previous_ = SelectPalette(canvas_, palette, true);
    selected_ = true;
    RealizePalette(canvas_);
  }

 private:
  TCanvas& canvas_;
  const TPalette* previous_ = nullptr;
  bool selected_ = false;
};

// The BITMAPINFO of the strip, built in a TSepDIB record and laid out as the bytes that
// StretchDIBits reads: the 40-byte info header, then the strip's colour table.
std::vector<std::uint8_t> StripBitmapInfo(TBitmap& strip) {
  TSepDIB dib;
  std::array<TRGBQuad, 256> table{};
  const int colors = GetDIBColorTable(strip.Canvas(), 0, 256, table.data());
  dib.Header.biSize = kInfoHeaderSize;
  dib.Header.biWidth = strip.GetWidth();
  dib.Header.biHeight = strip.GetHeight();
  dib.Header.biPlanes = 1;
  dib.Header.biBitCount = static_cast<std::uint16_t>(strip.BitsPerPixel());
  dib.Header.biCompression = BI_RGB;
  dib.Header.biClrUsed = static_cast<std::uint32_t>(colors);
  dib.Header.biClrImportant = static_cast<std::uint32_t>(colors);
  std::memcpy(dib.ColorTable.data(), table.data(), 4 * static_cast<std::size_t>(colors));

  std::vector<std::uint8_t> info(kInfoHeaderSize + 4 * static_cast<std::size_t>(colors));
  WriteInfoHeader(dib.Header, info.data());
  std::memcpy(info.data() + kInfoHeaderSize, dib.ColorTable.data(), 4 * static_cast<std::size_t>(colors));
  return info;
}

}  // namespace

void TBigBitmap::DrawSampled(TCanvas& canvas, const TRect& rect, const TRect& clip) {
  const TSampledTiling tiling(rect, width_, height_);
  if (tiling.IsEmpty()) return;

  TBitmap strip;
  strip.SetPixelFormat(bands_[0]->GetPixelFormat());
  strip.SetSize(tiling.StripWidth(), tiling.StripHeight());
  const TPalette* palette = GetPalette();
  if (palette != nullptr) strip.SetPalette(palette->Clone());

  TPaletteRestorer restorer(canvas);
  if (palette != nullptr) restorer.Select(palette);
  const int deviceBits = GetDeviceCaps(canvas, BITSPIXEL) * GetDeviceCaps(canvas, PLANES);
  SetStretchBltMode(canvas, deviceBits > 8 || strip.BitsPerPixel() <= 8 ? COLORONCOLOR : HALFTONE);

  const int bits = strip.BitsPerPixel();
  const std::vector<std::uint8_t> info = StripBitmapInfo(strip);
  const std::span<const std::uint8_t> stripBits(strip.Bits(), static_cast<std::size_t>(strip.ImageSize()));
  std::vector<std::int32_t> columns;
  std::int64_t columnsOfTile = -1;  // the tile column that `columns` was made for

  tiling.ForEachVisibleTile(clip, [&](const TSampledTile& tile) {
    if (tile.Column != columnsOfTile) {
      columns.resize(static_cast<std::size_t>(tile.SamplesX));
      for (std::int32_t i = 0; i < tile.SamplesX; ++i)
        columns[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(tiling.SourceColumn(tile.FirstSampleX + i));
      columnsOfTile = tile.Column;
    }
    // Bytes of a strip row that the samples do not fill; 1- and 4-bit samples are or-ed in.
    const std::size_t filled = bits >= 8 ? columns.size() * static_cast<std::size_t>(bits / 8) : 0;
    const std::size_t rowBytes = static_cast<std::size_t>(strip.RowBytes());
    const auto rowOfSample = [&](std::int32_t r) {
      return static_cast<std::int32_t>(tiling.SourceRow(tile.FirstSampleY + r));
    };
    const std::uint8_t* sourceRow = GetScanline(rowOfSample(0));
    for (std::int32_t r = 0; r < tile.SamplesY; ++r) {
      const std::uint8_t* nextRow = r + 1 < tile.SamplesY ? GetScanline(rowOfSample(r + 1)) : nullptr;
      std::uint8_t* stripRow = strip.ScanLine(r);
      std::memset(stripRow + filled, 0, rowBytes - filled);
      SampleRow(sourceRow, nextRow, columns, bits, stripRow);
      sourceRow = nextRow;
    }
    StretchDIBits(canvas, tile.X, tile.Y, tile.Width, tile.Height, 0, tiling.StripHeight() - tile.SamplesY,
                  tile.SamplesX, tile.SamplesY, stripBits, info, DIB_RGB_COLORS, canvas.CopyMode());
  });
}
