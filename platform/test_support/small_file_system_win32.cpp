// Windows has no small memory file system that a test could mount: never mounted.

#include "platform/test_support/small_file_system.h"

namespace testing_support {

SmallFileSystem::SmallFileSystem(std::int64_t) : reason_("no tmpfs to mount on Windows") {}

SmallFileSystem::~SmallFileSystem() = default;

bool SmallFileSystem::MakeReadOnly() { return false; }

std::int64_t SmallFileSystem::FreeBytes() const { return 0; }

void SmallFileSystem::FillLeaving(std::int64_t) {}

}  // namespace testing_support
