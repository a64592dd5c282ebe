#include "poolmem/early_allocation.h"

namespace {
int* earlyBlock = new int(42);
}  // namespace

int* TakeEarlyBlock() {
  int* block = earlyBlock;
  earlyBlock = nullptr;
  return block;
}
