#include "map_layout.h"

#include <cstring>

#include "platform/atomic_file.h"
#include "platform/exceptions.h"
#include "platform/file_stream.h"
#include "platform/file_system.h"
#include "platform/memory_stream.h"

namespace {

constexpr std::int64_t kFileHeaderSize = 14;
constexpr std::int64_t kHeadersSize = 54;  // file header and info header
constexpr std::int64_t kMaxFileSize = 0xFFFFFFFF;  // bfSize is 32 bits

// The fields of the two headers that the check and the repair read.
struct MapHeaders {
  std::uint8_t bytes[kHeadersSize];
  std::uint32_t OffBits() const { return U32(10); }
  std::int32_t Width() const { return static_cast<std::int32_t>(U32(18)); }
  std::int32_t Height() const { return static_cast<std::int32_t>(U32(22)); }
  void SetFileSize(std::uint32_t size) {
    for (int i = 0; i < 4; ++i) bytes[2 + i] = static_cast<std::uint8_t>(size >> (8 * i));
  }

 private:
  std::uint32_t U32(int at) const {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
  }
};

MapHeaders ReadHeaders(TStream& stream) {
  MapHeaders headers;
  stream.ReadBuffer(headers.bytes, kHeadersSize);
  return headers;
}

// R(biWidth) x biHeight, or -1 when the sizes lie outside the layout.
std::int64_t ExpectedPixelBytes(const MapHeaders& headers) {
  if (headers.Width() <= 0 || headers.Height() <= 0) return -1;
  const std::int64_t bytes = PaddedRowSize(headers.Width()) * headers.Height();
  if (bytes + headers.OffBits() > kMaxFileSize) return -1;
  return bytes;
}

std::size_t ExtensionStart(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t separator = path.rfind(PathDelim);
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return path.size();
  return dot;
}

[[noreturn]] void RaiseRepairError(const std::string& path, const std::string& problem) {
  throw EInOutError("FixIllegalFormat: \"" + path + "\" " + problem);
}

// Refuses, before anything is moved, a file that the repair could not make whole.
MapHeaders CheckRepairable(const std::string& path) {
  TFileStream file(path, fmOpenRead | fmShareDenyWrite);
  const MapHeaders headers = ReadHeaders(file);
  if (ExpectedPixelBytes(headers) < 0) RaiseRepairError(path, "has a width or height outside the map layout");
  if (headers.OffBits() < kHeadersSize) RaiseRepairError(path, "has its pixel data inside its headers");
  const std::int64_t unpadded = std::int64_t{headers.Width()} * headers.Height();
  if (file.GetSize() < headers.OffBits() + unpadded) throw EReadError(SReadError);
  return headers;
}

// Reads the headers and palette as they stand and the rows back to back, and pads each row.
void BuildRepairedImage(const std::string& badName, TMemoryStream& buffer) {
  TFileStream bad(badName, fmOpenRead | fmShareDenyWrite);
  MapHeaders headers = ReadHeaders(bad);
  const std::int64_t expected = ExpectedPixelBytes(headers);
  if (expected < 0 || headers.OffBits() < kHeadersSize) RaiseRepairError(badName, "changed while it was repaired");
  const std::int64_t offBits = headers.OffBits();
  headers.SetFileSize(static_cast<std::uint32_t>(expected + offBits));

  buffer.SetSize(offBits + expected);  // zero-filled, so the padding bytes are 0
  std::uint8_t* out = buffer.Memory();
  bad.SetPosition(0);
  bad.ReadBuffer(out, offBits);
  std::memcpy(out, headers.bytes, kFileHeaderSize);

  const std::int32_t width = headers.Width();
  const std::int64_t rowSize = PaddedRowSize(width);
  bad.SetPosition(offBits);
  for (std::int32_t row = 0; row < headers.Height(); ++row) bad.ReadBuffer(out + offBits + row * rowSize, width);
}

}  // namespace

std::int64_t PaddedRowSize(std::int32_t width) { return (std::int64_t{width} + 3) / 4 * 4; }

std::int32_t RowPadding(std::int32_t width) { return (4 - width % 4) % 4; }

std::string BadDataFileName(const std::string& path) {
  return path.substr(0, ExtensionStart(path)) + "_BAD_DATA.BMP";
}

std::string BackupFileName(const std::string& path) { return path.substr(0, ExtensionStart(path)) + ".OLD"; }

bool IsIllegalFormat(const std::string& path) {
  TFileStream file(path, fmOpenRead | fmShareDenyWrite);
  const MapHeaders headers = ReadHeaders(file);
  const std::int64_t expected = ExpectedPixelBytes(headers);
  const std::int64_t actual = file.GetSize() - headers.OffBits();
  return expected < 0 || actual != expected;
}

void FixIllegalFormat(const std::string& path) {
  CheckRepairable(path);

  const std::string badName = BadDataFileName(path);
  if ((FileExists(badName) || DirectoryExists(badName)) && !DeleteFile(badName))
    RaiseRepairError(path, "cannot be repaired: the earlier \"" + badName + "\" cannot be deleted");
  if (!RenameFile(path, badName))
    RaiseRepairError(path, "cannot be repaired: it cannot be renamed to \"" + badName + "\"");

  TMemoryStream buffer;
  BuildRepairedImage(badName, buffer);
  SaveFileAtomically(path, [&buffer](TStream& out) { buffer.SaveToStream(out); });
}

void MakeOldBackup(const std::string& path) {
  const std::string backup = BackupFileName(path);
  if (!FileExists(backup)) RenameFile(path, backup);
}
