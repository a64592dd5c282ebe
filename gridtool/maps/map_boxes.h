#pragma once
// The twelve map tick boxes (group x scale) as the availability and makable
// logic sees them: enabled is set by the availability check, ticked by the user.
// Disabling a box never changes its tick.

#include <array>
#include <string>

#include "gridtool/maps/map_catalogue.h"

class TMapBoxes {
 public:
  virtual ~TMapBoxes() = default;
  virtual bool IsEnabled(TFacet facet, TMapScale scale) const = 0;
  virtual void SetEnabled(TFacet facet, TMapScale scale, bool enabled) = 0;
  virtual bool IsTicked(TFacet facet, TMapScale scale) const = 0;
};

// Plain in-memory boxes, for the command line and for tests.
class TMapBoxArray : public TMapBoxes {
 public:
  bool IsEnabled(TFacet facet, TMapScale scale) const override { return boxes_[facet][scale].enabled; }
  void SetEnabled(TFacet facet, TMapScale scale, bool enabled) override { boxes_[facet][scale].enabled = enabled; }
  bool IsTicked(TFacet facet, TMapScale scale) const override { return boxes_[facet][scale].ticked; }
  void SetTicked(TFacet facet, TMapScale scale, bool ticked) { boxes_[facet][scale].ticked = ticked; }

 private:
  struct Box {
    bool enabled = false;
    bool ticked = false;
  };
  std::array<std::array<Box, kMapScaleCount>, kFacetCount> boxes_{};
};

// Enables each box whose base map of the given base type exists as a file in the folder.
void CheckBaseMaps(const std::string& mapFolder, TMapType baseType, TMapBoxes& boxes);
// True as soon as one box is both enabled and ticked.
bool CheckMakable(const TMapBoxes& boxes);
