// The floor's cell services on small hand-made maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "app/CGameMain.h"
#include "characters/CCharacter.h"
#include "characters/CCharacterPlayer.h"
#include "floors/FloorTestSupport.h"
#include "items/CItem.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using floortest::MakeFloor;

// One terrain code and the answer each cell predicate must give for it, in the same order the loop
// checks them.
struct TerrainCase {
  TerrainCode Code;
  bool Floor, Corridor, Stairs, Wall, House, Barrier, Room, Passable;
};

// The same floor is reused and only cell (5, 7) is rewritten, so each case replaces the code the
// case before left there. Codes 5 and 6 are both open barrier but only 6 counts as a room cell;
// code 7 answers false to every predicate yet is still on the map.
TEST(StageTerrain, EachCodeAnswersItsTests) {
  const TerrainCase cases[] = {
      {0, true, false, false, false, false, false, true, true},
      {1, true, false, false, false, true, false, true, true},
      {2, false, true, false, false, false, false, false, true},
      {3, false, false, true, false, false, false, true, true},
      {4, false, false, false, true, false, false, false, false},
      {5, false, false, false, false, false, true, false, false},
      {6, false, false, false, false, false, true, true, false},
      {7, false, false, false, false, false, false, false, false},
  };
  CStageData floor;
  for (const TerrainCase& c : cases) {
    SCOPED_TRACE(c.Code);
    floor.terrain[CellIndex(5, 7)] = c.Code;
    EXPECT_EQ(floor.GetTerrain(5, 7), c.Code);
    EXPECT_EQ(floor.IsFloor(5, 7), c.Floor);
    EXPECT_EQ(floor.IsCorridor(5, 7), c.Corridor);
    EXPECT_EQ(floor.IsStairs(5, 7), c.Stairs);
    EXPECT_EQ(floor.IsWall(5, 7), c.Wall);
    EXPECT_EQ(floor.IsMonsterHouseFloor(5, 7), c.House);
    EXPECT_EQ(floor.IsOpenBarrier(5, 7), c.Barrier);
    EXPECT_EQ(floor.IsRoomCell(5, 7), c.Room);
    EXPECT_EQ(floor.IsPassable(5, 7), c.Passable);
    EXPECT_FALSE(floor.IsOutOfMap(5, 7));
  }
}

// Every predicate treats a coordinate outside the 40 by 40 map as wall holding nothing. The last x
// is the smallest int, where working out a cell index from it would overflow.
TEST(StageTerrain, OffTheMapIsWallAndHoldsNothing) {
  CStageData floor;  // all room floor
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 5}, {40, 0}, {0, -1}, {5, 40}, {-2147483647 - 1, 0}}) {
    SCOPED_TRACE(testing::Message() << x << ", " << y);
    EXPECT_EQ(floor.GetTerrain(x, y), TerrainWall);
    EXPECT_TRUE(floor.IsWall(x, y));
    EXPECT_TRUE(floor.IsOutOfMap(x, y));
    EXPECT_FALSE(floor.IsFloor(x, y));
    EXPECT_FALSE(floor.IsPassable(x, y));
    EXPECT_FALSE(floor.IsRoomCell(x, y));
    EXPECT_FALSE(floor.CanEnter(x, y, 1));
    EXPECT_EQ(floor.GetCharacterAt(x, y), nullptr);
    EXPECT_EQ(floor.GetItemAt(x, y), nullptr);
    EXPECT_EQ(floor.IsVisible(x, y), 0);
    EXPECT_FALSE(floor.RemoveItemAt(x, y));
    floor.SetExplored(x, y, 1);  // refused, not written anywhere
  }
  // The whole explored array is still zero, so none of the refused SetExplored calls above wrote
  // anywhere.
  for (std::uint8_t e : floor.explored) ASSERT_EQ(e, 0);
  EXPECT_EQ(floor.GetWidth(), 40);
  EXPECT_EQ(floor.GetHeight(), 40);
}

