// The floors that are not generated: the halls with the goal item, the two
// last floors of ALCHEMIST'S LAB, and the gallery's areas and floor 100.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "FloorGenerationSupport.h"
#include "app/CGameMain.h"
#include "characters/CCharacterPlayer.h"
#include "characters/CharacterFactory.h"
#include "floors/GalleryStages.h"
#include "floors/SpecialStages.h"
#include "floors/StageFactory.h"
#include "floors/StageFloors.h"
#include "items/CItem.h"
#include "platform/CMyInput.h"
#include "platform/CSoundManager.h"
#include "platform/SoundFixture.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/TextTable.h"
#include "ui/CGameInputMain.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using Counts = std::map<TerrainCode, int>;

// Tallies every cell's code. The map has keys only for codes that occur, so comparing whole maps
// also proves no other code is present.
Counts CountTerrain(const CStageData& floor) {
  Counts counts;
  for (TerrainCode code : floor.terrain) ++counts[code];
  return counts;
}

// Counts non-null members of the game's character list. The player is not on that list unless a
// test pushes it, as the lab trap test does.
int CountCharacters() {
  int n = 0;
  for (CCharacter* c : GetGameMain()->Characters.Walk()) n += c != nullptr;
  return n;
}

// Every item lying on the floor, by cell.
std::vector<std::array<int, 3>> FloorItems(const CStageData& floor) {
  // x is the outer loop, so items come out ordered by column first, then by row.
  std::vector<std::array<int, 3>> items;
  for (int x = 0; x < StageMapSize; ++x)
    for (int y = 0; y < StageMapSize; ++y)
      if (const CItem* item = floor.GetItemAt(x, y)) items.push_back({x, y, item->GetId()});
  return items;
}

class HandMadeFloor : public floorgen::WithPlayer {
protected:
  void TearDown() override {
    // Puts back the floor counter read when the fixture was constructed, since cases overwrite the
    // game-wide setting.
    GetGameMain()->Settings.Block.FloorNumber = floorNumber_;
    floorgen::WithPlayer::TearDown();
  }
  // CreateStage only makes the stage object; GenerateFloor lays out terrain, the player and items.
  // A null result is reported as a failure and returned without generation.
  std::unique_ptr<CStageData> Build(StageId id) {
    std::unique_ptr<CStageData> floor(CreateStage(id));
    EXPECT_NE(floor, nullptr) << id;
    if (floor) floor->GenerateFloor();
    return floor;
  }

private:
  // Initialized at construction, before SetUp runs, to whatever counter the previous test left.
  std::uint32_t floorNumber_ = GetGameMain()->Settings.Block.FloorNumber;
};

// ---- The halls with the goal item.

