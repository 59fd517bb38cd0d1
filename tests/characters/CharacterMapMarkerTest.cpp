/*
 * Tests when a character's enemy or object map marker is drawn, and which cell of the sheet lands
 * on screen. The sheet fixture supplies the floor, the character, the game object and a render
 * target. See sets sight and exploration of cell (3,3), where the tests place their characters.
 * DrawnTexel clears the target, draws a marker and reads the atlas cell back from one logical
 * pixel.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/CGameMain.h"
#include "characters/CCharacter.h"
#include "characters/CCharacterPlayer.h"
#include "characters/CharacterFactory.h"
#include "characters/CharacterRenderSupport.h"
#include "characters/CharacterTestSupport.h"
#include "platform/RenderTestSupport.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using rendertest::AtlasTexel;
using rendertest::DecodeAtlasTexel;

struct Telepath : CCharacterPlayer {
  // Set as the player, this lets enemy markers show regardless of sight.
  bool HasTelepathy() const override { return true; }
};

class MapMarker : public chartest::SheetFixture {
protected:
  void See(int visible, int explored) {
    floor_.visible[CellIndex(3, 3)] = static_cast<std::uint8_t>(visible);
    floor_.explored[CellIndex(3, 3)] = static_cast<std::uint8_t>(explored);
  }
  // The sheet texel that landed on logical pixel (10, 10), or (-1, -1).
  AtlasTexel DrawnTexel(bool enemy) {
    ClearTarget(rendertest::Black);
    const bool drawn = enemy ? character_.DrawEnemyMapMarker(40, 40, 4.0f, 4.0f, 255)
                             : character_.DrawObjectMapMarker(40, 40, 4.0f, 4.0f, 255);
    // When nothing is drawn there is no grab, and (-1, -1) marks that case.
    if (!drawn) return {-1, -1};
    Grab();
    return DecodeAtlasTexel(AtLogical(10, 10));
  }
};

TEST_F(MapMarker, WhoIsShown) {
  struct Row {
    int Visible, Explored;
    bool Invisible, Telepathy, Enemy, Object;
  };
  // Columns give visibility, exploration, invisibility, a telepathic player, and the expected
  // enemy and object results. An object never shows on unexplored ground, and invisibility hides
  // both markers unless telepathy reveals the enemy.
  const Row rows[] = {
      {2, 1, false, false, true, true},    // in sight
      {0, 1, false, false, false, true},   // remembered ground, not in sight
      {0, 2, false, false, true, true},
      {2, 1, true, false, false, false},   // invisible
      {0, 1, true, true, true, false},     // telepathy shows an enemy anywhere
      {0, 0, false, true, true, false},    // a point on unseen ground never shows
      {2, 0, false, false, true, false},
  };
  Telepath telepath;
  for (const Row& r : rows) {
    See(r.Visible, r.Explored);
    // Any nonzero count makes the character invisible; zero clears the status.
    character_.status[static_cast<int>(StatusKind::Invisible)] = r.Invisible ? 5 : 0;
    // A null player is the case with no telepathy.
    game_->Player = r.Telepathy ? &telepath : nullptr;
    EXPECT_EQ(character_.DrawEnemyMapMarker(0, 0, 4.0f, 4.0f, 160), r.Enemy) << r.Visible << r.Explored << r.Invisible;
    EXPECT_EQ(character_.DrawObjectMapMarker(0, 0, 4.0f, 4.0f, 160), r.Object) << r.Visible << r.Explored << r.Invisible;
  }
  // With no current stage, nothing is drawn even under the last row's settings.
  game_->CurrentStage = nullptr;
  EXPECT_FALSE(character_.DrawEnemyMapMarker(0, 0, 4.0f, 4.0f, 160));
}

TEST_F(MapMarker, CellsOfTheSheetBlinkEveryTwentyFrames) {
  See(2, 1);
  EXPECT_EQ(DrawnTexel(true), (AtlasTexel{393, 0}));
  EXPECT_EQ(DrawnTexel(false), (AtlasTexel{405, 0}));
  game_->FrameCount = 19;
  EXPECT_EQ(DrawnTexel(true), (AtlasTexel{393, 0}));
  game_->FrameCount = 20;
  // The row is a base of 0, or 6 on darker ground, plus 3 when FrameCount / 20 is odd. Here 20 /
  // 20 = 1, so the row is 3.
  EXPECT_EQ(DrawnTexel(true), (AtlasTexel{393, 3}));
  game_->FrameCount = 40;
  // 40 / 20 = 2 is even, so the row is back to 0.
  EXPECT_EQ(DrawnTexel(false), (AtlasTexel{405, 0}));
  // On ground that is not floor, corridor or stairs: the darker rows.
  floor_.terrain[CellIndex(3, 3)] = 4;
  EXPECT_EQ(DrawnTexel(true), (AtlasTexel{393, 6}));
  game_->FrameCount = 65;
  // 65 / 20 = 3 is odd, so the darker base 6 plus 3 gives row 9.
  EXPECT_EQ(DrawnTexel(false), (AtlasTexel{405, 9}));
}

// The player shows wherever it stands; a mining point as an object.
TEST_F(MapMarker, ThePlayerAndTheMiningPoints) {
  CCharacterPlayer player;
  player.SetPosition(3, 3);
  // The unique_ptr owns and deletes the factory's object.
  std::unique_ptr<CCharacter> mine(CreateCharacter(768));
  ASSERT_NE(mine, nullptr);
  mine->SetPosition(3, 3);
  auto drawn = [this](CCharacter& c) {
    ClearTarget(rendertest::Black);
    // DrawAt chooses the kind of marker from the character itself.
    if (!c.DrawAt(40, 40, 4.0f, 4.0f, 255)) return AtlasTexel{-1, -1};
    Grab();
    return DecodeAtlasTexel(AtLogical(10, 10));
  };
  See(0, 1);
  EXPECT_EQ(drawn(player), (AtlasTexel{390, 0}));
  EXPECT_EQ(drawn(*mine), (AtlasTexel{405, 0}));
  game_->FrameCount = 20;
  See(0, 0);
  // Row 9 is the darker base plus the blink at frame 20, so unexplored ground draws the player as
  // on darker ground.
  EXPECT_EQ(drawn(player), (AtlasTexel{390, 9})) << "on ground not yet explored";
  EXPECT_EQ(drawn(*mine), (AtlasTexel{-1, -1}));
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
