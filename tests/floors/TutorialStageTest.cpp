// The tutorial floor: its rooms, its lesson texts and the step machine that
// opens the way one lesson at a time, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "FloorGenerationSupport.h"
#include "app/CGameMain.h"
#include "characters/CCharacterPlayer.h"
#include "floors/CStageDataTutorial.h"
#include "floors/StageFactory.h"
#include "items/CItem.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "platform/CMyInput.h"
#include "platform/Random.h"
#include "platform/TextTable.h"
#include "screens/CGameInputMainMenu.h"
#include "ui/CGameInputMain.h"
#include "ui/InputTrigger.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using itemtest::ToUtf8;

// Ids as the lessons use them. Sword is an ordinary item to carry or drop, Potion is what the
// potion lesson checks the pack for, and Stone is what the recipe and enchant lessons look for,
// both in the pack and in a sword's slots.
constexpr ItemId Potion = 0x900, Stone = 0xa00, Sword = 0x000;

// Builds the tutorial floor around WithPlayer's player, makes it the game's current stage and
// generates it. TearDown puts back everything a test changes outside the floor: bindings, the open
// message, the menu step, the device and the language.
class Tutorial : public floorgen::WithPlayer {
protected:
  void SetUp() override {
    floorgen::WithPlayer::SetUp();
    // Both binding tables are copied before any test rebinds a key or a pad button, so TearDown
    // can restore them byte for byte.
    std::memcpy(savedPads_, GetInput()->PadBindingMatrix, sizeof savedPads_);
    std::memcpy(savedKeys_, GetInput()->KeyBindingTable, sizeof savedKeys_);
    // A message still open here would make the first lesson-text check read old text.
    GetGameInputMain()->CloseMessage();
    // The static_cast relies on CreateStage(TutorialStage) building a CStageDataTutorial. The
    // fixture owns the floor; the game only points at it through CurrentStage.
    floor_.reset(static_cast<CStageDataTutorial*>(CreateStage(TutorialStage)));
    ASSERT_NE(floor_, nullptr);
    GetGameMain()->CurrentStage = floor_.get();
    floor_->GenerateFloor();
  }
  void TearDown() override {
    // The game's pointer is cleared before floor_.reset(), so it never points at the freed floor.
    GetGameMain()->CurrentStage = nullptr;
    floorgen::WithPlayer::TearDown();
    floor_.reset();
    GetGameInputMain()->CloseMessage();
    // TutorialStep lives on the main menu screen, which outlives each test, so it is zeroed here.
    GetGameInputMainMenu()->TutorialStep = 0;
    std::memcpy(GetInput()->PadBindingMatrix, savedPads_, sizeof savedPads_);
    std::memcpy(GetInput()->KeyBindingTable, savedKeys_, sizeof savedKeys_);
    // Every test then finds a keyboard, no pad and English, whatever it switched to.
    UseDevice(InputDevice::Keyboard, false);
    GetGameMain()->Settings.Block.Language = LanguageEnglish;
  }
  // The device pressed last, and whether a pad answers.
  static void UseDevice(InputDevice device, bool padAttached) {
    GetInput()->LastDevice = device;
    GetInput()->PadAttached = padAttached;
  }
  // The text that standing on (x, y) shows, as UTF-8.
  std::string LessonAt(int x, int y) {
    // Fails, naming the cell, when the cell holds no lesson. The first message row is turned into
    // UTF-8 so Japanese text can be compared as a std::string.
    EXPECT_TRUE(floor_->OnTurnEvent(x, y)) << x << "," << y;
    return ToUtf8(GetGameInputMain()->GetMessageRow(0));
  }
  // Player() answers a base pointer; AddItem is reached through the player type.
  CCharacterPlayer& P() { return static_cast<CCharacterPlayer&>(*Player()); }
  void MoveTo(int x, int y) {
    // Both the floor's grid and the character's own coordinates are set, so they agree on where
    // the player stands.
    ASSERT_TRUE(floor_->MoveCharacterTo(x, y, Player()));
    Player()->SetPosition(x, y);
  }
  // Steps already done, as a reloaded floor would hold them.
  void Done(int steps) {
    // Step s counts as done when EventFlags[s] is 1. Done(2) sets flags 0 and 1, so the floor
    // works on step 2, the bush lesson entered at (12, 13).
    for (int s = 0; s < steps; ++s) floor_->EventFlags[s] = 1;
  }
  // The bush, tree or rock at the cell gone from the floor.
  void Mine(int x, int y) { floor_->characterAt[CellIndex(x, y)] = nullptr; }
  // A gate is three cells in a line starting from its first cell. Gates 1, 2, 5, 6 and 8 run down
  // and the others run across. So gate 3, starting at (15, 11), covers (15..17, 11), and gate 1
  // covers (12, 22..24). The gate number is 1-based, and the result is true only if all three
  // cells hold the code.
  bool GateIs(int gate, TerrainCode code) {
    static constexpr std::array<std::array<int, 2>, 8> first = {
        {{12, 22}, {12, 14}, {15, 11}, {23, 11}, {28, 14}, {28, 22}, {23, 27}, {20, 22}}};
    const bool down = gate == 1 || gate == 2 || gate == 5 || gate == 6 || gate == 8;
    for (int i = 0; i < 3; ++i) {
      const int x = first[gate - 1][0] + (down ? 0 : i), y = first[gate - 1][1] + (down ? i : 0);
      if (floor_->terrain[CellIndex(x, y)] != code) return false;
    }
    return true;
  }
  int ItemsOnFloor() {
    int n = 0;
    // Counts the occupied item cells of the whole floor; each bool adds 0 or 1.
    for (const CItem* item : floor_->itemAt) n += item != nullptr;
    return n;
  }

