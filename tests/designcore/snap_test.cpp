#include <gtest/gtest.h>

#include "designer/core/uDesignSnap.h"

namespace {

using lcl::TRect;

const TRect Client{0, 0, 400, 300};

TEST(Snap, NearestTargetWithinFivePixelsPerAxis) {
  const std::vector<TRect> Sib{{100, 100, 175, 125}};  // centre (137, 112)
  struct Case {
    const char* Name;
    TRect Moving;
    int32_t Dx, Dy;
  };
  const Case Cases[] = {
      {"left to sibling's right", {179, 40, 229, 60}, -4, 0},
      {"right to sibling's left, 5 px", {45, 40, 95, 60}, 5, 0},
      {"6 px is too far", {181, 40, 231, 60}, 0, 0},
      {"top to sibling's bottom and left to its left", {102, 127, 152, 147}, -2, -2},
      {"centre to centre", {110, 40, 160, 60}, 2, 0},
      {"parent's client edge", {3, 297, 53, 317}, -3, 3},
      {"right edge to the parent's right", {347, 150, 398, 170}, 2, 0},
  };
  for (const Case& C : Cases) {
    const TSnapResult R = SnapRect(C.Moving, Sib, Client, TSnapLines::All());
    EXPECT_EQ(R.Dx, C.Dx) << C.Name;
    EXPECT_EQ(R.Dy, C.Dy) << C.Name;
  }
}

TEST(Snap, GuidesSpanTheSnappedRectangleAndTheTarget) {
  const std::vector<TRect> Sib{{100, 100, 175, 125}, {100, 200, 175, 225}};
  // Left edge 2 px off both siblings' left edges: one guide reaching both.
  const TSnapResult R = SnapRect({102, 150, 152, 170}, Sib, Client, TSnapLines::All());
  EXPECT_EQ(R.Dx, -2);
  ASSERT_EQ(R.Guides.size(), 1u);
  EXPECT_EQ(R.Guides[0], (TSnapGuide{true, 100, 100, 225}));
  // Nothing near: no guides.
  EXPECT_TRUE(SnapRect({250, 150, 270, 170}, Sib, Client, TSnapLines::All()).Guides.empty());
}

TEST(Snap, OnlyTheGivenLinesSnap) {
  const std::vector<TRect> Sib{{100, 100, 175, 125}};
  TSnapLines RightOnly;
  RightOnly.Right = true;
  // The left edge is 2 px from the sibling's right but must not move; the
  // right edge is 3 px from the parent's edge.
  const TSnapResult R = SnapRect({177, 40, 397, 60}, Sib, Client, RightOnly);
  EXPECT_EQ(R.Dx, 3);
  EXPECT_EQ(R.Dy, 0);
  EXPECT_TRUE(SnapRect({177, 40, 390, 60}, Sib, Client, RightOnly).Guides.empty());
}

}  // namespace