TEST_F(HandMadeFloor, EachGoalFloorIsOneHallWithThePlayerAtOneEndAndTheGoalAtTheOther) {
  // The bounds are inclusive cell coordinates of the hall; the player stands at x 20, and the goal
  // item lies at (20, GoalY).
  struct Case {
    StageId Id;
    int Goal;
    int Left, Right, Top, Bottom;
    int PlayerY, GoalY;
  };
  const Case cases[] = {
      {6, 0xd00, 18, 22, 10, 30, 29, 10},   {112, 0xd01, 18, 22, 10, 30, 29, 10},
      {218, 0xd02, 18, 22, 10, 30, 29, 10}, {324, 0xd03, 18, 22, 10, 30, 29, 10},
      {430, 0xd04, 18, 22, 10, 30, 29, 10}, {710, 0xd07, 18, 22, 10, 30, 29, 10},
      {817, 0xd08, 17, 23, 15, 25, 24, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Id);
    // The counter and seed are set before every build, so each case starts from the same state.
    GetGameMain()->Settings.Block.FloorNumber = 100;
    SeedRandom(9);
    auto floor = Build(c.Id);
    // Inclusive bounds give (22-18+1)*(30-10+1) = 5*21 = 105 cells, and (23-17+1)*(25-15+1) = 7*11
    // = 77 for stage 817.
    const int open = (c.Right - c.Left + 1) * (c.Bottom - c.Top + 1);
    EXPECT_EQ(open, c.Id == 817 ? 77 : 105);
    // Only room and wall appear, with no stairs: every cell outside the hall is wall.
    EXPECT_EQ(CountTerrain(*floor), (Counts{{TerrainRoom, open}, {TerrainWall, StageCellCount - open}}));
    for (int x = 0; x < StageMapSize; ++x)
      for (int y = 0; y < StageMapSize; ++y)
        EXPECT_EQ(floor->IsFloor(x, y), x >= c.Left && x <= c.Right && y >= c.Top && y <= c.Bottom) << x << "," << y;
    EXPECT_EQ(floor->GetCharacterAt(20, c.PlayerY), Player());
    EXPECT_EQ(Player()->GetX(), 20);
    EXPECT_EQ(Player()->GetY(), c.PlayerY);
    EXPECT_EQ(floor->CameraX, 20);
    EXPECT_EQ(floor->PrevCameraY, c.PlayerY);
    EXPECT_EQ(FloorItems(*floor), (std::vector<std::array<int, 3>>{{20, c.GoalY, c.Goal}}));
    EXPECT_EQ(CountCharacters(), 0) << "nothing but the player";
    // A goal floor has no floor below it.
    EXPECT_EQ(std::unique_ptr<CStageData>(floor->CreateNextFloor()), nullptr);
    // No table: however long the player waits, no monster comes.
    for (int turn = 0; turn < 200; ++turn) floor->AdvanceTurn();
    // PickEnemy returns null as well, so no code path can bring a monster here.
    EXPECT_EQ(floor->PickEnemy(), nullptr);
    EXPECT_EQ(CountCharacters(), 0);
  }
}

// Stored walls next to the hall read as wall whatever the area kind, while the off-map and distant
// cells follow the area's own rule.
TEST_F(HandMadeFloor, AGoalFloorKeepsItsWallsWhatItsAreaReadsOutside) {
  auto desert = Build(324);  // a lake kind: its walls would turn to lake ground
  EXPECT_EQ(desert->GetTerrain(17, 20), TerrainWall);
  EXPECT_EQ(desert->GetTerrain(-1, 0), TerrainBarrier);
  auto lake = Build(112);  // walled edge: enclosed walls read as rock
  // (5,5), far from the hall, reads rock, while (17,20), just left of the hall's x 18 edge, still
  // reads wall.
  EXPECT_EQ(lake->GetTerrain(5, 5), TerrainRock);
  EXPECT_EQ(lake->GetTerrain(17, 20), TerrainWall);
}

// ---- ALCHEMIST'S LAB.

constexpr std::uint16_t TrackResource(int t) { return static_cast<std::uint16_t>(BgmResourceBase + t); }

class LabFloor : public HandMadeFloor {
protected:
  // Music is stubbed so track changes can be read back. Any open message is closed, so message
  // rows start empty.
  void SetUp() override {
    HandMadeFloor::SetUp();
    music_ = std::make_unique<StubbedGameMusic>();
    ASSERT_TRUE(music_->Started);
    GetGameInputMain()->CloseMessage();
  }
  void TearDown() override {
    // Teardown runs in the reverse order of SetUp: the message is closed, then the music, then the
    // base fixture's restore of the counter.
    GetGameInputMain()->CloseMessage();
    music_.reset();
    HandMadeFloor::TearDown();
  }

private:
  std::unique_ptr<StubbedGameMusic> music_;
};

