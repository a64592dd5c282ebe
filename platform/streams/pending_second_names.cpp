#include "platform/streams/pending_second_names.h"

#include <algorithm>
#include <mutex>

#include "platform/os/file_system.h"
#include "platform/streams/file_steps.h"

namespace {

std::mutex pendingLock;
std::vector<TPendingSecondNames*> pending;  // the latest last

}  // namespace

TPendingSecondNames::TPendingSecondNames(std::string file) : file_(std::move(file)) {
  const std::lock_guard<std::mutex> guard(pendingLock);
  pending.push_back(this);
}

TPendingSecondNames::~TPendingSecondNames() {
  {
    const std::lock_guard<std::mutex> guard(pendingLock);
    pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
  }
  Undo();
}

void TPendingSecondNames::Made(const std::string& file, const std::string& secondName) {
  const std::lock_guard<std::mutex> guard(pendingLock);
  for (auto p = pending.rbegin(); p != pending.rend(); ++p) {
    if ((*p)->file_ == file) {
      (*p)->names_.push_back(secondName);
      return;
    }
  }
}

bool TPendingSecondNames::Pending(const std::string& file) {
  const std::lock_guard<std::mutex> guard(pendingLock);
  return std::any_of(pending.begin(), pending.end(), [&](const TPendingSecondNames* p) { return p->file_ == file; });
}

void TPendingSecondNames::Keep() { names_.clear(); }

std::string TPendingSecondNames::Undo() {
  std::string note;
  for (const std::string& name : names_) {
    FileStep("remove second name");
    if (DeleteFile(name)) {
      note += " \"" + name + "\", made for it, was removed again.";
    } else {
      note += " \"" + name + "\", made for it, could not be removed again.";
    }
  }
  names_.clear();
  return note;
}
