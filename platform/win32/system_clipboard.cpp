#include "platform/win32/system_clipboard.h"

#include <cstring>

#include "platform/os/exceptions.h"
#include "platform/os/system_error.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"

TSystemClipboard::TSystemClipboard(void* owner) : owner_(owner) {
  if (owner_ != nullptr) return;
  // A window of the predefined static class under HWND_MESSAGE: never shown, no class to register.
  ownWindow_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  owner_ = ownWindow_;
}

TSystemClipboard::~TSystemClipboard() {
  // The data stays on the clipboard when its owner goes.
  if (ownWindow_ != nullptr) DestroyWindow(static_cast<HWND>(ownWindow_));
}

void TSystemClipboard::DoOpen() {
  if (owner_ == nullptr) throw Exception("Cannot open clipboard: " + SystemErrorText(ERROR_INVALID_WINDOW_HANDLE));
  // Another program may hold it for a moment: a few tries before giving up.
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(static_cast<HWND>(owner_))) return;
    Sleep(10);
  }
  throw Exception("Cannot open clipboard: " + SystemErrorText(GetLastError()));
}

void TSystemClipboard::DoClose() {
  blocks_.clear();
  CloseClipboard();
}

void TSystemClipboard::DoClear() {
  blocks_.clear();
  EmptyClipboard();
}

bool TSystemClipboard::DoHasFormat(std::uint16_t format) { return IsClipboardFormatAvailable(format) != 0; }

TGlobalMemory* TSystemClipboard::DoGetData(std::uint16_t format) {
  const auto kept = blocks_.find(format);
  if (kept != blocks_.end()) return &kept->second;
  const HANDLE data = GetClipboardData(format);
  if (data == nullptr) return nullptr;
  const SIZE_T size = GlobalSize(data);
  const void* bytes = GlobalLock(data);
  if (size > 0 && bytes == nullptr) throw EInvalidGraphic("TSystemClipboard: Cannot lock the data");
  TGlobalMemory copy = TGlobalMemory::Allocate(size);
  if (copy.IsNull()) {
    GlobalUnlock(data);
    throw EOutOfMemory(kOutOfMemory);
  }
  if (size > 0) {
    std::memcpy(copy.Lock(), bytes, size);
    copy.Unlock();
  }
  GlobalUnlock(data);
  return &(blocks_[format] = std::move(copy));
}

void TSystemClipboard::DoSetData(std::uint16_t format, TGlobalMemory data) {
  const std::size_t size = data.Size();
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size > 0 ? size : 1);
  if (block == nullptr) throw EOutOfMemory(kOutOfMemory);
  if (size > 0) {
    void* bytes = GlobalLock(block);
    if (bytes == nullptr) {
      GlobalFree(block);
      throw EOutOfMemory(kOutOfMemory);
    }
    std::memcpy(bytes, data.Lock(), size);
    data.Unlock();
    GlobalUnlock(block);
  }
  // The system owns the block once it has taken it.
  if (SetClipboardData(format, block) == nullptr) {
    GlobalFree(block);
    throw Exception("Cannot set the clipboard's data: " + SystemErrorText(GetLastError()));
  }
  blocks_.erase(format);
}