TEST_F(LabFloor, Floor36IsTheCrossroadsWithMimicsWestAndSleepersEast) {
  constexpr std::uint32_t seed = 3636;
  SeedRandom(seed);
  auto floor = Build(635);
  // Two draws for each of the 43 sleepers and nothing else.
  const int next = Random();
  SeedRandom(seed);
  for (int i = 0; i < 86; ++i) Random();
  EXPECT_EQ(Random(), next);

  // Five rooms: 25 + 81 + 49 + 49 + 25 cells less the stairs; four corridors of 6, 6, 5, 5.
  const Counts counts = CountTerrain(*floor);
  // The five counts cover the whole grid: 228 + 1 + 22 + 244 + 1105 = 1600.
  EXPECT_EQ(counts.at(TerrainRoom), 228);
  EXPECT_EQ(counts.at(TerrainStairs), 1);
  EXPECT_EQ(counts.at(TerrainCorridor), 22);
  EXPECT_EQ(counts.at(TerrainWall), 244);
  EXPECT_EQ(counts.at(TerrainRock), 1105);
  EXPECT_EQ(counts.size(), 5u);
  EXPECT_TRUE(floor->IsStairs(20, 7));
  EXPECT_EQ(floor->terrain[CellIndex(0, 0)], TerrainRock);
  EXPECT_TRUE(floor->IsCorridor(13, 20));
  EXPECT_TRUE(floor->IsCorridor(20, 12));

  EXPECT_EQ(floor->GetCharacterAt(20, 33), Player());
  EXPECT_EQ(Player()->direction, DirectionUp);
  EXPECT_EQ(floor->CameraY, 33);
  // 9 mimics plus 43 sleepers; the player is not counted.
  EXPECT_EQ(CountCharacters(), 9 + 43);
  const std::vector<CharacterType> sleepers = {345, 348, 336, 351, 357, 354, 360};
  int mimics = 0, asleep = 0;
  for (CCharacter* c : GetGameMain()->Characters.Walk()) {
    EXPECT_EQ(floor->GetCharacterAt(c->GetX(), c->GetY()), c);
    // Type 361 is the mimic: each stands in the 3x3 block x 6-8, y 19-21, at level 25 and facing
    // down.
    if (c->type == 361) {
      ++mimics;
      EXPECT_TRUE(c->GetX() >= 6 && c->GetX() <= 8 && c->GetY() >= 19 && c->GetY() <= 21);
      EXPECT_EQ(c->level, 25);
      EXPECT_EQ(c->direction, DirectionDown);
      continue;
    }
    ++asleep;
    EXPECT_NE(std::find(sleepers.begin(), sleepers.end(), c->type), sleepers.end()) << c->type;
    // Sleepers stand east of x 30 in rows 17 to 23, except the door cells x 30-31, y 19-21; all
    // are dormant and none is held.
    EXPECT_TRUE(c->GetX() >= 30 && c->GetY() >= 17 && c->GetY() <= 23);
    EXPECT_FALSE(c->GetX() <= 31 && c->GetY() >= 19 && c->GetY() <= 21) << "the door is kept free";
    EXPECT_TRUE(c->IsDormant());
    EXPECT_FALSE(c->IsHold());
  }
  EXPECT_EQ(mimics, 9);
  EXPECT_EQ(asleep, 43);
  // The crossroads leads down to stage 636, the alchemist's floor.
  std::unique_ptr<CStageData> below(floor->CreateNextFloor());
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(below->StageId, 636);
}