// A floor built with no arguments has no area and no music (-1). A ScrollCounter of 8 is the value
// seen when no scroll is under way, as the camera and drawing tests also rely on.
TEST(StageTerrain, ConstructionGivesEveryFieldItsValue) {
  CStageData floor;
  EXPECT_EQ(floor.AreaId, -1);
  EXPECT_EQ(floor.BgmTrack, -1);
  EXPECT_EQ(floor.BgmResourceId, -1);
  EXPECT_EQ(floor.ScrollCounter, 8);
  EXPECT_EQ(floor.TrapRange, 1);
  EXPECT_EQ(floor.LightMode, 1);
  EXPECT_EQ(floor.OverlayKind, 0);
  EXPECT_EQ(floor.OverlayBands, 0);
  EXPECT_EQ(floor.ReadyToDraw, 0);
  EXPECT_EQ(floor.GetMaxEnemiesInView(), 65535);
}

// Ignore is passed straight to CanStep; 1 lifts the terrain checks but not the map edge.
struct StepCase {
  int FromX, FromY, ToX, ToY, Ignore;
  bool Allowed;
};

TEST(StageMoves, CanStepByTable) {
  // Each string is one row y and each character one cell x: '#' is wall, '.' room floor and '~'
  // the barrier ground at (1, 3).
  const auto floor = MakeFloor({
      "#######",
      "#...#.#",
      "#.....#",
      "#~..#.#",
      "#######",
  });
  // A step is one cell in any of eight directions. A diagonal is refused when a wall fills either
  // corner cell, while a barrier in a corner does not block. The last two rows show that ignoring
  // terrain still never leaves the map.
  const StepCase cases[] = {
      {1, 1, 2, 1, 0, true},    // straight
      {1, 1, 1, 1, 0, false},   // the start cell
      {1, 1, 3, 1, 0, false},   // two cells away
      {2, 2, 3, 1, 0, true},    // diagonal between open corners
      {3, 1, 4, 2, 0, false},   // diagonal past the wall corner (4, 1)
      {3, 1, 4, 2, 1, true},    // ... unless terrain is ignored
      {3, 2, 4, 3, 0, false},   // into a wall
      {3, 2, 4, 3, 1, true},    // ... unless terrain is ignored
      {1, 2, 2, 3, 0, true},    // a barrier corner does not block
      {2, 2, 1, 3, 0, false},   // nor can barrier ground be entered
      {0, 0, -1, 0, 1, false},  // off the map
      {39, 39, 40, 39, 1, false},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.FromX << ", " << c.FromY << ") -> (" << c.ToX << ", " << c.ToY
                                    << ") ignore " << c.Ignore);
    EXPECT_EQ(floor->CanStep(c.FromX, c.FromY, c.ToX, c.ToY, c.Ignore), c.Allowed);
  }
}

// Mode 0 asks for an adjacent attack, mode 1 for a straight reach, and the table also tries mode
// 7.
struct AttackCase {
  int FromX, FromY, ToX, ToY, Mode;
  bool Allowed;
};

