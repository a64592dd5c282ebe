#pragma once
// TClipboard: the clipboard object. It holds blocks of data by format number; 8 (CF_DIB) is
// the packed device-independent bitmap: info header, colour table (and masks) and rows,
// without the 14-byte file header. Open and Close nest: the first Open opens the
// clipboard, the last Close closes it, and each operation below opens around itself, so
// a caller that needs a block beyond one call holds the clipboard open around its use.
//
// TMemoryClipboard (memory_clipboard.h) keeps the blocks in the process; TSystemClipboard
// (qt/system_clipboard.h) is the system clipboard.

#include <cstdint>
#include <string>

#include "platform/os/global_memory.h"
#include "platform/streams/persistent.h"

inline constexpr std::uint16_t CF_DIB = 8;

class TClipboard : public TPersistent {
 public:
  std::string ClassName() const override { return "TClipboard"; }

  void Open();
  // Closing a clipboard that is not open does nothing.
  void Close();
  int OpenCount() const { return openCount_; }

  // Empties the clipboard.
  void Clear();
  bool HasFormat(std::uint16_t format);
  // The block of the format, owned by the clipboard; nullptr when it holds none. Valid
  // until the clipboard is closed for the last time or its contents change.
  TGlobalMemory* GetAsHandle(std::uint16_t format);
  // Puts data on the clipboard under the format; the block passes to the clipboard. The
  // first call of an open session empties the clipboard first, so what one session puts
  // replaces what was there.
  void SetAsHandle(std::uint16_t format, TGlobalMemory data);

  // A graphic: its SaveToClipboardFormat block becomes the clipboard's contents (an empty
  // graphic only empties the clipboard); when the graphic fails, the clipboard keeps its
  // contents. Anything else raises EConvertError.
  void Assign(TPersistent* source) override;

 protected:
  virtual void DoOpen() = 0;
  virtual void DoClose() = 0;
  virtual void DoClear() = 0;
  virtual bool DoHasFormat(std::uint16_t format) = 0;
  virtual TGlobalMemory* DoGetData(std::uint16_t format) = 0;
  virtual void DoSetData(std::uint16_t format, TGlobalMemory data) = 0;

 private:
  // Opens around fn, closing also when it raises.
  template <typename Fn>
  auto WhileOpen(Fn fn);
  void EmptyOnceWhileOpen();

  int openCount_ = 0;
  bool emptied_ = false;  // this open session has emptied the clipboard
};
