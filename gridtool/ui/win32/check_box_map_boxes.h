#pragma once
// The twelve map tick boxes of the main window as the grid tool's logic sees them.

#include <array>

#include "gridtool/maps/map_boxes.h"
#include "platform/os/windows_api.h"
#include "platform/win32/message_loop.h"

class TCheckBoxMapBoxes : public TMapBoxes {
 public:
  using TTable = std::array<std::array<HWND, kMapScaleCount>, kFacetCount>;

  void Assign(const TTable& boxes) { boxes_ = boxes; }
  HWND Box(TFacet facet, TMapScale scale) const { return boxes_.at(facet).at(scale); }

  bool IsEnabled(TFacet facet, TMapScale scale) const override { return IsWindowEnabled(Box(facet, scale)) != 0; }
  void SetEnabled(TFacet facet, TMapScale scale, bool enabled) override { EnableControl(Box(facet, scale), enabled); }
  bool IsTicked(TFacet facet, TMapScale scale) const override {
    return SendMessageW(Box(facet, scale), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }

 private:
  TTable boxes_{};
};