TEST(StageMoves, CanAttackByTable) {
  auto floor = MakeFloor({
      "########",
      "#......#",
      "#......#",
      "#......#",
      "#....#.#",
      "########",
  });
  // Characters are placed straight into characterAt, with no move, so only the cells they fill
  // matter here.
  CCharacter target, between, offLine, diagonal, corner;
  floor->characterAt[CellIndex(6, 2)] = &target;
  floor->characterAt[CellIndex(3, 2)] = &between;
  floor->characterAt[CellIndex(5, 3)] = &offLine;
  floor->characterAt[CellIndex(4, 3)] = &diagonal;
  floor->characterAt[CellIndex(6, 4)] = &corner;
  // Mode 0 needs someone on an adjacent cell and keeps the wall-corner rule of steps. Mode 1
  // reaches along a row, column or exact diagonal to someone, passing over characters between.
  // Mode 7 allows any cell on the map whether or not anyone stands there.
  const AttackCase cases[] = {
      {2, 2, 3, 2, 0, true},   // adjacent
      {2, 2, 1, 1, 0, false},  // adjacent, no one there
      {5, 3, 6, 4, 0, false},  // diagonal past the wall corner (5, 4)
      {2, 2, 4, 3, 0, false},  // two cells away
      {2, 2, 6, 2, 1, true},   // straight reach; a monster between does not block
      {2, 2, 5, 3, 1, false},  // not on a line
      {2, 1, 4, 3, 1, true},   // exact diagonal
      {2, 2, 2, 4, 1, false},  // no one there
      {2, 2, 9, 9, 7, true},   // any other mode
      {2, 2, 40, 2, 7, false},
  };
  for (const AttackCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.FromX << ", " << c.FromY << ") -> (" << c.ToX << ", " << c.ToY
                                    << ") mode " << c.Mode);
    EXPECT_EQ(floor->CanAttack(c.FromX, c.FromY, c.ToX, c.ToY, c.Mode), c.Allowed);
  }
  // The wall at (4, 2) lies on the row between (2, 2) and the target at (6, 2).
  floor->terrain[CellIndex(4, 2)] = TerrainWall;
  EXPECT_FALSE(floor->CanAttack(2, 2, 6, 2, 1)) << "a wall between stops the reach";
}

// Someone standing on the cell refuses the step even with terrain ignored, while CanEnter answers
// from terrain alone.
TEST(StageMoves, AStepOntoACharacterIsRefused) {
  auto floor = MakeFloor({"####", "#..#", "####"});
  CCharacter standing;
  floor->characterAt[CellIndex(2, 1)] = &standing;
  EXPECT_FALSE(floor->CanStep(1, 1, 2, 1, 1));
  EXPECT_TRUE(floor->CanEnter(2, 1, 0)) << "entering looks at terrain only";
}

// Registers the fixture's player with the game for the length of one test, and clears it so no
// pointer to the finished fixture stays behind.
class PlayerOnFloor : public ::testing::Test {
protected:
  void SetUp() override { GetGameMain()->Player = &player; }
  void TearDown() override { GetGameMain()->Player = nullptr; }
  CCharacterPlayer player;
};

// The first move puts the player on (3, 4). The second sets the camera to the new cell (4, 5) and
// the previous camera to where the camera stood before (3, 4).
TEST_F(PlayerOnFloor, MovingThePlayerCarriesTheCamera) {
  CStageData floor;
  floor.CameraX = floor.PrevCameraX = 3;
  floor.CameraY = floor.PrevCameraY = 4;
  ASSERT_TRUE(floor.MoveCharacterTo(3, 4, &player));
  ASSERT_TRUE(floor.MoveCharacterTo(4, 5, &player));
  EXPECT_EQ(floor.GetCharacterAt(4, 5), &player);
  EXPECT_EQ(floor.GetCharacterAt(3, 4), nullptr) << "the old cell is cleared";
  EXPECT_EQ(floor.CameraX, 4);
  EXPECT_EQ(floor.CameraY, 5);
  EXPECT_EQ(floor.PrevCameraX, 3);
  EXPECT_EQ(floor.PrevCameraY, 4);
  EXPECT_EQ(floor.ScrollCounter, 8) << "the caller starts the scroll";

  CCharacter other;
  floor.characterAt[CellIndex(6, 6)] = &other;
  // Refused moves: an occupied cell, x of -1, y of 40 and a null character.
  EXPECT_FALSE(floor.MoveCharacterTo(6, 6, &player));
  EXPECT_FALSE(floor.MoveCharacterTo(-1, 6, &player));
  EXPECT_FALSE(floor.MoveCharacterTo(6, 40, &player));
  EXPECT_FALSE(floor.MoveCharacterTo(7, 7, nullptr));
  EXPECT_EQ(floor.GetCharacterAt(4, 5), &player) << "a refused move changes nothing";
  EXPECT_EQ(floor.CameraX, 4);
  EXPECT_EQ(floor.PrevCameraX, 3);

  // The old cell (6, 6) is cleared even though the character was put there straight into
  // characterAt rather than moved there.
  ASSERT_TRUE(floor.MoveCharacterTo(8, 8, &other));
  EXPECT_EQ(floor.CameraX, 4) << "only the player moves the view";
  EXPECT_EQ(floor.GetCharacterAt(6, 6), nullptr);
}

