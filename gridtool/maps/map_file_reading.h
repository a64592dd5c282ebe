#pragma once
// Any BMP file read as the grid job reads a base map: a map whose rows lack their 4-byte
// alignment, which the reader refuses as it stands, is read as the row repair makes it, in
// memory. The file is left as it is.

#include <string>

class TBigBitmap;

// Loads the file into bitmap; true when its rows were repaired in memory on the way (see
// RowRepairApplies). Raises what loading or the repair raises; a repair that cannot make the
// rows whole raises the stream's read error, as it does for the grid job.
bool LoadMapFile(const std::string& path, TBigBitmap& bitmap);
