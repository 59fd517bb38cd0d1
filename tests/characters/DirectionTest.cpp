/*
 * Tests the direction helpers: the step, sprite row and mirror sign of each of the eight
 * directions, and the fallback for any other value. It also checks the inverse mapping from a unit
 * delta and the facing rule that turns toward a target.
 */
#include <gtest/gtest.h>

#include "characters/Direction.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

TEST(Direction, StepRowAndMirrorOfEveryValue) {
  struct Row {
    Direction D;
    int Dx, Dy, SpriteRow, Sign;
  };
  // Left is 1, right 2, up 4 and down 8, and a diagonal is the sum of its parts, so 5 steps dx -1,
  // dy -1. Sign is -1 only for the leftward directions, which share sprite rows with their
  // rightward mirrors.
  const Row rows[] = {
      {1, -1, 0, 2, -1}, {2, 1, 0, 2, 1},   {4, 0, -1, 4, 1},  {5, -1, -1, 3, -1},
      {6, 1, -1, 3, 1},  {8, 0, 1, 0, 1},   {9, -1, 1, 1, -1}, {10, 1, 1, 1, 1},
      // Anything else steps nowhere, faces down and is not mirrored.
      {0, 0, 0, 0, 1},   {3, 0, 0, 0, 1},   {7, 0, 0, 0, 1},   {12, 0, 0, 0, 1},
      {15, 0, 0, 0, 1},  {-1, 0, 0, 0, 1},  {-5, 0, 0, 0, 1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(DirectionDx(r.D), r.Dx) << r.D;
    EXPECT_EQ(DirectionDy(r.D), r.Dy) << r.D;
    EXPECT_EQ(DirectionSpriteRow(r.D), r.SpriteRow) << r.D;
    EXPECT_EQ(DirectionFacingSign(r.D), r.Sign) << r.D;
  }
}

TEST(Direction, FromDeltaIsTheInverseOfTheStep) {
  // A zero delta, or any delta outside -1..1, gives 0 rather than being clamped, as (2, 0) and
  // (-1, -2) show.
  for (Direction d : {1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_EQ(DirectionFromDelta(DirectionDx(d), DirectionDy(d)), d);
  EXPECT_EQ(DirectionFromDelta(1, 1), 10);
  EXPECT_EQ(DirectionFromDelta(0, 0), 0);
  EXPECT_EQ(DirectionFromDelta(2, 0), 0);
  EXPECT_EQ(DirectionFromDelta(-1, -2), 0);
}

TEST(Direction, FacingRuleUsesOnlyTheSigns) {
  struct Row {
    int Tx, Ty;
    Direction Expected;
  };
  // From (10, 10), with the current facing 1.
  const Row rows[] = {
      {3, 2, 5}, {10, 0, 4}, {39, 9, 6}, {0, 10, 1}, {11, 10, 2},
      {9, 39, 9}, {10, 11, 8}, {20, 20, 10}, {10, 10, 1},
  };
  // From (10, 10) only the sign of each difference counts. (3, 2) gives 5, and (39, 9) gives 6
  // whatever the distance. A target on the same cell keeps the current facing.
  for (const Row& r : rows) EXPECT_EQ(FacingToward(10, 10, r.Tx, r.Ty, 1), r.Expected) << r.Tx << "," << r.Ty;
  EXPECT_EQ(FacingToward(0, 0, 0, 0, 6), 6);
  // The widest x span, from INT_MIN to INT_MAX, must still face right (2).
  EXPECT_EQ(FacingToward(-2147483647 - 1, 0, 2147483647, 0, 6), 2);
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
