#include "halfmap/make_half_map.h"

#include <algorithm>
#include <memory>
#include <new>

#include "halfmap/force_break.h"
#include "halfmap/half_map_geometry.h"
#include "halfmap/half_map_names.h"
#include "halfmap/map_header.h"
#include "platform/os/file_kind.h"
#include "platform/os/file_system.h"
#include "platform/streams/file_stream.h"
#include "platform/streams/replacement_file.h"

namespace {

using TRowBuffer = std::unique_ptr<std::uint8_t[]>;

std::unique_ptr<TFileStream> OpenFile(const std::string& name, std::uint16_t mode) {
  try {
    return std::make_unique<TFileStream>(name, mode);
  } catch (const EFileStreamError& e) {
    throw EForceBreak(kFileOpenError, e.what());
  }
}

// The detail of a failed transfer: the system's reason, or for a read the file's early end.
std::string TransferDetail(const char* verb, TFileStream& file) {
  const std::string head = std::string("Cannot ") + verb + " \"" + file.FileName() + "\". ";
  if (file.LastError() != 0) return head + file.LastErrorText();
  return head + "The file ends after " + std::to_string(file.GetSize()) + " bytes.";
}

void ReadExactly(TFileStream& in, void* buffer, std::int64_t count) {
  if (in.Read(buffer, count) != count) throw EForceBreak(kReadFileError, TransferDetail("read", in));
}

void WriteExactly(TFileStream& out, const void* buffer, std::int64_t count) {
  if (out.Write(buffer, count) != count) throw EForceBreak(kWriteFileError, TransferDetail("write", out));
}

std::unique_ptr<TReplacementFile> CreateReplacement(const std::string& target) {
  try {
    return std::make_unique<TReplacementFile>(target);
  } catch (const EFileStreamError& e) {
    throw EForceBreak(kFileOpenError, e.what());
  }
}

// A zero-filled buffer, so that the padding after a target row's pixels stays zero.
TRowBuffer TakeRowBuffer(std::int64_t size) {
  auto* bytes = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]();
  if (bytes == nullptr) throw EForceBreak(kOutOfMemoryText, "A row buffer of " + std::to_string(size) + " bytes.");
  return TRowBuffer(bytes);
}

// The limits' texts name no file: the source's name becomes their detail.
THalfMapGeometry CheckedGeometry(const TMapHeader& header, TFileStream& in) {
  try {
    return HalfMapGeometry(header, in.GetSize());
  } catch (const EForceBreak& e) {
    if (!e.Detail().empty()) throw;
    throw EForceBreak(e.Message(), "\"" + in.FileName() + "\"");
  }
}

// A source that is no BMP file at all keeps the text of the failure it met, and its detail
// says what the file is instead of what its bytes made of a bitmap's headers.
EForceBreak NamingWhatTheFileIs(const EForceBreak& failure, const std::string& source) {
  const std::string words = NotBmpFileWords(source);
  if (words.empty()) return failure;
  return EForceBreak(failure.Message(), "\"" + source + "\" " + words);
}

// Keeps pixels 0, 2, 4, ... of a source row.
void HalveRow(const std::uint8_t* source, std::uint8_t* target, std::int32_t width2) {
  for (std::int32_t i = 0; i < width2; ++i) target[i] = source[2 * i];
}

// Streams the source rows from just after its headers into out: odd rows are kept and
// halved, even rows are skipped by moving the file position.
void WriteRows(TFileStream& in, TFileStream& out, const THalfMapGeometry& g, TProgressSink& progress,
               const TBreakCheck& checkBreak) {
  // The width is a count read from the file: the first kept row must really be there
  // before a buffer of its size is taken.
  if (in.GetPosition() + g.sourceStride + g.width > in.GetSize())
    throw EForceBreak(kReadFileError, TransferDetail("read", in));
  const TRowBuffer sourceRow = TakeRowBuffer(g.width);
  const TRowBuffer targetRow = TakeRowBuffer(g.rowSize2);
  for (std::int32_t r = 0; r < g.height; ++r) {
    checkBreak();
    // r / 2 target rows are done; the last row of an odd height adds none, so the position
    // stays at the top of the range rather than one past it.
    progress.SetPosition(std::min(r / 2, g.height2 - 1));
    if (r % 2 == 0) {
      in.Seek(g.sourceStride, TSeekOrigin::soCurrent);  // past the end is no failure until a read
      continue;
    }
    ReadExactly(in, sourceRow.get(), g.width);
    HalveRow(sourceRow.get(), targetRow.get(), g.width2);
    WriteExactly(out, targetRow.get(), g.rowSize2);
    if (g.sourceStride > g.width) in.Seek(g.sourceStride - g.width, TSeekOrigin::soCurrent);
  }
}

}  // namespace

void MakeHalfMap(const std::string& folder, const std::string& letters, TProgressSink& progress,
                 const TBreakCheck& checkBreak) {
  MakeHalfMap(folder, letters, progress, checkBreak, nullptr);
}

void MakeHalfMap(const std::string& folder, const std::string& letters, TProgressSink& progress,
                 const TBreakCheck& checkBreak, THalfMapListener* listener) {
  const std::string target = HalfMapTargetName(folder, letters);
  std::unique_ptr<TFileStream> in = OpenFile(HalfMapSourceName(folder, letters), fmOpenRead | fmShareDenyWrite);
  checkBreak();
  TMapHeader header;
  THalfMapGeometry geometry;
  try {
    ReadExactly(*in, header.bytes.data(), kMapHeaderSize);
    geometry = CheckedGeometry(header, *in);
  } catch (const EForceBreak& failure) {
    throw NamingWhatTheFileIs(failure, in->FileName());
  }

  // The new map goes to a file of this run alone beside the target; nothing of it stays unless
  // it replaces the target whole.
  const std::unique_ptr<TReplacementFile> out = CreateReplacement(target);
  WriteExactly(out->Stream(), HalfMapHeader(header, geometry).bytes.data(), kMapHeaderSize);
  progress.SetRange(0, geometry.height2 - 1);
  WriteRows(*in, out->Stream(), geometry, progress, checkBreak);
  try {
    out->Flush();
  } catch (const EWriteError& e) {
    throw EForceBreak(kWriteFileError, e.what());
  }
  in.reset();
  const bool replaced = FileExists(target);
  try {
    out->Commit();
  } catch (const EStreamError& e) {
    throw EForceBreak(kRenameFileError, e.what());
  }
  if (listener) listener->HalfMapWritten(target, replaced);
}