  // Owned by the fixture for the whole test, while GetGameMain()->CurrentStage points at it.
  std::unique_ptr<CStageDataTutorial> floor_;

private:
  // Sized like the input's tables, so each memcpy moves a whole table.
  std::uint8_t savedPads_[PadMatrixRows][PadButtonCount] = {};
  std::uint32_t savedKeys_[InputActionCount] = {};
};

TEST_F(Tutorial, NineRoomsThePlayerAndThreeMiningPointsAndNothingElse) {
  int room = 0, wall = 0;
  // A cell adds to room if it is TerrainRoom, to wall if it is TerrainWall, and to neither
  // otherwise. 225 is nine rooms of 5 by 5 cells, like the 10..14 by 9..13 room scanned further
  // down. Every other cell being wall means no corridor is open yet.
  for (TerrainCode t : floor_->terrain) (t == TerrainRoom ? room : wall) += t == TerrainRoom || t == TerrainWall;
  EXPECT_EQ(room, 225);
  EXPECT_EQ(wall, StageCellCount - 225);
  // Before the first Update, every gate is still wall.
  for (int gate = 1; gate <= TutorialGateCount; ++gate) EXPECT_TRUE(GateIs(gate, TerrainWall)) << gate;
  EXPECT_EQ(floor_->GetCharacterAt(12, 27), Player());
  // The camera starts on the player's cell, (12, 27).
  EXPECT_EQ(floor_->CameraX, 12);
  EXPECT_EQ(floor_->PrevCameraY, 27);
  // Placed rock, tree, bush, in that order.
  const std::array<std::array<int, 3>, 3> points = {{{784, 28, 11}, {786, 20, 11}, {785, 12, 11}}};
  int n = 0;
  // The character list must hold exactly the three points, in placement order, each standing on
  // its own cell.
  for (CCharacter* c : GetGameMain()->Characters.Walk()) {
    ASSERT_LT(n, 3);
    EXPECT_EQ(c->type, points[n][0]);
    EXPECT_EQ(floor_->GetCharacterAt(points[n][1], points[n][2]), c);
    ++n;
  }
  EXPECT_EQ(n, 3);
  EXPECT_EQ(ItemsOnFloor(), 0);
  // The stairs appear only once the last gate opens, as the craft test shows.
  EXPECT_FALSE(floor_->IsStairs(TutorialStairsX, TutorialStairsY));

  EXPECT_EQ(floor_->StageId, 500);
  EXPECT_EQ(floor_->BgmTrack, 0);
  EXPECT_EQ(floor_->BgmResourceId, 10000);
  EXPECT_EQ(floor_->OverlayKind, 1);
  EXPECT_EQ(floor_->OverlayBlendMode, 2);
  EXPECT_EQ(floor_->GetSpawnTable(), nullptr);
  EXPECT_EQ(floor_->CreateNextFloor(), nullptr);
  // Each count getter must answer 0 and use exactly one random draw. After reseeding with 8, the
  // draw that follows the call must equal the second draw of a fresh sequence. In the line below,
  // the comma operator discards the first draw and keeps the second.
  for (int (CStageData::*count)() : {&CStageData::GetEnemyCount, &CStageData::GetItemCount, &CStageData::GetTrapCount}) {
    SeedRandom(8);
    const int second = (Random(), Random());
    SeedRandom(8);
    EXPECT_EQ((floor_.get()->*count)(), 0);
    EXPECT_EQ(Random(), second) << "one draw each";
  }
}

