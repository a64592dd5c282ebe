// TBigBitmap::Equals: the comparison of two pictures by what SaveToStream would write for
// them (header, colour table, rows with their padding), made on the bands themselves, so
// that comparing two maps takes no memory beyond them.

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "bigbitmap/big_bitmap.h"

namespace {

// The colour-table entries that SaveToStream writes.
int SavedColorCount(const TBitmap& band) { return std::min(band.ColorCount(), 256); }

}  // namespace

bool TBigBitmap::Equals(const TGraphic* graphic) const {
  if (graphic == nullptr || typeid(*graphic) != typeid(*this)) return false;
  const auto& other = static_cast<const TBigBitmap&>(*graphic);
  // Without bands (an empty bitmap, or one between FreeBitmaps and its next size) there is no
  // picture: equal only to another without one.
  if (bands_.empty() || other.bands_.empty()) return bands_.empty() && other.bands_.empty();
  if (width_ != other.width_ || height_ != other.height_ || pixelFormat_ != other.pixelFormat_) return false;

  const TBitmap& mine = *bands_[0];
  const TBitmap& theirs = *other.bands_[0];
  const int colors = SavedColorCount(mine);
  if (colors != SavedColorCount(theirs) ||
      !std::equal(mine.ColorTable(), mine.ColorTable() + colors, theirs.ColorTable()))
    return false;
  // Equal sizes and formats give equal band geometry.
  for (std::size_t i = 0; i < bands_.size(); ++i)
    if (std::memcmp(bands_[i]->Bits(), other.bands_[i]->Bits(), static_cast<std::size_t>(bands_[i]->ImageSize())) != 0)
      return false;
  return true;
}