// Screen coordinates are cell offsets from the camera: 25 - 20 = 5 and 12 - 20 = -8. The draw area
// is the camera plus or minus 10 columns and 8 rows, so x 10 to 30 and y 12 to 28 are in, while 31
// and 11 are out.
TEST(StageCamera, TheViewIs21By17CellsAroundTheCamera) {
  CStageData floor;
  floor.CameraX = 20;
  floor.CameraY = 20;
  EXPECT_EQ(floor.ToScreenX(25), 5);
  EXPECT_EQ(floor.ToScreenY(12), -8);
  EXPECT_TRUE(floor.IsInDrawArea(30, 28));
  EXPECT_TRUE(floor.IsInDrawArea(10, 12));
  EXPECT_FALSE(floor.IsInDrawArea(31, 20));
  EXPECT_FALSE(floor.IsInDrawArea(20, 11));
  EXPECT_EQ(floor.IsOnScreen(9, 20), floor.IsInDrawArea(9, 20));
}

// A mining point keeps items off its cell while it stands.
class MiningPointStandIn : public CCharacter {
public:
  // The test sets hp to 5 and then to 0, so PutItemAt sees both answers of this override.
  bool CanShareCellWithItem() const override { return hp <= 0; }
};

TEST(StageItems, PutItemAtTakesFloorAndCorridorOnly) {
  // Here '+' is corridor, '>' stairs and 'h' monster-house floor.
  auto floor = MakeFloor({
      "######",
      "#..>+#",
      "#h..##",
      "######",
  });
  MiningPointStandIn mine;
  mine.hp = 5;
  floor->characterAt[CellIndex(2, 2)] = &mine;
  // Items still lying on the floor when the test ends are not deleted here; only the one taken
  // back by RemoveItemAt is.
  CItem* item = new CItem;
  EXPECT_FALSE(floor->PutItemAt(3, 1, item)) << "stairs";
  EXPECT_FALSE(floor->PutItemAt(0, 0, item)) << "wall";
  EXPECT_FALSE(floor->PutItemAt(-1, 1, item));
  EXPECT_FALSE(floor->PutItemAt(2, 2, item)) << "a standing mining point";
  EXPECT_FALSE(floor->PutItemAt(1, 1, nullptr));
  ASSERT_TRUE(floor->PutItemAt(4, 1, item)) << "corridor";
  EXPECT_EQ(floor->GetItemAt(4, 1), item);
  EXPECT_EQ(item->GetX(), 4);
  EXPECT_EQ(item->GetY(), 1);

  // Putting the same item at a new cell moves it, so the corridor cell is empty again.
  ASSERT_TRUE(floor->PutItemAt(1, 2, item)) << "monster-house floor";
  EXPECT_EQ(floor->GetItemAt(4, 1), nullptr) << "an item lies on one cell only";
  // GetFreeFloorCode reports TerrainRoom for the house cell while it holds the item, and also for
  // plain floor and the corridor. Once the item is removed, the house cell reports its own code
  // again.
  EXPECT_EQ(floor->GetFreeFloorCode(1, 2), TerrainRoom) << "an item takes the cell";
  EXPECT_EQ(floor->GetFreeFloorCode(1, 1), TerrainRoom);
  EXPECT_EQ(floor->GetFreeFloorCode(4, 1), TerrainRoom);

  CItem* second = new CItem;
  EXPECT_FALSE(floor->PutItemAt(1, 2, second)) << "the cell holds an item";
  mine.hp = 0;
  ASSERT_TRUE(floor->PutItemAt(2, 2, second)) << "a spent mining point lets it lie";

  ASSERT_TRUE(floor->RemoveItemAt(1, 2));
  EXPECT_EQ(floor->GetItemAt(1, 2), nullptr);
  EXPECT_EQ(floor->GetFreeFloorCode(1, 2), TerrainMonsterHouse);
  delete item;  // removed: the caller's again
}

