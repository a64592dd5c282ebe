// TBigBitmap: band geometry, sizing, row access, palette and copying.

#include "bigbitmap/big_bitmap.h"

#include <algorithm>

#include "bigbitmap/dib_utils.h"
#include "platform/clipboard/clipboard.h"
#include "platform/streams/memory_stream.h"

TPixelFormat BBPixelFormatToPixelFormat(TBBPixelFormat format) {
  switch (format) {
    case bbpf1bit: return TPixelFormat::pf1bit;
    case bbpf4bit: return TPixelFormat::pf4bit;
    case bbpf8bit: return TPixelFormat::pf8bit;
    case bbpf24bit: return TPixelFormat::pf24bit;
  }
  throw EBigBitmapError("BBPixelFormatToPixelFormat: Invalid Pixel Format");
}

TBBPixelFormat PixelFormatToBBPixelFormat(TPixelFormat format) {
  switch (format) {
    case TPixelFormat::pf1bit: return bbpf1bit;
    case TPixelFormat::pf4bit: return bbpf4bit;
    case TPixelFormat::pf8bit: return bbpf8bit;
    case TPixelFormat::pf24bit: return bbpf24bit;
    default: throw EBigBitmapError("PixelFormatToBBPixelFormat: Invalid Pixel Format");
  }
}

TBandGeometry BandGeometryOf(std::int64_t rowBytes, std::int32_t height) {
  const auto bandHeight = static_cast<std::int32_t>(std::min<std::int64_t>(kBandBytes / rowBytes, height));
  return TBandGeometry{bandHeight, static_cast<std::int32_t>((std::int64_t{height} + bandHeight - 1) / bandHeight)};
}

TBigBitmap::TBigBitmap() : canvas_(std::make_unique<TBigBitmapCanvas>(*this)) {}

TBigBitmap::~TBigBitmap() {
  canvas_.reset();
  FreeBitmaps();
}

int TBigBitmap::GetPixelBits(TBBPixelFormat format) {
  switch (format) {
    case bbpf1bit: return 1;
    case bbpf4bit: return 4;
    case bbpf8bit: return 8;
    case bbpf24bit: return 24;
  }
  throw EBigBitmapError("TBigBitmap.GetPixelBits: Invalid Pixel Format");
}

std::int64_t TBigBitmap::RowBytes() const { return DIBRowBytes(width_, GetPixelBits(pixelFormat_)); }

void TBigBitmap::SetDrawMode(TBBDrawMode mode) {
  drawMode_ = mode;
  SetPaletteModified(true);
  Changed();
}

void TBigBitmap::TakeBands(TBitmapArray bands, std::int32_t width, std::int32_t height, TBBPixelFormat format) {
  FreeBitmaps();
  bands_ = std::move(bands);
  width_ = width;
  height_ = height;
  pixelFormat_ = format;
  SetPaletteModified(true);
  Changed();
}

void TBigBitmap::SetBitmaps(std::int32_t width, std::int32_t height, TBBPixelFormat format) {
  if (width < 0) throw EBigBitmapError("TBigBitmap.SetBitmaps: Negative Width");
  if (height < 0) throw EBigBitmapError("TBigBitmap.SetBitmaps: Negative Height");
  const std::int64_t rowBytes = DIBRowBytes(width, GetPixelBits(format));
  if (rowBytes >= kMaxRowBytes) throw EBigBitmapError("TBigBitmap.SetBitmaps: Too Big Width or Too Many Pixel Bits");
  if (width == 0 || height == 0) {
    TakeBands(TBitmapArray(), width, height, format);
    return;
  }

  const TBandGeometry geometry = BandGeometryOf(rowBytes, height);
  TBitmapArray bands(static_cast<std::size_t>(geometry.bandCount));
  std::int32_t rowsLeft = height;
  for (auto& band : bands) {
    const std::int32_t bandHeight = std::min(geometry.bandHeight, rowsLeft);
    band = std::make_unique<TBitmap>();
    band->SetPixelFormat(BBPixelFormatToPixelFormat(format));
    // Filled once: the white of the new band's brush (solid white) is the band's first touch.
    band->SetSizeForOverwrite(width, bandHeight);
    band->Canvas().FillRect(Rect(0, 0, width, bandHeight));
    rowsLeft -= bandHeight;
  }
  TakeBands(std::move(bands), width, height, format);
  canvas_->MoveTo(0, 0);
}

std::uint8_t* TBigBitmap::GetScanline(std::int32_t y) {
  // Without bands (also after FreeBitmaps, which keeps the sizes) there is no row to give.
  if (GetEmpty() || bands_.empty()) throw EBigBitmapError("TBigBitmap.GetScanline: No Bitomaps");
  if (y >= height_ || y < 0) throw EBigBitmapError("TBigBitmap.GetScanline: Index is out of Range");
  const std::int32_t bandHeight = bands_[0]->GetHeight();
  return bands_[static_cast<std::size_t>(y / bandHeight)]->ScanLine(y % bandHeight);
}

const TPalette* TBigBitmap::GetPalette() const { return bands_.empty() ? nullptr : bands_[0]->GetPalette(); }

void TBigBitmap::SetPalette(TPalette palette) {
  std::vector<TPalette> copies;
  copies.reserve(bands_.size());
  for (std::size_t i = 0; i < bands_.size(); ++i) copies.push_back(palette.Clone());
  for (std::size_t i = 0; i < bands_.size(); ++i) bands_[i]->SetPalette(std::move(copies[i]));
  palette.Reset();
  SetPaletteModified(true);
  Changed();
}

void TBigBitmap::Assign(TPersistent* source) {
  if (auto* other = dynamic_cast<TBigBitmap*>(source)) {
    TBitmapArray bands(other->bands_.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
      bands[i] = std::make_unique<TBitmap>();
      bands[i]->Assign(other->bands_[i].get());
    }
    drawMode_ = other->drawMode_;
    TakeBands(std::move(bands), other->width_, other->height_, other->pixelFormat_);
    return;
  }
  if (auto* clipboard = dynamic_cast<TClipboard*>(source)) {
    clipboard->Open();
    try {
      TGlobalMemory none;
      TGlobalMemory* data = clipboard->GetAsHandle(CF_DIB);
      LoadFromClipboardFormat(CF_DIB, data != nullptr ? *data : none, nullptr);
    } catch (...) {
      clipboard->Close();
      throw;
    }
    clipboard->Close();
    return;
  }
  if (auto* bitmap = dynamic_cast<TBitmap*>(source)) {
    TMemoryStream stream;
    bitmap->SaveToStream(stream);
    stream.SetPosition(0);
    LoadFromStream(stream);
    return;
  }
  if (source == nullptr) {
    SetWidth(0);
    SetHeight(0);
    return;
  }
  TGraphic::Assign(source);
}

void TBigBitmap::AssignTo(TPersistent& dest) const {
  if (auto* bitmap = dynamic_cast<TBitmap*>(&dest)) {
    TMemoryStream stream;
    SaveToStream(stream);
    stream.SetPosition(0);
    bitmap->LoadFromStream(stream);
    return;
  }
  TGraphic::AssignTo(dest);
}
