#pragma once
// TCanvas: the drawing surface of one TBitmap (a band or a window surface).
// Coordinates are logical: device pixel = logical point - window origin. The clip
// box is the bitmap's bounds, expressed in logical coordinates.

#include <cstdint>
#include <string>

#include "platform/graphics/graphics_types.h"

class TBitmap;
class TGraphic;
class TPalette;

enum class TBrushStyle : std::uint8_t { bsSolid, bsClear };
enum class TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// Drawing attributes: plain values, copied by assignment.
struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
  friend bool operator==(const TBrush&, const TBrush&) = default;
};

struct TPen {
  TColor Color = clBlack;
  std::int32_t Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
  friend bool operator==(const TPen&, const TPen&) = default;
};

struct TFont {
  std::string Name = "MS Sans Serif";
  std::int32_t Size = 8;  // points
  TColor Color = clBlack;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  friend bool operator==(const TFont&, const TFont&) = default;
};

class TCanvas {
 public:
  explicit TCanvas(TBitmap& target) : target_(&target) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The bitmap drawn on.
  TBitmap& Target() const { return *target_; }

  TBrush& Brush() { return brush_; }
  const TBrush& Brush() const { return brush_; }
  TPen& Pen() { return pen_; }
  const TPen& Pen() const { return pen_; }
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }

  TCopyMode CopyMode() const { return copyMode_; }
  void SetCopyMode(TCopyMode mode) { copyMode_ = mode; }
  std::int32_t TextFlags() const { return textFlags_; }
  void SetTextFlags(std::int32_t flags) { textFlags_ = flags; }
  // Colours taken from the brush and the font when a graphic is drawn.
  TColor BackgroundColor() const { return backgroundColor_; }
  TColor TextColor() const { return textColor_; }

  TPoint WindowOrg() const { return windowOrg_; }
  // Moves the logical window origin; returns the previous one.
  TPoint SetWindowOrg(TPoint origin);
  // The drawable rectangle in logical coordinates: the bitmap's bounds shifted by the origin.
  TRect ClipBox() const;

  // The logical palette selected into the canvas (not owned; nullptr: the default one).
  // Every canvas here is a 32-bit true-colour device, so a selection maps no colours; it is
  // kept only so that the previous one can be put back.
  const TPalette* SelectedPalette() const { return palette_; }
  void SetSelectedPalette(const TPalette* palette) { palette_ = palette; }
  // How stretched pixels combine (the platform's COLORONCOLOR or HALFTONE); recorded only,
  // since the blit always keeps whole pixels and halftoning is never chosen here.
  int StretchBltMode() const { return stretchBltMode_; }
  void SetStretchBltMode(int mode) { stretchBltMode_ = mode; }

  TPoint PenPos() const { return penPos_; }
  void MoveTo(std::int32_t x, std::int32_t y) { penPos_ = TPoint{x, y}; }

  // Fills rect (logical, right and bottom exclusive) with the brush, clipped to the bitmap.
  // Indexed bitmaps take the colour-table entry nearest to the brush colour.
  void FillRect(const TRect& rect);

  // Draws graphic with its own size at (x, y); nothing when it is empty.
  void Draw(std::int32_t x, std::int32_t y, TGraphic& graphic);
  // Draws graphic scaled into rect; nothing when it is empty.
  void StretchDraw(const TRect& rect, TGraphic& graphic);

 private:
  TBitmap* target_;  // owns this canvas
  TBrush brush_;
  TPen pen_;
  TFont font_;
  TCopyMode copyMode_ = cmSrcCopy;
  std::int32_t textFlags_ = 0;
  TColor backgroundColor_ = clWhite;
  TColor textColor_ = clBlack;
  TPoint windowOrg_;
  TPoint penPos_;
  const TPalette* palette_ = nullptr;
  int stretchBltMode_ = 1;  // BLACKONWHITE, the platform's default
};

// Index of the colour-table entry nearest to color (squared RGB distance, lowest
// index on ties); 0 for an empty table.
int NearestColorIndex(const TRGBQuad* table, int count, TColor color);
