#pragma once
// TSystemClipboard on Windows: the system clipboard itself (OpenClipboard), whose blocks are
// global memory of the system. CF_DIB is the system's own packed DIB format, so blocks travel
// as they are, in every format number; the system converts a CF_BITMAP or CF_DIBV5 of another
// program to CF_DIB when that is asked for.

#include <cstdint>
#include <map>

#include "platform/clipboard/clipboard.h"

class TSystemClipboard : public TClipboard {
 public:
  // The clipboard is opened for owner, a window of the program: opened for none, the system
  // gives the data no owner and refuses to take it (SetClipboardData fails). Without an owner
  // given, a hidden message-only window of its own stands in.
  explicit TSystemClipboard(void* owner = nullptr);
  ~TSystemClipboard() override;
  TSystemClipboard(const TSystemClipboard&) = delete;
  TSystemClipboard& operator=(const TSystemClipboard&) = delete;

  // The window the clipboard is opened for.
  void* Owner() const { return owner_; }

 protected:
  // Raises "Cannot open clipboard" when another program holds it.
  void DoOpen() override;
  // Blocks handed out by GetAsHandle live until the last Close.
  void DoClose() override;
  void DoClear() override;
  bool DoHasFormat(std::uint16_t format) override;
  TGlobalMemory* DoGetData(std::uint16_t format) override;
  void DoSetData(std::uint16_t format, TGlobalMemory data) override;

 private:
  std::map<std::uint16_t, TGlobalMemory> blocks_;
  void* owner_ = nullptr;      // an HWND
  void* ownWindow_ = nullptr;  // the message-only window made for it, if any
};
