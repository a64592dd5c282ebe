#include "gridtool/maps/map_file_reading.h"

#include "bigbitmap/big_bitmap.h"
#include "gridtool/maps/map_layout.h"
#include "platform/streams/memory_stream.h"

bool LoadMapFile(const std::string& path, TBigBitmap& bitmap) {
  if (!RowRepairApplies(path)) {
    bitmap.LoadFromFile(path);
    return false;
  }
  TMemoryStream repaired;
  BuildRepairedImage(path, repaired);
  bitmap.LoadFromStream(repaired);
  return true;
}
