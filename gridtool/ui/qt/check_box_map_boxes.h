#pragma once
// The twelve map tick boxes of the main window as the grid tool's logic sees them.

#include <QCheckBox>
#include <array>

#include "gridtool/maps/map_boxes.h"

class TCheckBoxMapBoxes : public TMapBoxes {
 public:
  using TTable = std::array<std::array<QCheckBox*, kMapScaleCount>, kFacetCount>;

  void Assign(const TTable& boxes) { boxes_ = boxes; }
  QCheckBox* Box(TFacet facet, TMapScale scale) const { return boxes_.at(facet).at(scale); }

  bool IsEnabled(TFacet facet, TMapScale scale) const override { return Box(facet, scale)->isEnabled(); }
  void SetEnabled(TFacet facet, TMapScale scale, bool enabled) override { Box(facet, scale)->setEnabled(enabled); }
  bool IsTicked(TFacet facet, TMapScale scale) const override { return Box(facet, scale)->isChecked(); }

 private:
  TTable boxes_{};
};