TEST_F(LabFloor, Floor36SignsShowEachVisitAndTheTrapRoomWakesTheFloorOnce) {
  auto floor = Build(635);
  CSoundManager* sound = GetSoundManager();
  CGameInputMain* screen = GetGameInputMain();
  CMyInput* input = GetInput();
  // Marks Up and Pointer as pressed in the newest history slot, so a sign can be seen to swallow
  // held input.
  auto hold = [input] {
    for (int row : {InputRowUp, InputRowPointer}) input->InputHistory[row][0] = 1;
  };
  // A sign leaves -1 in the newest Up and Pointer slots and in the oldest Right slot.
  auto swallowed = [input] {
    return input->InputHistory[InputRowUp][0] == -1 && input->InputHistory[InputRowPointer][0] == -1 &&
           input->InputHistory[InputRowRight][InputHistoryLength - 1] == -1;
  };
  // Two passes: both signs show again on the second visit, so showing them sets no one-time flag.
  for (int visit = 0; visit < 2; ++visit) {
    hold();
    // (20,24) shows text 730 with a negative timer, which stays until CloseMessage. (10,20) shows
    // 731 for MessageFrames frames.
    EXPECT_TRUE(floor->OnTurnEvent(20, 24));
    EXPECT_STREQ(screen->GetMessageRow(0), GetCurrentLanguageText(730));
    EXPECT_LT(screen->GetMessageTimer(), 0) << "stays until closed";
    EXPECT_TRUE(swallowed());
    screen->CloseMessage();
    EXPECT_TRUE(floor->OnTurnEvent(10, 20));
    EXPECT_STREQ(screen->GetMessageRow(0), GetCurrentLanguageText(731));
    EXPECT_EQ(screen->GetMessageTimer(), CGameInputMain::MessageFrames);
  }
  // The hall and the treasure room wake nobody.
  for (auto cell : {std::array<int, 2>{20, 20}, {7, 18}, {29, 20}, {37, 20}}) {
    hold();
    // These cells are no events: OnTurnEvent returns false and the held Up input is left at 1.
    EXPECT_FALSE(floor->OnTurnEvent(cell[0], cell[1]));
    EXPECT_EQ(input->InputHistory[InputRowUp][0], 1);
  }
  for (CCharacter* c : GetGameMain()->Characters.Walk())
    EXPECT_TRUE(c->type == 361 || c->IsDormant());

  // The door cell springs the trap though no sleeper stands there.
  GetGameMain()->Characters.PushBack(Player());
  // The player is put on the list and held, so the wake can be seen to reach it; it is taken off
  // the list at the end.
  Player()->InflictHoldRandom();
  // Music is not yet track 8, so the later check proves the trap switched it.
  ASSERT_NE(sound->GetPlayingBgm(), 8);
  // Sprung in the middle of someone else's walk of the list: that walk
  // still meets every member once.
  int met = 0;
  bool sprung = false;
  for (CCharacter* c : GetGameMain()->Characters.Walk()) {
    // The trap fires while the loop is at its third member. met reaching 9 + 43 + 1 = 53 shows the
    // walk neither skips nor repeats anyone, though the wake changes every member.
    if (++met == 3) sprung = floor->OnTurnEvent(30, 20);
    EXPECT_NE(c, nullptr);
  }
  EXPECT_TRUE(sprung);
  EXPECT_EQ(met, 9 + 43 + 1);
  // LabTrapFlag becomes 1, and it blocks a second trigger: later door or room cells return false.
  EXPECT_EQ(floor->EventFlags[LabTrapFlag], 1);
  EXPECT_STREQ(screen->GetMessageRow(0), GetCurrentLanguageText(732));
  EXPECT_EQ(floor->BgmTrack, 8);
  EXPECT_EQ(floor->BgmResourceId, TrackResource(8));
  EXPECT_EQ(sound->GetPlayingBgm(), 8);
  for (CCharacter* c : GetGameMain()->Characters.Walk()) {
    EXPECT_FALSE(c->IsDormant());
    EXPECT_FALSE(c->IsHold());
  }
  EXPECT_FALSE(Player()->IsHold()) << "the player is on the list too";
  EXPECT_FALSE(floor->OnTurnEvent(31, 20)) << "once only";
  EXPECT_FALSE(floor->OnTurnEvent(36, 23));
  GetGameMain()->Characters.Remove(Player());
}

