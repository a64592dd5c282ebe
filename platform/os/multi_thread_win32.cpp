// The multi-thread flag on Windows. Our own threads start through pthread_create (std::thread
// of the C++ library on winpthreads), which the build wraps (-Wl,--wrap=pthread_create): the
// flag is set there, in the starting thread, before the new thread exists. Threads that others
// start in the process (the system's thread pool, hooks) set it as they attach, from a TLS
// callback; they never run our allocating code before that.

#include <pthread.h>

#include <atomic>

#include "platform/os/memory_manager.h"
#include "platform/os/windows_api.h"

namespace {

std::atomic<bool> secondThread{false};

void NTAPI OnThreadEvent(PVOID, DWORD reason, PVOID) {
  if (reason == DLL_THREAD_ATTACH) secondThread.store(true);
}

}  // namespace

// In the list of TLS callbacks that the C run-time's start-up gives the loader.
extern "C" [[gnu::section(".CRT$XLV"), gnu::used]] const PIMAGE_TLS_CALLBACK varkelThreadAttachCallback = OnThreadEvent;

extern "C" int __real_pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                                     void* argument);

extern "C" int __wrap_pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                                     void* argument) {
  secondThread.store(true);
  return __real_pthread_create(thread, attributes, start, argument);
}

bool IsMultiThread() { return secondThread.load(std::memory_order_relaxed); }