// The default floor is all room floor, so (5, 5) takes the trap. GetItemAt returns it either way,
// while GetRevealedItemAt returns it only once it is revealed.
TEST(StageItems, HiddenTrapsAreNotReported) {
  CStageData floor;
  CItem* trap = new CItem;
  trap->SetRevealed(false);
  ASSERT_TRUE(floor.PutItemAt(5, 5, trap));
  EXPECT_EQ(floor.GetItemAt(5, 5), trap);
  EXPECT_EQ(floor.GetRevealedItemAt(5, 5), nullptr);
  trap->SetRevealed(true);
  EXPECT_EQ(floor.GetRevealedItemAt(5, 5), trap);
}

// Records every cell DropItemNear offers and refuses them all.
class RefusingFloor : public CStageData {
public:
  // Refusing every offer lets DropItemNear run through every cell it would try, in order.
  bool PutItemAt(int x, int y, CItem*) override {
    Tried.emplace_back(x, y);
    return false;
  }
  std::vector<std::pair<int, int>> Tried;
};

TEST(StageItems, DropItemNearTriesRingsInOrder) {
  using Cells = std::vector<std::pair<int, int>>;
  // The centre cell is offered eight times before any ring.
  const Cells centre(8, {5, 5});
  // In ring 1 each neighbour is offered twice: above and below, then left and right. The corners
  // come top-left, top-right, bottom-left, bottom-right, then top-left, bottom-left, top-right,
  // bottom-right. Columns first swaps the two straight pairs and the two corner orders.
  const Cells rowsFirst = {{5, 4}, {5, 4}, {5, 6}, {5, 6}, {4, 5}, {4, 5}, {6, 5}, {6, 5},
                           {4, 4}, {6, 4}, {4, 6}, {6, 6}, {4, 4}, {4, 6}, {6, 4}, {6, 6}};
  const Cells columnsFirst = {{4, 5}, {4, 5}, {6, 5}, {6, 5}, {5, 4}, {5, 4}, {5, 6}, {5, 6},
                              {4, 4}, {4, 6}, {6, 4}, {6, 6}, {4, 4}, {6, 4}, {4, 6}, {6, 6}};
  for (bool columns : {false, true}) {
    SCOPED_TRACE(columns ? "columns first" : "rows first");
    RefusingFloor floor;
    EXPECT_FALSE(floor.DropItemNear(5, 5, nullptr, columns));
    ASSERT_GE(floor.Tried.size(), 24u);
    EXPECT_EQ(Cells(floor.Tried.begin(), floor.Tried.begin() + 8), centre);
    EXPECT_EQ(Cells(floor.Tried.begin() + 8, floor.Tried.begin() + 24), columns ? columnsFirst : rowsFirst);
    // The rings go on while any cell of one lies on the map: to 34 cells away.
    int farthest = 0;
    for (auto [x, y] : floor.Tried) {
      ASSERT_TRUE(IsOnMap(x, y));
      farthest = std::max({farthest, std::abs(x - 5), std::abs(y - 5)});
    }
    // 34 is 39 - 5: the distance from the centre to the map's far edge at x and y 39.
    EXPECT_EQ(farthest, 34);
  }
  // The forced drop offers the ring cells in the columns-first order; its result is not checked.
  RefusingFloor forced;
  forced.DropItemNearForced(5, 5, nullptr);
  EXPECT_EQ(Cells(forced.Tried.begin() + 8, forced.Tried.begin() + 24), columnsFirst);
}

