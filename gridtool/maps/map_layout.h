#pragma once
// The UOAM map bitmap: 14-byte file header, 40-byte info header, palette, then
// one byte per pixel in rows padded to a multiple of 4 bytes. These operations
// check a base map's row layout and repair rows stored without padding; they also
// name a map's bad-data copy and a target's backup (gridtool/job/target_saving.h
// makes the backups).

#include <cstdint>
#include <string>

class TMemoryStream;

// Padded row size R(w): w rounded up to a multiple of 4 (w > 0).
std::int64_t PaddedRowSize(std::int32_t width);
// Padding bytes after each row: 0 to 3.
std::int32_t RowPadding(std::int32_t width);

// The extension is the part of the file name from its last "." after the last separator.
std::string BadDataFileName(const std::string& path);  // extension replaced by "_BAD_DATA.BMP"
std::string BackupFileName(const std::string& path);   // extension replaced by ".OLD"

// True when the file's pixel bytes (its size less bfOffBits) differ from R(biWidth) x biHeight,
// or when the sizes are outside the layout (width or height 0 or less, a file over 4 GiB).
// Raises the stream's open or read error for a missing or short file.
bool IsIllegalFormat(const std::string& path);

// True when the row repair applies to the file as it applies to a base map: an uncompressed
// 8-bit bitmap with a positive width and height in the illegal format. False for every other
// file (another kind of bitmap, rows stored top-down, fewer bytes than a bitmap's headers).
// Raises the stream's open error for a file that cannot be opened.
bool RowRepairApplies(const std::string& path);

// Keeps the file under its bad-data name and writes a copy with padded rows under its own name.
// The file is checked first: when it cannot be repaired (not an uncompressed 8-bit bitmap, sizes
// outside the layout, fewer pixel bytes than its rows need) nothing is moved or written. The copy
// is written whole beside the map and flushed; only then does the bad file get its bad-data name
// as well (a hard link, or a copy where the file system has none) and the repaired copy replace it
// under its own name. A failure (a full disk, a read-only folder) or a death at any moment leaves
// the map's bytes under its own name or under both, never under none, and no temporary file.
void FixIllegalFormat(const std::string& path);

// Raises the error FixIllegalFormat meets when the file's bad-data name is taken by a folder,
// which the repair cannot replace; what a run that repairs nothing on disk checks instead.
void CheckBadDataName(const std::string& path);

// The repaired map that FixIllegalFormat would write, built in buffer only (left at position 0,
// ready to load): the file is read and nothing on disk changes. How a viewer or a run that
// writes elsewhere reads a map whose rows the job would repair first. The same checks and
// errors as FixIllegalFormat.
class TMemoryStream;
void BuildRepairedImage(const std::string& path, TMemoryStream& buffer);
