#include "platform/win32/dropped_files.h"

#include "platform/os/wide_text.h"

std::vector<std::string> TakeDroppedFiles(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The length without its terminating zero; a long path is asked for whole.
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring name(length + 1, L'\0');
    const UINT copied = DragQueryFileW(drop, i, name.data(), length + 1);
    name.resize(copied);
    paths.push_back(Utf8Text(name));
  }
  DragFinish(drop);
  return paths;
}
