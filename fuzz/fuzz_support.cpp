#include "fuzz/fuzz_support.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bigbitmap/dib_utils.h"
#include "platform/os/exceptions.h"
#include "platform/streams/memory_stream.h"

namespace fs = std::filesystem;

namespace fuzz_support {

TScratchFolder& TScratchFolder::Get() {
  static TScratchFolder folder;
  return folder;
}

TScratchFolder::TScratchFolder() {
  std::error_code error;
  const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "varkel-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a scratch folder in " + base.string());
  path_ = pattern;
}

TScratchFolder::~TScratchFolder() {
  std::error_code error;
  fs::remove_all(path_, error);
}

void TScratchFolder::Clear() const {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(path_, error)) fs::remove_all(entry.path(), error);
}

std::vector<std::string> TScratchFolder::Names() const {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(path_, error)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) Fail("cannot write " + path);
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool HasTemporaryFile(const std::vector<std::string>& names) {
  return std::any_of(names.begin(), names.end(), [](const std::string& name) {
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
  });
}

TDeclaredImage DeclaredImage(const std::uint8_t* data, std::size_t size) {
  TMemoryStream stream;
  stream.WriteBuffer(data, static_cast<std::int64_t>(size));
  stream.SetPosition(0);
  TSepDIB dib;
  try {
    LoadDIBFromStream(dib, stream);
  } catch (const Exception&) {
    return {};
  }
  const TBitmapInfoHeader& h = dib.Header;
  const int bits = h.biBitCount == 16 || h.biBitCount == 32 ? 24 : h.biBitCount;
  const std::int64_t width = std::max<std::int64_t>(h.biWidth, 0);
  const std::int64_t height = std::llabs(std::int64_t{h.biHeight});
  const std::int64_t rowBytes = DIBRowBytes(width, bits);  // below 2^34
  // Both sizes saturate rather than overflow: an absurd announcement is simply very large.
  const std::int64_t bytes = height != 0 && rowBytes > INT64_MAX / height ? INT64_MAX : rowBytes * height;
  return {width * height, bytes, h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4};
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzz_support
