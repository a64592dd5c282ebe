#include "poolmem/manager_lock.h"

void TManagerLock::Enter() { mutex_.lock(); }

void TManagerLock::Leave() { mutex_.unlock(); }

bool TManagerLock::TryEnter() { return mutex_.try_lock(); }
