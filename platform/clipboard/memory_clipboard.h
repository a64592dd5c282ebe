#pragma once
// TMemoryClipboard: a clipboard kept in the process, for tests and for programs without a
// system clipboard. It counts how often it was really opened and closed.

#include <cstdint>
#include <map>

#include "platform/clipboard/clipboard.h"

class TMemoryClipboard : public TClipboard {
 public:
  int Opens() const { return opens_; }
  int Closes() const { return closes_; }

 protected:
  void DoOpen() override { ++opens_; }
  void DoClose() override { ++closes_; }
  void DoClear() override { blocks_.clear(); }
  bool DoHasFormat(std::uint16_t format) override { return blocks_.count(format) != 0; }
  TGlobalMemory* DoGetData(std::uint16_t format) override {
    auto found = blocks_.find(format);
    return found == blocks_.end() ? nullptr : &found->second;
  }
  void DoSetData(std::uint16_t format, TGlobalMemory data) override { blocks_[format] = std::move(data); }

 private:
  std::map<std::uint16_t, TGlobalMemory> blocks_;
  int opens_ = 0;
  int closes_ = 0;
};