TEST_F(LabFloor, TheAlchemistWaitsAloneOnFloor37) {
  SeedRandom(37);
  auto floor = Build(636);
  const Counts counts = CountTerrain(*floor);
  // 13 x 12 floor, the ring two cells thick around it, rock for the rest.
  EXPECT_EQ(counts, (Counts{{TerrainRoom, 156}, {TerrainWall, 116}, {TerrainRock, 1328}}));
  EXPECT_TRUE(floor->IsFloor(14, 14));
  EXPECT_TRUE(floor->IsFloor(26, 25));
  // (12,12) and (28,27) are opposite corners of the ring, and (11,12), just outside it, is rock.
  EXPECT_TRUE(floor->IsWall(12, 12));
  EXPECT_TRUE(floor->IsWall(28, 27));
  EXPECT_EQ(floor->terrain[CellIndex(11, 12)], TerrainRock);
  EXPECT_EQ(floor->GetCharacterAt(20, 21), Player());
  EXPECT_EQ(Player()->direction, DirectionUp);
  EXPECT_EQ(CountCharacters(), 1);
  // The boss, type 367, faces down at (20,16), five cells above the player.
  CCharacter* boss = floor->GetCharacterAt(20, 16);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->type, 367);
  EXPECT_EQ(boss->direction, DirectionDown);
  // The list holds only the boss.
  EXPECT_EQ(GetGameMain()->Characters.GetCount(), 1);
  // Its table only loads pictures: waiting brings nobody else.
  for (int turn = 0; turn < 200; ++turn) floor->AdvanceTurn();
  EXPECT_EQ(CountCharacters(), 1);
  // The player's own cell triggers no event.
  EXPECT_FALSE(floor->OnTurnEvent(20, 20));
  EXPECT_EQ(std::unique_ptr<CStageData>(floor->CreateNextFloor()), nullptr);
}

// ---- The gallery.

TEST_F(HandMadeFloor, TheGalleryRequestBuildsTheAreaOfItsRollOnce) {
  struct Case {
    std::uint32_t Seed;
    std::uint32_t Floor;
    StageId Area;
  };
  // Rolls 41, 61, 384, 248, 361 of 800.
  const Case cases[] = {{1, 1, 801}, {7, 50, 802}, {12345, 99, 809}, {2024, 10, 803}, {99, 75, 807}};
  // Each case sets the counter and the seed, then makes the random request; the result must be a
  // concrete gallery area of class CStageDataLevelX1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Seed);
    GetGameMain()->Settings.Block.FloorNumber = c.Floor;
    SeedRandom(c.Seed);
    std::unique_ptr<CStageData> floor(CreateStage(GalleryRandomStage));
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->StageId, c.Area);
    EXPECT_NE(dynamic_cast<CStageDataLevelX1*>(floor.get()), nullptr);
  }
}

TEST_F(HandMadeFloor, TheNextGalleryFloorIsTheSameAreaOrANewDrawByHalves) {
  struct Case {
    std::uint32_t Seed;
    std::uint32_t Floor;  // already raised to the floor being built
    StageId From, Next;
  };
  // The comments give the parity of the first draw and, for a new draw, the roll that picks the
  // area.
  const Case cases[] = {
      {1, 5, 803, 801},    // odd: a new draw, roll 67
      {2, 5, 803, 812},    // odd: roll 416
      {3, 40, 811, 811},   // even: the same area
      {4, 40, 811, 813},   // odd: roll 345
      {6, 60, 816, 816},   // even
      {5, 100, 801, 817},  // floor 100, whatever the draw
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Seed);
    std::unique_ptr<CStageData> floor(CreateStage(c.From));
    // The counter is set after the current area is made and before CreateNextFloor, so only the
    // choice of the next floor sees it.
    GetGameMain()->Settings.Block.FloorNumber = c.Floor;
    SeedRandom(c.Seed);
    std::unique_ptr<CStageData> next(floor->CreateNextFloor());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->StageId, c.Next);
  }
  // With the counter at 100, the next floor from area 801 is the CStageDataLevelX1_100 floor.
  GetGameMain()->Settings.Block.FloorNumber = 100;
  std::unique_ptr<CStageData> grass(CreateStage(801));
  std::unique_ptr<CStageData> last(grass->CreateNextFloor());
  EXPECT_NE(dynamic_cast<CStageDataLevelX1_100*>(last.get()), nullptr);
}

