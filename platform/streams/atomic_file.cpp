#include "platform/streams/atomic_file.h"

#include <exception>
#include <memory>

#include "platform/os/exceptions.h"
#include "platform/streams/file_stream.h"
#include "platform/streams/replacement_file.h"

namespace {

// A short write says only that it came up short; the system's reason (a full disk) is clearer.
[[noreturn]] void RaiseWithReason(const EWriteError& error, const TFileStream& stream, const std::string& target) {
  if (stream.LastError() == 0) throw error;
  throw EWriteError("Cannot write file \"" + target + "\". " + stream.LastErrorText());
}

void Write(TReplacementFile& file, const std::string& target, const std::function<void(TStream&)>& write) {
  try {
    write(file.Stream());
  } catch (const EWriteError& error) {
    RaiseWithReason(error, file.Stream(), target);
  }
}

void CopyWhole(TReplacementFile& file, const std::string& target, TFileStream& source) {
  source.SetPosition(0);
  const std::int64_t size = source.GetSize();
  if (file.Stream().CopyFromFile(source, size) != size)
    RaiseWithReason(EWriteError(kWriteError), file.Stream(), target);
}

void Flush(TReplacementFile& file, const std::string& target) {
  try {
    file.Flush();
  } catch (const EWriteError& error) {
    RaiseWithReason(error, file.Stream(), target);
  }
}

}  // namespace

void SaveFileAtomically(const std::string& target, const std::function<void(TStream&)>& write,
                        const std::function<void(TStream& written)>& beforeReplace) {
  TReplacementFile file(target);
  Write(file, target, write);
  Flush(file, target);
  if (beforeReplace) beforeReplace(file.Stream());
  file.Commit();
}

void SaveFilesAtomically(const std::vector<std::string>& targets, const std::function<void(TStream&)>& write,
                         const std::function<void(const std::string& target, TStream& written)>& beforeReplace,
                         const std::function<void(const std::string& target)>& replaced) {
  if (targets.empty()) return;
  std::vector<std::unique_ptr<TReplacementFile>> files;
  files.push_back(std::make_unique<TReplacementFile>(targets[0]));
  Write(*files[0], targets[0], write);
  files[0]->StartFlush();
  std::exception_ptr laterFailure;
  for (std::size_t i = 1; i < targets.size() && !laterFailure; ++i) {
    try {
      auto copy = std::make_unique<TReplacementFile>(targets[i]);
      CopyWhole(*copy, targets[i], files[0]->Stream());
      copy->StartFlush();
      files.push_back(std::move(copy));
    } catch (...) {
      laterFailure = std::current_exception();
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    Flush(*files[i], targets[i]);
    if (beforeReplace) beforeReplace(targets[i], files[i]->Stream());
    files[i]->Commit();
    if (replaced) replaced(targets[i]);
  }
  if (laterFailure) std::rethrow_exception(laterFailure);
}
