#pragma once
// TSystemClipboard on Windows: the system clipboard itself (OpenClipboard), whose blocks are
// global memory of the system. CF_DIB is the system's own packed DIB format, so blocks travel
// as they are, in every format number; the system converts a CF_BITMAP or CF_DIBV5 of another
// program to CF_DIB when that is asked for.

#include <cstdint>
#include <map>

#include "platform/clipboard/clipboard.h"

class TSystemClipboard : public TClipboard {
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
};