// What a gallery floor answers, over many draws.
std::set<int> TrapCounts(CStageData& floor) {
  std::set<int> counts;
  // 200 seeds, spread by multiplying by 104729, gather every trap count the floor gives at this
  // counter.
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    SeedRandom(seed * 104729u);
    counts.insert(floor.GetTrapCount());
  }
  return counts;
}

TEST_F(HandMadeFloor, GalleryFloorsGrowWithTheFloorCounter) {
  struct Case {
    std::uint32_t Floor;
    std::set<int> Traps;
    int View;
    int MonsterHouse;
  };
  // Traps rise from 1-3 at floor 1 to 20-22 at floor 99 and 21-23 at floor 100. The view limit
  // steps to 2 at floor 4, and the monster-house chance steps to 1280 at floor 3.
  const Case cases[] = {
      {1, {1, 2, 3}, 1, 0},   {2, {1, 2, 3}, 1, 0},   {3, {1, 2, 3}, 1, 1280},
      {4, {1, 2, 3}, 2, 1280}, {99, {20, 21, 22}, 2, 1280},
      // Counters past the ends count as floor 1 and floor 100.
      {0, {1, 2, 3}, 1, 0},   {0xFFFFFFFFu, {1, 2, 3}, 1, 0}, {5000, {21, 22, 23}, 2, 1280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Floor);
    GetGameMain()->Settings.Block.FloorNumber = c.Floor;
    std::unique_ptr<CStageData> floor(CreateStage(812));
    EXPECT_EQ(TrapCounts(*floor), c.Traps);
    EXPECT_EQ(floor->GetMaxEnemiesInView(), c.View);
    EXPECT_EQ(floor->MonsterHouseChance, c.MonsterHouse);
  }
  std::unique_ptr<CStageData> mountain(CreateStage(805));
  auto& gallery = dynamic_cast<CStageDataBase&>(*mountain);
  // Area 805 places no mines, trees, bushes or chests.
  EXPECT_EQ(gallery.GetMineCount() + gallery.GetTreeCount() + gallery.GetBushCount() + gallery.GetChestCount(), 0);
  SeedRandom(5);
  // second is the second value after seed 5. Once GetItemCount has run, the next draw must equal
  // it, so GetItemCount used exactly one draw.
  const int second = (Random(), Random());
  SeedRandom(5);
  EXPECT_EQ(gallery.GetItemCount(), 0);
  EXPECT_EQ(Random(), second) << "one draw, no loose items";
}

TEST_F(HandMadeFloor, GalleryAreasTakeTheirKindsGroundAndTable) {
  GetGameMain()->Settings.Block.FloorNumber = 30;
  // Every gallery area, first to last inclusive, has light mode 1 and full blue tint, and takes
  // its spawn table and music from its area row and that row's kind.
  for (StageId id = GalleryFirstArea; id <= GalleryLastArea; ++id) {
    SCOPED_TRACE(id);
    std::unique_ptr<CStageData> floor(CreateStage(id));
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->StageId, id);
    EXPECT_EQ(floor->LightMode, 1);
    EXPECT_EQ(floor->GetSpawnTable(), GetGalleryAreaSpawnTable(id));
    EXPECT_EQ(floor->BgmTrack, GetAreaKindRow(GetGalleryAreaRow(id).Kind).BgmTrack);
    EXPECT_EQ(floor->GetTintBlue(), 255);
  }
  // Area 804 is built as the lake class, and area 816 uses overlay kind 2.
  EXPECT_NE(dynamic_cast<CStageDataLevelX1Lake1*>(std::unique_ptr<CStageData>(CreateStage(804)).get()), nullptr);
  EXPECT_EQ(std::unique_ptr<CStageData>(CreateStage(816))->OverlayKind, 2);

  SeedRandom(804);
  auto lake = Build(804);
  // The built lake area has no wall cells at all. Off-map cells read barrier there, wall for cave
  // 803 and rock for area 812.
  EXPECT_EQ(CountTerrain(*lake).count(TerrainWall), 0u);
  EXPECT_EQ(lake->GetTerrain(-1, 0), TerrainBarrier);
  // The lake build's characters are cleared, so the cave is built with only the player present.
  GetGameMain()->Characters.DeleteAllButPlayer();
  auto cave = Build(803);
  EXPECT_EQ(cave->GetTerrain(-1, 0), TerrainWall);
  EXPECT_EQ(std::unique_ptr<CStageData>(CreateStage(812))->GetTerrain(-1, 0), TerrainRock);
}

