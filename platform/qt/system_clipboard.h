#pragma once
// TSystemClipboard: the system clipboard through QClipboard (a QGuiApplication must exist).
// The packed DIB (CF_DIB) travels as "image/bmp": a BMP file image, i.e. the block with the
// 14-byte file header of MakeBitmapFileHeader in front. When the clipboard offers another
// image but no BMP, the image is converted to a BMP file for reading. Other format numbers
// travel as raw bytes under "application/x-varkel-clipboard-format-N".

#include <QByteArray>
#include <cstdint>
#include <map>

#include "platform/clipboard/clipboard.h"

class TSystemClipboard : public TClipboard {
 protected:
  void DoOpen() override {}
  // Blocks handed out by GetAsHandle live until the last Close.
  void DoClose() override { blocks_.clear(); }
  void DoClear() override;
  bool DoHasFormat(std::uint16_t format) override;
  TGlobalMemory* DoGetData(std::uint16_t format) override;
  void DoSetData(std::uint16_t format, TGlobalMemory data) override;

 private:
  QByteArray ReadBytes(std::uint16_t format);

  std::map<std::uint16_t, TGlobalMemory> blocks_;
};
