#include "platform/clipboard/clipboard.h"

#include "platform/graphics/graphic.h"
#include "platform/graphics/palette.h"

void TClipboard::Open() {
  if (openCount_ == 0) {
    DoOpen();
    emptied_ = false;
  }
  ++openCount_;
}

void TClipboard::Close() {
  if (openCount_ == 0) return;
  if (--openCount_ == 0) DoClose();
}

template <typename Fn>
auto TClipboard::WhileOpen(Fn fn) {
  Open();
  try {
    if constexpr (std::is_void_v<decltype(fn())>) {
      fn();
      Close();
    } else {
      auto result = fn();
      Close();
      return result;
    }
  } catch (...) {
    Close();
    throw;
  }
}

void TClipboard::EmptyOnceWhileOpen() {
  if (emptied_) return;
  DoClear();
  emptied_ = true;
}

void TClipboard::Clear() {
  WhileOpen([&] {
    DoClear();
    emptied_ = true;
  });
}

bool TClipboard::HasFormat(std::uint16_t format) {
  return WhileOpen([&] { return DoHasFormat(format); });
}

TGlobalMemory* TClipboard::GetAsHandle(std::uint16_t format) {
  return WhileOpen([&] { return DoGetData(format); });
}

void TClipboard::SetAsHandle(std::uint16_t format, TGlobalMemory data) {
  WhileOpen([&] {
    EmptyOnceWhileOpen();
    DoSetData(format, std::move(data));
  });
}

void TClipboard::Assign(TPersistent* source) {
  auto* graphic = dynamic_cast<TGraphic*>(source);
  if (graphic == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  // The block is made before the clipboard is emptied: a failed copy keeps what was there.
  std::uint16_t format = 0;
  TGlobalMemory data;
  TPalette palette;
  graphic->SaveToClipboardFormat(format, data, palette);
  WhileOpen([&] {
    EmptyOnceWhileOpen();
    if (!data.IsNull()) DoSetData(format, std::move(data));
  });
}