TEST_F(HandMadeFloor, GalleryMonstersComeFromTheAreaLevelledToTheFloor) {
  GetGameMain()->Settings.Block.FloorNumber = 12;
  std::unique_ptr<CStageData> grass(CreateStage(801));
  // Over 20 seeds, each monster is levelled to counter 12 and has a type listed in area 801's
  // table, which ends at a row of type -1.
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SeedRandom(seed);
    std::unique_ptr<CCharacter> monster(grass->PickEnemy());
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->level, 12);
    bool listed = false;
    for (const SpawnEntry* row = GetGalleryAreaSpawnTable(801); row->Type != -1; ++row)
      listed = listed || row->Type == monster->type;
    EXPECT_TRUE(listed) << monster->type;
  }
}

TEST_F(HandMadeFloor, GalleryFloor100IsSilentAndHasNoMonstersOrFloorBelow) {
  GetGameMain()->Settings.Block.FloorNumber = 100;
  std::unique_ptr<CStageData> floor(CreateStage(817));
  EXPECT_NE(dynamic_cast<CStageDataLevelX1_100*>(floor.get()), nullptr);
  EXPECT_EQ(floor->BgmTrack, -1);
  EXPECT_EQ(floor->BgmResourceId, -1);
  EXPECT_EQ(floor->MonsterHouseChance, 0);
  EXPECT_EQ(floor->OverlayKind, 0);
  EXPECT_EQ(floor->GetSpawnTable(), nullptr);
  EXPECT_EQ(floor->PickEnemy(), nullptr);
  EXPECT_EQ(floor->CreateNextFloor(), nullptr);
  // LoadArea sets AreaId to 317 for this floor.
  floor->LoadArea();
  EXPECT_EQ(floor->AreaId, 317);
  char name[StageNameSize] = "";
  floor->GetName(name);
  EXPECT_STREQ(name, "ETERNAL GALLERY 100F");
}

// Pictures are counted without being made.
bool NoPictures(std::uint16_t, int, std::vector<std::uint32_t>&) { return false; }

TEST_F(HandMadeFloor, AGalleryFloorGivesBackExactlyTheMonsterPicturesItTook) {
  SetPictureLoader(&NoPictures);
  // A snapshot of every texture reference count, so whole tables can be compared.
  std::vector<std::uint32_t> before(std::begin(TextureRefCounts), std::end(TextureRefCounts));
  // A Dragon of grade 3 is in the gallery's own table but not in Grass1's:
  // someone else holds its pictures, and they must stay held.
  std::unique_ptr<CCharacter> dragon(CreateCharacter(345));
  dragon->LoadGraphics();
  const std::vector<std::uint32_t> held(std::begin(TextureRefCounts), std::end(TextureRefCounts));
  // The dragon must change some counts, or the comparisons below would prove nothing.
  ASSERT_NE(held, before);
  {
    std::unique_ptr<CStageData> grass(CreateStage(801));
    // Loaded twice inside a scope: destroying the floor must release everything both calls took,
    // and leave the dragon's references alone.
    grass->LoadSpawnGraphics();
    grass->LoadSpawnGraphics();
  }
  EXPECT_EQ(std::vector<std::uint32_t>(std::begin(TextureRefCounts), std::end(TextureRefCounts)), held);
  dragon->ReleaseGraphics();
  // Once the dragon releases its pictures, every count is back where it started.
  EXPECT_EQ(std::vector<std::uint32_t>(std::begin(TextureRefCounts), std::end(TextureRefCounts)), before);
  // The loader is reset to null, so later tests do not run with NoPictures.
  SetPictureLoader(nullptr);
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
