#pragma once
// TGraphic: the abstract picture that canvases draw and streams load and save.
// Change notification: Changed sets Modified and fires OnChange.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/graphics/graphics_types.h"
#include "platform/graphics/palette.h"
#include "platform/streams/persistent.h"

class TCanvas;
class TGlobalMemory;
class TStream;

class TGraphic : public TPersistent {
 public:
  TGraphic() = default;

  virtual std::int32_t GetWidth() const = 0;
  virtual std::int32_t GetHeight() const = 0;
  virtual void SetWidth(std::int32_t width) = 0;
  virtual void SetHeight(std::int32_t height) = 0;
  virtual bool GetEmpty() const = 0;

  // Draws the whole picture into rect of canvas (logical coordinates of the canvas).
  virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;

  virtual void LoadFromStream(TStream& stream) = 0;
  virtual void SaveToStream(TStream& stream) const = 0;
  // Opens the file read-only with other writers denied and loads from it.
  void LoadFromFile(const std::string& fileName);
  // Creates the file, or empties an existing one, and saves into it.
  void SaveToFile(const std::string& fileName) const;

  // Clipboard exchange: the picture from, and into, a block of a clipboard format
  // (clipboard.h); palette is the clipboard's palette that may come with the block. The
  // default knows no format and raises EInvalidGraphic.
  virtual void LoadFromClipboardFormat(std::uint16_t format, TGlobalMemory& data, const TPalette* palette);
  virtual void SaveToClipboardFormat(std::uint16_t& format, TGlobalMemory& data, TPalette& palette) const;

  // The picture's palette, owned by the picture; nullptr when it has none (handle 0).
  virtual const TPalette* GetPalette() const { return nullptr; }
  // Hands a palette to the picture; the default has no use for it and deletes it.
  virtual void SetPalette(TPalette palette) { palette.Reset(); }

  bool GetModified() const { return modified_; }
  // true raises Changed; false only clears the flag.
  void SetModified(bool value);
  bool GetPaletteModified() const { return paletteModified_; }
  void SetPaletteModified(bool value) { paletteModified_ = value; }

  // Sets Modified and fires OnChange.
  virtual void Changed();

  // Same class and the same picture, that is the same bytes written by SaveToStream; an
  // empty picture equals an empty one of the same class. nullptr equals nothing. The
  // default compares the two pictures' stream images in memory.
  virtual bool Equals(const TGraphic* graphic) const;

  std::function<void(TGraphic& sender)> OnChange;

 protected:
  // The picture as the binary property "Data" of a form (filer.h): written when it differs
  // from the ancestor's picture, or without an ancestor when it is not empty.
  void DefineProperties(TFiler& filer) override;
  // The property's block: the picture's stream image, through LoadFromStream and SaveToStream.
  virtual void ReadData(TStream& stream);
  virtual void WriteData(TStream& stream) const;

 private:
  bool modified_ = false;
  bool paletteModified_ = false;
};
