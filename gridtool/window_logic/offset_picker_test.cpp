#include "gridtool/window_logic/offset_picker.h"

#include <gtest/gtest.h>

namespace {

using Step = void (TOffsetPicker::*)();

struct StepCase {
  const char* name;
  std::int32_t startY, startX;
  std::vector<Step> steps;
  std::vector<std::int32_t> yAfterEachStep;  // empty: not checked
  std::int32_t y, x;
  const char* text;
};

}  // namespace

TEST(OffsetPicker, StepsClampAndMoveThePreview) {
  const TPoint base{112, 108};
  const StepCase cases[] = {
      {"opened at 0, 0", 0, 0, {}, {}, 0, 0, "北0 / 西0"},
      {"south five times stops at 4",
       0,
       0,
       {&TOffsetPicker::South, &TOffsetPicker::South, &TOffsetPicker::South, &TOffsetPicker::South,
        &TOffsetPicker::South},
       {1, 2, 3, 4, 4},
       4,
       0,
       "南4 / 西0"},
      {"north four times stops at -3",
       0,
       0,
       {&TOffsetPicker::North, &TOffsetPicker::North, &TOffsetPicker::North, &TOffsetPicker::North},
       {-1, -2, -3, -3},
       -3,
       0,
       "北3 / 西0"},
      {"east twice and north once",
       0,
       0,
       {&TOffsetPicker::East, &TOffsetPicker::East, &TOffsetPicker::North},
       {},
       -1,
       2,
       "北1 / 東2"},
      {"west past the limit", 0, -2, {&TOffsetPicker::West, &TOffsetPicker::West}, {}, 0, -3, "北0 / 西3"},
      {"clear returns to 0, 0", 3, -2, {&TOffsetPicker::Clear}, {}, 0, 0, "北0 / 西0"},
      {"values outside the range are clamped", -5, 9, {}, {}, -3, 4, "北3 / 東4"},
      {"a step from a clamped value", 9, -9, {&TOffsetPicker::North, &TOffsetPicker::East}, {}, 3, -2, "南3 / 西2"},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    TOffsetPicker picker(base);
    picker.SetDelta(TOffsetPicker::TField::DeltaY, c.startY);
    picker.SetDelta(TOffsetPicker::TField::DeltaX, c.startX);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      (picker.*c.steps[i])();
      if (!c.yAfterEachStep.empty()) {
        EXPECT_EQ(picker.DeltaY(), c.yAfterEachStep[i]) << "after step " << i + 1;
      }
    }
    EXPECT_EQ(picker.DeltaY(), c.y);
    EXPECT_EQ(picker.DeltaX(), c.x);
    EXPECT_EQ(picker.Text(), c.text);
    EXPECT_EQ(picker.MovingTopLeft(), (TPoint{base.X + 6 * c.x, base.Y + 6 * c.y}));
  }
}

TEST(OffsetPicker, EachFieldKeepsItsOwnValue) {
  TOffsetPicker picker(TPoint{0, 0});
  picker.SetDelta(TOffsetPicker::TField::DeltaX, 4);
  picker.SetDelta(TOffsetPicker::TField::DeltaY, -3);
  EXPECT_EQ(picker.DeltaX(), 4);
  EXPECT_EQ(picker.DeltaY(), -3);
  EXPECT_EQ(picker.MovingTopLeft(), (TPoint{24, -18}));
}
