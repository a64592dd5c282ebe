#pragma once
// Helpers shared by the fuzz targets: a scratch folder per process, whole-file byte I/O,
// the image size an input declares, and a check that stops the run on a broken invariant.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_support {

using Bytes = std::vector<std::uint8_t>;

// One folder for the whole process, on a memory file system when there is one (so that
// the flushes of the atomic saves cost nothing), removed when the process ends.
class TScratchFolder {
 public:
  static TScratchFolder& Get();
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Removes every entry, so that each input starts from an empty folder.
  void Clear() const;
  std::vector<std::string> Names() const;  // sorted

 private:
  TScratchFolder();
  ~TScratchFolder();
  std::string path_;
};

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size);
Bytes ReadFile(const std::string& path);                       // empty when the file cannot be read
bool HasTemporaryFile(const std::vector<std::string>& names);  // a name ending in ".tmp"

// Pixel count and decoded pixel bytes (the rows after the 16/32 to 24-bit and run-length
// conversions) that a BMP file image announces in its headers; both -1 when the headers
// cannot be read. Only run-length files can announce more than their bytes hold.
struct TDeclaredImage {
  std::int64_t pixels = -1;
  std::int64_t bytes = -1;
  bool runLength = false;
};
TDeclaredImage DeclaredImage(const std::uint8_t* data, std::size_t size);

// Reports the broken invariant and aborts, which libFuzzer records as a crash.
[[noreturn]] void Fail(const std::string& what);
inline void Check(bool condition, const char* what) {
  if (!condition) Fail(what);
}

}  // namespace fuzz_support
