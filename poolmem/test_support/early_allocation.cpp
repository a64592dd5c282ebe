#include "poolmem/test_support/early_allocation.h"

namespace {

// The earliest C++ initialiser there is: first of its shared library (on Linux), or first of
// the program that links it in (on Windows, where the programs are one executable).
struct TEarlyBlock {
  int* block = new int(42);
};
[[gnu::init_priority(101)]] TEarlyBlock earlyBlock;

}  // namespace

int* TakeEarlyBlock() {
  int* block = earlyBlock.block;
  earlyBlock.block = nullptr;
  return block;
}
