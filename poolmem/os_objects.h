#pragma once
// TClassUseOSMemory: base of the manager's own objects, which live in OS blocks and never
// in the allocator they implement. TPoolFailure: the manager's internal failure.

#include <cstring>
#include <new>
#include <utility>

#include "poolmem/os_memory.h"

// Raised when the OS refuses memory inside the manager; the entry points turn it into a
// null or non-zero answer, so it never leaves them. It carries nothing, so raising it
// allocates nothing through the manager.
struct TPoolFailure {};

class TClassUseOSMemory {
 public:
  // Places a T in a zero-filled OS block of its size; TPoolFailure when the OS refuses.
  template <class T, class... Args>
  static T* NewInstance(TOSMemory& os, Args&&... args) {
    static_assert(alignof(T) <= 16, "OS blocks are 16-aligned");
    void* place = OSGetMem(os, sizeof(T));
    if (!place) throw TPoolFailure{};
    std::memset(place, 0, sizeof(T));
    try {
      return ::new (place) T(std::forward<Args>(args)...);
    } catch (...) {
      OSFreeMem(os, place);
      throw;
    }
  }

  template <class T>
  static void FreeInstance(TOSMemory& os, T* instance) {
    instance->~T();
    OSFreeMem(os, instance);
  }

  // Only NewInstance creates them.
  static void* operator new(std::size_t) = delete;
  static void* operator new[](std::size_t) = delete;
};