TEST_F(Tutorial, EachLessonCellShowsItsTextWithTheBoundButtonsEveryVisit) {
  UseDevice(InputDevice::Pad, true);
  // All pad bindings are cleared first, so only the buttons set below get named. An action left
  // with no button, like DIAGONAL MOVE, reads "-".
  std::memset(GetInput()->PadBindingMatrix, 0, sizeof GetInput()->PadBindingMatrix);
  GetInput()->PadBindingMatrix[3][2] = 1;  // DIRECTION on X; DIAGONAL MOVE on nothing
  GetInput()->PadBindingMatrix[0][0] = 1;  // ATTACK on A and B: the first counts
  GetInput()->PadBindingMatrix[0][1] = 1;
  GetInput()->PadBindingMatrix[1][9] = 1;  // DASH on RT
  CGameInputMain* screen = GetGameInputMain();
  // Two visits: the text shows again every time the player stands on the cell, not only the first
  // time.
  for (int visit = 0; visit < 2; ++visit) {
    // A held left press is planted before each visit.
    GetInput()->InputHistory[InputRowLeft][0] = 1;
    EXPECT_TRUE(floor_->OnTurnEvent(12, 27));
    EXPECT_STREQ(screen->GetMessageRow(0),
                 "USE +CONTROL PAD TO MOVE,\nX BUTTON TO CHANGE DIRECTION,\n- BUTTON TO DIAGONAL MOVE");
    EXPECT_LT(screen->GetMessageTimer(), 0);
    EXPECT_EQ(GetInput()->InputHistory[InputRowLeft][0], -1) << "a held key stops at the text";
  }
  EXPECT_TRUE(floor_->OnTurnEvent(12, 21));
  EXPECT_STREQ(screen->GetMessageRow(0), "USE A BUTTON TO ATTACK,\nRT BUTTON TO DASH,\nA+RT BUTTON TO SKIP TURN");
  // Cells whose lesson text comes unchanged from the language table, given as {x, y, text id}.
  const std::array<std::array<int, 3>, 8> plain = {{{12, 13, 711},
                                                    {18, 11, 712},
                                                    {26, 11, 713},
                                                    {28, 17, 724},
                                                    {28, 25, 725},
                                                    {22, 27, 726},
                                                    {20, 24, 727},
                                                    {20, 21, 728}}};
  for (const auto& cell : plain) {
    EXPECT_TRUE(floor_->OnTurnEvent(cell[0], cell[1]));
    EXPECT_STREQ(screen->GetMessageRow(0), GetCurrentLanguageText(cell[2])) << cell[2];
  }
  // After the message closes, cells next to lesson cells, such as (12, 26) one step from the
  // start, open nothing.
  screen->CloseMessage();
  EXPECT_FALSE(floor_->OnTurnEvent(12, 26));
  EXPECT_FALSE(floor_->OnTurnEvent(20, 19));
  EXPECT_FALSE(screen->IsMessageShown());
}

