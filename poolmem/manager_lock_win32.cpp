// The manager's lock on Windows: a critical section. Its set-up runs once, by the first Enter
// (InitOnceExecuteOnce, safe should two threads come at once); without debug information, so
// that setting it up takes no memory from the process heap. It is never deleted: the program's
// manager serves until the process ends.

#include "platform/os/windows_api.h"
#include "poolmem/manager_lock.h"

namespace {

static_assert(sizeof(INIT_ONCE) <= 8 && alignof(INIT_ONCE) <= 8);
static_assert(sizeof(CRITICAL_SECTION) <= 40 && alignof(CRITICAL_SECTION) <= 8);

BOOL CALLBACK SetUpSection(PINIT_ONCE, PVOID section, PVOID*) {
  return InitializeCriticalSectionEx(static_cast<CRITICAL_SECTION*>(section), 0, CRITICAL_SECTION_NO_DEBUG_INFO);
}

}  // namespace

// INIT_ONCE_STATIC_INIT is all zero bits, as once_ starts.

void TManagerLock::Enter() {
  InitOnceExecuteOnce(reinterpret_cast<INIT_ONCE*>(once_), SetUpSection, section_, nullptr);
  EnterCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(section_));
}

void TManagerLock::Leave() { LeaveCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(section_)); }

bool TManagerLock::TryEnter() {
  InitOnceExecuteOnce(reinterpret_cast<INIT_ONCE*>(once_), SetUpSection, section_, nullptr);
  return TryEnterCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(section_)) != 0;
}
