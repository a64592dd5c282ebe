#include "platform/test_support/faulty_folder.h"

namespace testing_support {

const char* FolderFaultName(FolderFault fault) {
  switch (fault) {
    case FolderFault::ReadOnlyByMode: return "ReadOnlyByMode";
    case FolderFault::ReadOnlyMount: return "ReadOnlyMount";
    case FolderFault::FullDisk: return "FullDisk";
    case FolderFault::FileSizeLimit: return "FileSizeLimit";
  }
  return "?";
}

}  // namespace testing_support