// On the keyboard the lessons name the bound keys, also after a rebinding,
// "-" for a key the layout cannot name; the pad's names only while the pad
// was pressed last and still answers.
TEST_F(Tutorial, TheLessonsNameTheKeysOfTheKeyboardInUseInBothLanguages) {
  struct Case {
    InputDevice Device;
    bool PadAttached;
    const char* Start;
  };
  const char* keys = "USE UP/DOWN/LEFT/RIGHT KEYS TO MOVE,\nA KEY TO CHANGE DIRECTION,\nD KEY TO DIAGONAL MOVE";
  const char* pad = "USE +CONTROL PAD TO MOVE,\nX BUTTON TO CHANGE DIRECTION,\nRB BUTTON TO DIAGONAL MOVE";
  // The pad's text appears only when the pad was pressed last and is still attached; the other
  // three pairings all read the keyboard text.
  const Case devices[] = {
      {InputDevice::Keyboard, false, keys},
      {InputDevice::Keyboard, true, keys},
      {InputDevice::Pad, false, keys},  // the pad is gone
      {InputDevice::Pad, true, pad},
  };
  for (const Case& c : devices) {
    UseDevice(c.Device, c.PadAttached);
    EXPECT_EQ(LessonAt(12, 27), c.Start) << static_cast<int>(c.Device) << c.PadAttached;
  }

  UseDevice(InputDevice::Keyboard, true);
  // Default keys: X attacks, Z dashes, and skipping a turn joins the two with "+".
  EXPECT_EQ(LessonAt(12, 21), "USE X KEY TO ATTACK,\nZ KEY TO DASH,\nX+Z KEYS TO SKIP TURN");
  EXPECT_EQ(LessonAt(28, 17), ToUtf8(GetText(LanguageEnglish, 724))) << "the English names no key";
  ASSERT_TRUE(GetInput()->SetKeyBinding('F', InputActionAttack));
  // 0xFF has no name in the layout, so DASH reads "-", also inside the "F+-" pair of the skip-turn
  // line.
  ASSERT_TRUE(GetInput()->SetKeyBinding(0xFF, InputActionDash));  // no key of the layout
  // UP rebound to W shows in the Japanese move lesson below, where only UP's name changes.
  ASSERT_TRUE(GetInput()->SetKeyBinding('W', InputActionUp));
  EXPECT_EQ(LessonAt(12, 21), "USE F KEY TO ATTACK,\n- KEY TO DASH,\nF+- KEYS TO SKIP TURN");

  GetGameMain()->Settings.Block.Language = LanguageJapanese;
  ASSERT_TRUE(GetInput()->SetKeyBinding('M', InputActionMenu));
  EXPECT_EQ(LessonAt(12, 27), "W/DOWN/LEFT/RIGHTキーで いどう、\nAキーで むきを かえる、\nDキーで ななめいどう");
  EXPECT_EQ(LessonAt(12, 21), "Fキーで こうげき、\n-キーで ダッシュ、\nF+-キーで ターンを とばす");
  // The Japanese potion lesson names the menu key: M after the rebinding, and the Y button on the
  // pad.
  const std::string potion = LessonAt(28, 17);
  EXPECT_NE(potion.find("Mキーで メニューを ひらいて"), std::string::npos) << potion;
  UseDevice(InputDevice::Pad, true);
  EXPECT_NE(LessonAt(28, 17).find("Yボタンで メニューを ひらいて"), std::string::npos);
}

TEST_F(Tutorial, TheFirstGatesOpenAtOnceAndCloseBehindThePlayer) {
  // Satiety is set low, and one Update puts it back to 2000.
  Player()->satiety = 3;
  floor_->Update();
  EXPECT_EQ(Player()->satiety, 2000) << "never hungry here";
  // The first Update sets the menu's TutorialStep to 1, opens gate 1 and leaves gate 2 shut.
  EXPECT_EQ(GetGameInputMainMenu()->TutorialStep, 1u);
  EXPECT_TRUE(GateIs(1, TerrainCorridor));
  EXPECT_TRUE(GateIs(2, TerrainWall));
  // (12, 24) is the last cell of gate 1; standing inside the gate does not finish step 0.
  MoveTo(12, 24);
  floor_->Update();
  EXPECT_EQ(floor_->EventFlags[0], 0);
  // Reaching (12, 21) in the next room sets flag 0 and walls gate 1 behind the player in the same
  // Update. Gate 2 opens only on the Update after that.
  MoveTo(12, 21);
  floor_->Update();
  EXPECT_EQ(floor_->EventFlags[0], 1);
  EXPECT_TRUE(GateIs(1, TerrainWall));
  floor_->Update();
  EXPECT_TRUE(GateIs(2, TerrainCorridor));
  EXPECT_EQ(floor_->GetCurrentStep(), 1);
}

