// Faulty folders on Windows: none of the faults can be made here (no tmpfs to mount or fill,
// no file size limit, and folder modes that bind nobody), so every test that asks for one
// skips with the reason.

#include "platform/test_support/faulty_folder.h"

namespace testing_support {

FaultyFolder::FaultyFolder(FolderFault fault) : fault_(fault), plain_(std::make_unique<TempFolder>()) {
  skipReason_ = std::string(FolderFaultName(fault)) + " cannot be made on Windows (it needs Linux)";
}

FaultyFolder::~FaultyFolder() = default;

const std::string& FaultyFolder::Path() const { return plain_->Path(); }

void FaultyFolder::Break(std::int64_t) { broken_ = true; }

void FaultyFolder::Mend() { broken_ = false; }

std::vector<std::string> FaultyFolder::Names() const { return ListFolder(Path()); }

std::string FaultyFolder::ExpectedReason() const { return {}; }

}  // namespace testing_support