TEST(StageItems, DropItemNearFindsTheNearestCellThatTakesIt) {
  auto floor = MakeFloor({
      "#####",
      "#...#",
      "#...#",
      "#####",
  });
  // The item on (1, 1) makes the centre refuse, so the drop has to reach ring 1.
  CItem* lying = new CItem;
  ASSERT_TRUE(floor->PutItemAt(1, 1, lying));
  CItem* dropped = new CItem;
  ASSERT_TRUE(floor->DropItemNear(1, 1, dropped, true));
  EXPECT_EQ(floor->GetItemAt(2, 1), dropped) << "ring 1, column cells first: (2, 1) before (1, 2)";
  EXPECT_EQ(dropped->GetX(), 2);

  // The one open cell takes the first item as the centre; the second item finds no free cell.
  auto full = MakeFloor({"###", "#.#", "###"});
  CItem* first = new CItem;
  ASSERT_TRUE(full->DropItemNear(1, 1, first, false));
  CItem* homeless = new CItem;
  EXPECT_FALSE(full->DropItemNear(1, 1, homeless, false)) << "no cell takes it";
  // A refused drop leaves the item with the caller, so the test deletes it.
  delete homeless;
}

TEST(StageRooms, FindRoomExitOnEachSide) {
  const auto floor = MakeFloor({
      "##########",
      "#####+####",
      "#.......+#",
      "+.......##",
      "#........+",
      "#######+##",
  });
  struct Case {
    int X, Y, Side;
    bool Found;
    int ExitX, ExitY;
  };
  // Side 0 is above, 1 below, 2 left and 3 right. The output x and y start at -9 and are checked
  // only when an exit is found.
  const Case cases[] = {
      {3, 3, 0, true, 5, 1},   // above: scanned towards higher x after lower x found none
      {6, 3, 0, true, 5, 1},   // above: towards lower x first
      {3, 3, 1, true, 7, 5},   // below
      {3, 3, 2, true, 0, 3},   // left
      {3, 2, 3, true, 8, 2},   // right, first corridor scanning up from y 2
      {3, 4, 3, true, 9, 4},   // right: row 4 reaches a column further
      {3, 3, 9, true, 8, 2},   // any other side is the higher x
      {5, 1, 0, false, 0, 0},  // not in a room
      {0, 0, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.X << ", " << c.Y << ") side " << c.Side);
    int x = -9, y = -9;
    EXPECT_EQ(floor->FindRoomExit(c.X, c.Y, x, y, c.Side), c.Found);
    if (c.Found) {
      EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.ExitX, c.ExitY));
    }
  }
}

TEST(StageRooms, IsConnectedFloodsAlongRowsAndColumns) {
  // Open cells must all join through rows and columns. Here the corridor (3, 1) links the floor at
  // (1, 1) and (2, 1) to the floor at (3, 2).
  EXPECT_TRUE(MakeFloor({"#####", "#..+#", "###.#", "#####"})->IsConnected());
  EXPECT_FALSE(MakeFloor({"#####", "#.#.#", "#####"})->IsConnected()) << "two rooms apart";
  EXPECT_FALSE(MakeFloor({"####", "#.##", "##.#", "####"})->IsConnected()) << "diagonals do not join";
  EXPECT_TRUE(MakeFloor({"#####", "#.~r#", "#####"})->IsConnected()) << "anything but wall is open";
  // A map with no open cell counts as connected.
  EXPECT_TRUE(MakeFloor({})->IsConnected()) << "all wall";
  CStageData open;
  EXPECT_TRUE(open.IsConnected()) << "all room floor";
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