TEST_F(Tutorial, AMiningLessonsGateFollowsTheFloorBeingClearAndThePointBeingGone) {
  // Steps 0 and 1 are done; (12, 13) is the bush lesson's cell, and the bush stands at (12, 11).
  Done(2);
  MoveTo(12, 13);
  floor_->Update();
  EXPECT_TRUE(GateIs(3, TerrainWall)) << "the bush still stands";
  Mine(12, 11);
  // A sword at (11, 10) plays the mined point's drop: the gate waits until no item lies anywhere
  // on the floor.
  CItem* material = CreateItem(Sword);
  ASSERT_TRUE(floor_->PutItemAt(11, 10, material));
  floor_->Update();
  EXPECT_TRUE(GateIs(3, TerrainWall)) << "what it dropped still lies there";
  // RemoveItemAt takes the item off the floor without freeing it, so it can go into the pack;
  // carried items do not count.
  ASSERT_TRUE(floor_->RemoveItemAt(11, 10));
  ASSERT_TRUE(P().AddItem(material));
  floor_->Update();
  EXPECT_TRUE(GateIs(3, TerrainCorridor));
  // An item put down anywhere shuts it again, until it is taken back.
  CItem* dropped = CreateItem(Sword);
  ASSERT_TRUE(floor_->PutItemAt(30, 29, dropped));
  floor_->Update();
  EXPECT_TRUE(GateIs(3, TerrainWall));
  floor_->RemoveItemAt(30, 29);
  // The floor does not free removed items, so the test frees this one.
  delete dropped;
  floor_->Update();
  EXPECT_TRUE(GateIs(3, TerrainCorridor));
  // Reaching (18, 11), the tree room, ends step 2: the gate shuts behind the player and the step
  // becomes 3.
  MoveTo(18, 11);
  floor_->Update();
  EXPECT_TRUE(GateIs(3, TerrainWall));
  EXPECT_EQ(floor_->GetCurrentStep(), 3);
  // Gate 4, for step 3, stays wall while the tree at (20, 11) stands.
  floor_->Update();
  EXPECT_TRUE(GateIs(4, TerrainWall)) << "the tree stands";
}

TEST_F(Tutorial, AGateNeverClosesOnThePlayerNorWallsInAnItem) {
  // The bush lesson with the bush already gone, so gate 3 opens and the player can walk into it.
  Done(2);
  Mine(12, 11);
  MoveTo(16, 11);  // inside gate 3
  floor_->Update();
  ASSERT_TRUE(GateIs(3, TerrainCorridor));
  // Dropped where the player stands: the floor is no longer clear, but the
  // gate stays open round the player.
  ASSERT_TRUE(floor_->PutItemAt(16, 11, CreateItem(Sword)));
  floor_->Update();
  EXPECT_TRUE(GateIs(3, TerrainCorridor));
  // Back in the bush room: the gate shuts and the item comes along.
  MoveTo(14, 11);
  floor_->Update();
  EXPECT_TRUE(GateIs(3, TerrainWall));
  EXPECT_EQ(ItemsOnFloor(), 1);
  EXPECT_EQ(floor_->GetItemAt(16, 11), nullptr);
  const CItem* moved = nullptr;
  // Scans the bush room, x 10..14 and y 9..13, for the moved item.
  for (int x = 10; x <= 14; ++x)
    for (int y = 9; y <= 13; ++y)
      if (floor_->GetItemAt(x, y)) moved = floor_->GetItemAt(x, y);
  ASSERT_NE(moved, nullptr) << "in the player's room, within reach";
  // Chebyshev distance of at most 1: the item lies on or next to the player's cell, (14, 11).
  EXPECT_LE(std::max(std::abs(moved->GetX() - 14), std::abs(moved->GetY() - 11)), 1);

  // A gate closing behind a finished step moves what lies in it too.
  std::unique_ptr<CStageDataTutorial> fresh(static_cast<CStageDataTutorial*>(CreateStage(TutorialStage)));
  // Clears the first floor's placed characters before the second floor generates its own.
  GetGameMain()->Characters.DeleteAllButPlayer();
  GetGameMain()->CurrentStage = fresh.get();
  fresh->GenerateFloor();
  // The first Update opens gate 1, so the item can be put on its cell, (12, 23).
  fresh->Update();
  ASSERT_TRUE(fresh->PutItemAt(12, 23, CreateItem(Sword)));
  ASSERT_TRUE(fresh->MoveCharacterTo(12, 21, Player()));
  Player()->SetPosition(12, 21);
  fresh->Update();
  EXPECT_EQ(fresh->EventFlags[0], 1);
  EXPECT_EQ(fresh->GetItemAt(12, 23), nullptr);
  EXPECT_EQ(fresh->terrain[CellIndex(12, 23)], TerrainWall);
  // Counts the items in the room the player reached, x 10..14 and y 17..21; only the moved item
  // should be there.
  int nearPlayer = 0;
  for (int x = 10; x <= 14; ++x)
    for (int y = 17; y <= 21; ++y) nearPlayer += fresh->GetItemAt(x, y) != nullptr;
  EXPECT_EQ(nearPlayer, 1);
  // The game points back at floor_ before fresh is destroyed at the end of the test.
  GetGameMain()->CurrentStage = floor_.get();
}

