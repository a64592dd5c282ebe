#pragma once
// TManagerLock: the one lock of a pooled manager's state (ManagerLock). It is constant-
// initialised and needs no destructor, so the program's manager can lock before the first
// constructor and after the last destructor, and it never allocates. On Windows it is a
// critical section, set up by its first use; elsewhere a std::mutex.

#if !defined(_WIN32)
#include <mutex>
#endif

class TManagerLock {
 public:
  constexpr TManagerLock() = default;
  TManagerLock(const TManagerLock&) = delete;
  TManagerLock& operator=(const TManagerLock&) = delete;

  void Enter();
  void Leave();
  // Enters only if nobody holds the lock.
  bool TryEnter();

 private:
#if defined(_WIN32)
  // An INIT_ONCE and a CRITICAL_SECTION (manager_lock_win32.cpp checks that they fit).
  alignas(8) unsigned char once_[8] = {};
  alignas(8) unsigned char section_[40] = {};
#else
  std::mutex mutex_;
#endif
};
