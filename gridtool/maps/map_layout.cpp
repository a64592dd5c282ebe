#include "gridtool/maps/map_layout.h"

#include <cstring>
#include <string>

#include "platform/os/exceptions.h"
#include "platform/os/file_kind.h"
#include "platform/os/file_system.h"
#include "platform/streams/atomic_file.h"
#include "platform/streams/file_stream.h"
#include "platform/streams/memory_stream.h"
#include "platform/streams/replacement_file.h"

namespace {

constexpr std::int64_t kFileHeaderSize = 14;
constexpr std::int64_t kHeadersSize = 54;          // file header and info header
constexpr std::int64_t kMaxFileSize = 0xFFFFFFFF;  // bfSize is 32 bits

// The fields of the two headers that the check and the repair read.
struct MapHeaders {
  std::uint8_t bytes[kHeadersSize];
  bool IsBitmap() const { return bytes[0] == 'B' && bytes[1] == 'M'; }
  std::uint32_t OffBits() const { return U32(10); }
  std::uint32_t InfoSize() const { return U32(14); }
  std::int32_t Width() const { return static_cast<std::int32_t>(U32(18)); }
  std::int32_t Height() const { return static_cast<std::int32_t>(U32(22)); }
  std::uint16_t BitCount() const { return static_cast<std::uint16_t>(bytes[28] | bytes[29] << 8); }
  std::uint32_t Compression() const { return U32(30); }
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
  // Any separator of the platform ends the folder part ('/' as well as '\\' on Windows).
  std::size_t separator = path.size();
  while (separator > 0 && !IsPathDelimiter(path[separator - 1]) && !IsDriveDelimiter(path[separator - 1])) --separator;
  if (dot == std::string::npos || dot < separator) return path.size();
  return dot;
}

[[noreturn]] void RaiseRepairError(const std::string& path, const std::string& problem) {
  throw EInOutError("FixIllegalFormat: \"" + path + "\" " + problem);
}

// Padding rows of one byte per pixel is a repair only for an uncompressed 8-bit bitmap with an
// info header; any other file would come out as one that the loader refuses.
void CheckIsEightBitMap(const std::string& path, const MapHeaders& headers) {
  // A file that is no bitmap at all is named for what it is, not by the numbers its bytes
  // make in a bitmap's fields.
  if (!headers.IsBitmap()) {
    const std::string words = NotBmpFileWords(path);
    RaiseRepairError(path,
                     "is not an uncompressed 8-bit map bitmap: it " + (words.empty() ? "is not a BMP file" : words));
  }
  if (headers.InfoSize() < 40 || headers.BitCount() != 8 || headers.Compression() != 0)
    RaiseRepairError(path, "is not an uncompressed 8-bit map bitmap (" + std::to_string(headers.BitCount()) +
                               " bits per pixel, compression " + std::to_string(headers.Compression()) + ")");
}

}  // namespace

// Reads the headers and palette as they stand and the rows back to back, and pads each row.
// A file that the repair could not make whole is refused before the buffer is sized.
void BuildRepairedImage(const std::string& path, TMemoryStream& buffer) {
  TFileStream file(path, fmOpenRead | fmShareDenyWrite);
  MapHeaders headers = ReadHeaders(file);
  CheckIsEightBitMap(path, headers);
  const std::int64_t expected = ExpectedPixelBytes(headers);
  if (expected < 0) RaiseRepairError(path, "has a width or height outside the map layout");
  if (headers.OffBits() < kHeadersSize) RaiseRepairError(path, "has its pixel data inside its headers");
  const std::int32_t width = headers.Width();
  const std::int64_t offBits = headers.OffBits();
  if (file.GetSize() < offBits + std::int64_t{width} * headers.Height()) throw EReadError(kReadError);
  headers.SetFileSize(static_cast<std::uint32_t>(expected + offBits));

  buffer.SetSize(offBits + expected);  // zero-filled, so the padding bytes are 0
  std::uint8_t* out = buffer.Memory();
  file.SetPosition(0);
  file.ReadBuffer(out, offBits);
  std::memcpy(out, headers.bytes, kFileHeaderSize);

  const std::int64_t rowSize = PaddedRowSize(width);
  file.SetPosition(offBits);
  for (std::int32_t row = 0; row < headers.Height(); ++row) file.ReadBuffer(out + offBits + row * rowSize, width);
  buffer.SetPosition(0);
}

std::int64_t PaddedRowSize(std::int32_t width) { return (std::int64_t{width} + 3) / 4 * 4; }

std::int32_t RowPadding(std::int32_t width) { return (4 - width % 4) % 4; }

std::string BadDataFileName(const std::string& path) { return path.substr(0, ExtensionStart(path)) + "_BAD_DATA.BMP"; }

std::string BackupFileName(const std::string& path) { return path.substr(0, ExtensionStart(path)) + ".OLD"; }

bool IsIllegalFormat(const std::string& path) {
  TFileStream file(path, fmOpenRead | fmShareDenyWrite);
  const MapHeaders headers = ReadHeaders(file);
  const std::int64_t expected = ExpectedPixelBytes(headers);
  const std::int64_t actual = file.GetSize() - headers.OffBits();
  return expected < 0 || actual != expected;
}

bool RowRepairApplies(const std::string& path) {
  TFileStream file(path, fmOpenRead | fmShareDenyWrite);
  if (file.GetSize() < kHeadersSize) return false;
  const MapHeaders headers = ReadHeaders(file);
  if (!headers.IsBitmap() || headers.InfoSize() < 40 || headers.BitCount() != 8 || headers.Compression() != 0)
    return false;
  const std::int64_t expected = ExpectedPixelBytes(headers);
  return expected >= 0 && file.GetSize() - headers.OffBits() != expected;
}

// The map stays under its own name until the repaired copy is complete beside it. Then the bad
// file takes its bad-data name as a second name (replacing an earlier bad-data file) and the
// copy is renamed over the map: neither name is ever empty, whenever the process dies.
void FixIllegalFormat(const std::string& path) {
  TMemoryStream buffer;
  BuildRepairedImage(path, buffer);

  CheckBadDataName(path);
  const std::string badName = BadDataFileName(path);
  SaveFileAtomically(
      path, [&buffer](TStream& out) { out.WriteBuffer(buffer.Memory(), buffer.GetSize()); },
      [&](TStream&) { KeepUnderSecondName(path, badName, true); });
}

void CheckBadDataName(const std::string& path) {
  const std::string badName = BadDataFileName(path);
  if (DirectoryExists(badName))
    RaiseRepairError(path, "cannot be repaired: the earlier \"" + badName + "\" cannot be deleted");
}