TEST_F(Tutorial, CraftLessonsOpenTheirGateForTheItemCarriedNeverTheOneUnderfoot) {
  // Steps 0 to 4 are done; (28, 17) holds the potion lesson, step 5, whose text is 724.
  Done(5);
  MoveTo(28, 17);
  floor_->Update();
  EXPECT_EQ(GetGameInputMainMenu()->TutorialStep, 2u);
  EXPECT_STREQ(GetGameInputMain()->GetMessageRow(0), GetCurrentLanguageText(724));
  EXPECT_TRUE(GateIs(6, TerrainWall));
  // A potion lying under the player is not carried.
  ASSERT_TRUE(floor_->PutItemAt(28, 17, CreateItem(Potion)));
  floor_->Update();
  EXPECT_EQ(floor_->EventFlags[5], 0);
  CItem* potion = floor_->GetItemAt(28, 17);
  floor_->RemoveItemAt(28, 17);
  ASSERT_TRUE(P().AddItem(potion));
  floor_->Update();
  EXPECT_EQ(floor_->EventFlags[5], 1);
  EXPECT_TRUE(GateIs(6, TerrainCorridor));
  floor_->Update();
  // Finishing the step sets TutorialStep back to 1, while gate 6 stays open.
  EXPECT_EQ(GetGameInputMainMenu()->TutorialStep, 1u);
  EXPECT_TRUE(GateIs(6, TerrainCorridor)) << "open until the player is through";
  // (28, 25) lies past gate 6, and arriving there shuts it.
  MoveTo(28, 25);
  floor_->Update();
  EXPECT_TRUE(GateIs(6, TerrainWall));

  // The recipe lesson wants the stone; the enchant lesson wants it in the
  // first enchant slot only.
  floor_->Update();
  EXPECT_EQ(GetGameInputMainMenu()->TutorialStep, 3u);
  CItem* stone = CreateItem(Stone);
  ASSERT_TRUE(P().AddItem(stone));
  floor_->Update();
  EXPECT_TRUE(GateIs(7, TerrainCorridor));
  // At (22, 27), one Update finishes the step and the next starts the enchant lesson, with
  // TutorialStep 4.
  MoveTo(22, 27);
  floor_->Update();
  floor_->Update();
  EXPECT_EQ(GetGameInputMainMenu()->TutorialStep, 4u);
  CItem* sword = CreateItem(Sword);
  sword->Enchantments[1] = Stone;
  ASSERT_TRUE(P().AddItem(sword));
  floor_->Update();
  EXPECT_EQ(floor_->EventFlags[9], 0) << "slot 1 does not count";
  // The stairs appear only together with the last gate.
  EXPECT_FALSE(floor_->IsStairs(TutorialStairsX, TutorialStairsY));
  sword->Enchantments[0] = Stone;
  floor_->Update();
  EXPECT_EQ(floor_->EventFlags[9], 1);
  EXPECT_TRUE(GateIs(8, TerrainCorridor));
  EXPECT_TRUE(floor_->IsStairs(TutorialStairsX, TutorialStairsY));
  MoveTo(20, 21);
  floor_->Update();
  EXPECT_TRUE(GateIs(8, TerrainWall));
  // 11 is the last step; its flag is never set, so the floor stays on it.
  EXPECT_EQ(floor_->GetCurrentStep(), 11);
  floor_->Update();
  EXPECT_EQ(floor_->EventFlags[11], 0) << "the last step never ends";
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
