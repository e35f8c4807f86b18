/*
 * Checks how StepView changes a ViewState for one key: the offsets stay within limits that depend
 * on the zoom, and the returned effect says what happened. At builds the starting state, a table
 * drives one parameterised test for the scrolling keys, and two separate tests cover zoom and
 * reverse.
 */
#include <gtest/gtest.h>

#include "texeditor/app/view_state.h"
#include "texeditor/screen/key_codes.h"

namespace texfab {
namespace {

ViewState At(bool zoom, int x, int y) {
  ViewState view;
  view.zoom = zoom;
  // The offsets go in after ResetView, so that the reset cannot discard them.
  ResetView(view);
  view.xOffset = static_cast<std::uint8_t>(x);
  view.yOffset = static_cast<std::uint8_t>(y);
  return view;
}

struct StepCase {
  const char* what;
  bool zoom;
  int x, y;
  int key;
  int wantX, wantY;
  ViewKeyEffect effect;
};

class ViewSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(ViewSteps, MoveWithinTheLimits) {
  const StepCase& c = GetParam();
  ViewState view = At(c.zoom, c.x, c.y);
  EXPECT_EQ(StepView(view, c.key), c.effect);
  EXPECT_EQ(view.xOffset, c.wantX);
  EXPECT_EQ(view.yOffset, c.wantY);
}

// A plain key moves by 1 and a shifted one by 8, cut off at the limits: 20 - 8 gives 12, 5 - 8
// gives 0, and 52 + 8 gives 56. Home, End and PgDn act on both axes, so y may still move when x
// cannot, as with PgDn from (0, 10) to (0, 11).
INSTANTIATE_TEST_SUITE_P(
    Keys, ViewSteps,
    ::testing::Values(
        StepCase{"shift-up-from-5", false, 0, 5, keys::kShiftUp, 0, 0, ViewKeyEffect::kMoved},
        StepCase{"shift-up-from-20", false, 0, 20, keys::kShiftUp, 0, 12, ViewKeyEffect::kMoved},
        StepCase{"shift-down-near-limit", false, 0, 52, keys::kShiftDown, 0, 56, ViewKeyEffect::kMoved},
        StepCase{"down-at-limit", false, 0, 56, keys::kDown, 0, 56, ViewKeyEffect::kUnchanged},
        StepCase{"up-at-top", false, 0, 0, keys::kUp, 0, 0, ViewKeyEffect::kUnchanged},
        StepCase{"left-unzoomed", false, 0, 10, keys::kLeft, 0, 10, ViewKeyEffect::kUnchanged},
        StepCase{"right-unzoomed", false, 0, 10, keys::kRight, 0, 10, ViewKeyEffect::kUnchanged},
        StepCase{"pgdn-unzoomed-moves-y", false, 0, 10, keys::kPgDn, 0, 11, ViewKeyEffect::kMoved},
        StepCase{"right-zoomed", true, 127, 0, keys::kRight, 128, 0, ViewKeyEffect::kMoved},
        StepCase{"right-at-zoomed-limit", true, 128, 0, keys::kRight, 128, 0,
                 ViewKeyEffect::kUnchanged},
        StepCase{"shift-pgdn-zoomed", true, 125, 150, keys::kShiftPgDn, 128, 156,
                 ViewKeyEffect::kMoved},
        StepCase{"home-corner", true, 0, 0, keys::kHome, 0, 0, ViewKeyEffect::kUnchanged},
        StepCase{"shift-home", true, 20, 3, keys::kShiftHome, 12, 0, ViewKeyEffect::kMoved},
        StepCase{"end-zoomed", true, 1, 1, keys::kEnd, 0, 2, ViewKeyEffect::kMoved},
        StepCase{"not-a-view-key", false, 0, 5, 'Q', 0, 5, ViewKeyEffect::kNotAViewKey}),
    [](const ::testing::TestParamInfo<StepCase>& param) {
      std::string name = param.param.what;
      // GoogleTest names may hold only letters, digits and underscores.
      for (char& c : name) if (c == '-') c = '_';
      return name;
    });

TEST(ViewZoom, KeepsTheZoomedColumnWhileUnzoomed) {
  ViewState view = At(true, 100, 150);
  EXPECT_EQ(StepView(view, 'Z'), ViewKeyEffect::kZoomToggled);
  EXPECT_FALSE(view.zoom);
  EXPECT_EQ(view.xOffset, 0);
  EXPECT_EQ(view.yOffset, 56);  // reduced to the unzoomed limit
  EXPECT_EQ(view.xLimit, 0);
  EXPECT_EQ(view.yLimit, 56);

  StepView(view, keys::kUp);  // scrolling unzoomed keeps the saved column
  StepView(view, 'Z');
  EXPECT_TRUE(view.zoom);
  EXPECT_EQ(view.xOffset, 100);
  // The row is not remembered as the column is: 150 became 56 on leaving the zoom, Up made it 55,
  // and 55 stays.
  EXPECT_EQ(view.yOffset, 55);
  EXPECT_EQ(view.xLimit, 128);
  EXPECT_EQ(view.yLimit, 156);
}

TEST(ViewZoom, ReverseIsLeftToTheCaller) {
  ViewState view = At(false, 0, 7);
  EXPECT_EQ(StepView(view, 'R'), ViewKeyEffect::kReverseWanted);
  // StepView only reports the request; the flag and the offsets stay as they were, so the caller
  // has to do the flip.
  EXPECT_FALSE(view.reverse);
  EXPECT_EQ(view.yOffset, 7);
}

}  // namespace
}  // namespace texfab
