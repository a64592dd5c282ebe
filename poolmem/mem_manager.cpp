#include "poolmem/mem_manager.h"

TMemManager* TMemManager::Create(TOSMemory& os) {
  TMemManager* manager = NewInstance<TMemManager>(os, os);
  try {
    for (std::size_t i = 0; i < kPoolCount; ++i) {
      manager->Pools[i] = TFixedSizePool::Create(os, static_cast<std::uint32_t>((i + 1) * kSizeClassStep));
    }
  } catch (const TPoolFailure&) {
    Destroy(manager);
    throw;
  }
  return manager;
}

void TMemManager::Destroy(TMemManager* manager) {
  for (TFixedSizePool* pool : manager->Pools) {
    if (pool) TFixedSizePool::Destroy(pool);
  }
  FreeInstance(*manager->OS, manager);
}

void* TMemManager::GetLargeBlock(std::size_t size, std::size_t& outstandingBytes) {
  if (size > kMaxRequestBytes) throw TPoolFailure{};
  const std::size_t sizeClass = SizeClassOf(size);
  void* user = OSGetMem(*OS, sizeClass);
  if (!user) throw TPoolFailure{};
  outstandingBytes += sizeClass;
  return user;
}

void TMemManager::FreeLargeBlock(void* p) {
  if (!OSFreeMem(*OS, p)) throw TPoolFailure{};
}
