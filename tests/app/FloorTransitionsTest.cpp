// Around the turn: the stairs down to a new floor, the goal items, the
// player's death, quitting, and the starts of a run (new and continued).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TurnTestSupport.h"
#include "characters/CharacterFactory.h"
#include "items/ItemFactory.h"
#include "system/DebugLines.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using namespace turntest;

// An item given to the player before the stairs, so the new floor can be checked to keep what the
// player carries.
constexpr ItemId Herb = 0x800;

// The floor below: its generation puts the player on (2, 2).
class FloorBelow : public TracingFloor {
public:
  // A walled 6 by 5 room whose open cells run from (1,1) to (4,3), so the cell (2,2) that
  // generation uses is floor.
  FloorBelow() : TracingFloor({"######", "#....#", "#....#", "#....#", "######"}) {}
  // Stands in for building the next floor. It counts its calls, so the test can see the floor is
  // generated exactly once, and it puts the player at (2,2).
  void GenerateFloor() override {
    ++Generated;
    CCharacter* player = GetGameMain()->Player;
    player->SetPosition(2, 2);
    MoveCharacterTo(2, 2, player);
  }
  int Generated = 0;
};

// Writes down every entry it is set to; the dying chain 80-83 ends the run
// at 83, as the player's own does.
class PosingPlayer : public TestPlayer {
public:
  // Links entries 80, 81 and 82 each to the next and gives 83 no successor, so a pose begun at 80
  // plays through to 83 and stops.
  PosingPlayer() {
    for (int e = 80; e <= 82; ++e) frames[static_cast<std::size_t>(e)].next = e + 1;
    frames[83].next = -1;
  }
  // Records the entry before the base class sees it, then on 83 moves the game to StateGameOver
  // itself. The clearing value -1 is not recorded, so Poses lists only real poses.
  void SetAnimation(AnimationEntry entry) override {
    if (entry != -1) Poses.push_back(entry);
    TestPlayer::SetAnimation(entry);
    if (entry == 83) GetStateController()->ChangeState(StateGameOver);
  }
  std::vector<AnimationEntry> Poses;
};

class FloorTransitions : public TurnFixture {
protected:
  // Places the player, makes it the game's player with two action points and enters
  // StateMainNormal. The trace is cleared last, so the test sees only the states that follow.
  PosingPlayer* BeginAt(int x, int y) {
    auto* p = Place<PosingPlayer>(x, y);
    game->Player = p;
    p->actionPoints = 2;
    GetStateController()->ChangeState(StateMainNormal);
    Trace().clear();
    return p;
  }
  Bytes Save() const { return ReadBytes(folder.File("save")); }
};

TEST_F(FloorTransitions, TheStairsLeadThroughTheFadeToANewFloor) {
  game->Settings.Block.FloorNumber = 4;
  auto* below = new FloorBelow;
  Tracing()->Next = below;
  PosingPlayer* p = BeginAt(5, 3);
  p->AddItem(CreateItem(Herb));
  // A monster in the middle of its blow holds the turn when it goes.
  auto* m = Place<TestMonster>(7, 3);
  // A duration of 1000 outlasts every frame the test runs before the floor changes, so the
  // attack's hold is still there at the change.
  m->frames[AnimationAttack].duration = 1000;
  m->SetAnimation(AnimationAttack);
  ASSERT_EQ(GetStateController()->GetHoldCount(), 1);

  GetStateController()->ChangeState(StateStageEnd);
  // Sixteen frames take the fade to full black while the old floor is still current.
  for (int i = 0; i < 16; ++i) Frame();
  EXPECT_EQ(GetStateController()->GetStateId(), StateStageEnd);
  EXPECT_EQ(GetScreenEffect()->FadeValue, 255);
  EXPECT_EQ(game->CurrentStage, stage);

  // The seventeenth frame swaps floors: the state becomes StateStageStart and the floor number
  // goes from 4 to 5.
  Frame();
  EXPECT_EQ(GetStateController()->GetStateId(), StateStageStart);
  EXPECT_EQ(game->CurrentStage, below);
  stage = below;
  EXPECT_EQ(below->Generated, 1);
  EXPECT_EQ(game->Settings.Block.FloorNumber, 5u);
  // The monster stays behind: only the player is left, in slot 1, and the hold its attack kept is
  // gone too.
  EXPECT_EQ(game->Characters.GetCount(), 1);
  EXPECT_EQ(game->Characters.GetAt(1), p);
  EXPECT_EQ(p->GetItemCount(), 1);
  EXPECT_EQ(GetStateController()->GetHoldCount(), 0);
  EXPECT_EQ(Screen(27).Begun, 1);

  // The card opens and begins to close; "save" is written; the card ends.
  EXPECT_EQ(FramesToNextTurn(), 7);
  EXPECT_EQ(GetScreenEffect()->FadeValue, 0);
  const Bytes save = Save();
  ASSERT_GT(save.size(), 8192u);
  // Offset 60 of the save is expected to carry 5, the same as the new floor number.
  EXPECT_EQ(U32At(save, 60), 5u);
  EXPECT_EQ(U32At(save, 64), 1u);
  // Seven frames after the card begins, the play screen (15) is the input chain's child, while the
  // card (27) is in its resuming phase.
  EXPECT_EQ(GetGameInputController()->GetChild(), &Screen(15));
  EXPECT_EQ(Screen(27).Updates, 7);
  EXPECT_EQ(Screen(27).GetPhase(), ScreenResuming);
}

// No Next floor is set here, so the stairs find nothing below.
TEST_F(FloorTransitions, AFloorWithNothingBelowIsKept) {
  game->Settings.Block.FloorNumber = 4;
  BeginAt(5, 3);
  TestMonster* m = Place<TestMonster>(7, 3);
  GetStateController()->ChangeState(StateStageEnd);
  DebugLinesShown shown;
  testing::internal::CaptureStderr();
  for (int i = 0; i < 17; ++i) Frame();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no floor below"), std::string::npos) << err;
  // Even without a new floor the state reaches StateStageStart, but the floor, its number 4 and
  // the monster at (7,3) all stay.
  EXPECT_EQ(GetStateController()->GetStateId(), StateStageStart);
  EXPECT_EQ(game->CurrentStage, stage);
  EXPECT_EQ(game->Settings.Block.FloorNumber, 4u);
  EXPECT_EQ(stage->GetCharacterAt(7, 3), m);
  FramesToNextTurn();
  EXPECT_EQ(GetStateController()->GetStateId(), StateMainNormal);
}

TEST_F(FloorTransitions, AGoalItemEndsTheDungeonAtTheEndOfTheStep) {
  const struct {
    const char* What;
    ItemId Id;
    int StageId;
    std::vector<std::string> Rows;
    AnimationEntry Pose;
    const char* Message;
    ScreenId Screen;
  } cases[] = {
      {"a crystal", 0xD00, 1, DefaultRows(), 190, "YOU GOT GREEN CRYSTAL!", 25},
      {"the sushi", 0xD08, 1, DefaultRows(), 190, "YOU GOT SUSHI!", 25},
      {"the princess", 0xD09, 1, DefaultRows(), 200, "", 26},
      {"the tutorial's stairs", NoItem, 500, {"#######", "#..>..#", "#######"}, -1, "", 26},
      {"stairs elsewhere", NoItem, 1, {"#######", "#..>..#", "#######"}, -1, "", -1},
      {"an event item that ends nothing", 0xD06, 1, DefaultRows(), -1, "", -1},
  };
  // Each case starts clean: no characters, a fresh floor with the case's rows and stage id, a
  // reset controller, no child screen, cleared end screens and no open message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    game->Characters.DeleteAll();
    UseFloor(new TracingFloor(c.Rows));
    // In this table only stage id 500 lets the stairs end the run; the same rows under id 1 end
    // nothing.
    stage->StageId = c.StageId;
    ResetController();
    GetGameInputController()->SetChild(nullptr);
    for (ScreenId id : {23, 25, 26}) Screen(id).Clear();
    GetGameInputMain()->CloseMessage();
    // The player stands at (2,1) facing up. The goal item, or in the stair rows the '>', lies one
    // cell to the right at (3,1).
    PosingPlayer* p = BeginAt(2, 1);
    p->SetDirection(DirectionUp);
    if (c.Id != NoItem) {
      ASSERT_TRUE(stage->PutItemAt(3, 1, CreateItem(c.Id)));
    }
    Step(DirectionRight);
    // Poses from the step itself are dropped, so the first recorded pose is the one the goal
    // brings.
    p->Poses.clear();
    for (int i = 0; i < 9; ++i) Frame();
    if (c.Screen < 0) {
      EXPECT_EQ(GetStateController()->GetStateId(), StateMainNormal);
      continue;
    }
    // A goal turns the move into StateClear right after StatePlayerMove, and the item is taken off
    // the floor.
    EXPECT_EQ(Trace(), (std::vector<GameStateId>{StatePlayerMove, StateClear}));
    EXPECT_EQ(Screen(c.Screen).Begun, 1);
    EXPECT_EQ(stage->GetItemAt(3, 1), nullptr);
    EXPECT_EQ(MessageRow(0), c.Message);
    if (c.Pose >= 0) {
      ASSERT_FALSE(p->Poses.empty());
      EXPECT_EQ(p->Poses.front(), c.Pose);
    }
    // Pose 190 also turns the player, who was facing up, to face down.
    if (c.Pose == 190) {
      EXPECT_EQ(p->GetDirection(), DirectionDown);
    }
  }
}

TEST_F(FloorTransitions, DeathEndsTheRunInGameOver) {
  game->Settings.Block.DungeonIndex = 2;
  PosingPlayer* p = BeginAt(3, 3);
  ASSERT_EQ(game->Settings.Block.GameInProgress, 1);
  p->hp = 0;
  // Within six frames the dying pose runs through the chain to 83, whose entry changes the state.
  p->SetAnimation(AnimationDying);
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(GetStateController()->GetStateId(), StateGameOver);
  EXPECT_EQ(game->Settings.Block.GameInProgress, 0);
  const Bytes save = Save();
  // After death the save is exactly 8192 bytes, where a mid-run save is longer, and its
  // in-progress byte is cleared.
  ASSERT_EQ(save.size(), 8192u);
  EXPECT_EQ(save[GameInProgressAt], 0);
  // The score file's name carries the dungeon index, 2, as three digits.
  EXPECT_TRUE(FileExists(folder.File("score_002_000")));
  // The world runs on until the last hold goes.
  Frame();
  EXPECT_EQ(GetStateController()->GetStateId(), StateGameOver);
  // Releasing that hold moves straight to StateTitle.
  GetStateController()->Release();
  EXPECT_EQ(GetStateController()->GetStateId(), StateTitle);
}

TEST_F(FloorTransitions, APlayerOfAClassDiesIntoGameOver) {
  game->Settings.Block.DungeonIndex = 1;
  CCharacterPlayer* p = PlaceClassPlayer(3, 3, 0);
  ASSERT_NE(p, nullptr);
  GetStateController()->ChangeState(StateMainNormal);
  p->hp = 0;
  p->SetAnimation(AnimationDying);
  // A real class player's dying animation has its own length, so the loop waits up to 300 frames
  // for StateGameOver instead of a fixed count.
  for (int i = 0; i < 300 && GetStateController()->GetStateId() != StateGameOver; ++i) Frame();
  EXPECT_EQ(GetStateController()->GetStateId(), StateGameOver);
  EXPECT_EQ(Save()[52], 0);
  EXPECT_TRUE(FileExists(folder.File("score_001_000")));
}

TEST_F(FloorTransitions, QuittingRunsTheWorldUntilTheMenuLeaves) {
  BeginAt(3, 3);
  GetStateController()->ChangeState(StateReturnToTitle);
  Frame();
  Frame();
  EXPECT_EQ(GetStateController()->GetStateId(), StateReturnToTitle);
  EXPECT_EQ(Trace(), (std::vector<GameStateId>{StateReturnToTitle}));
}

TEST_F(FloorTransitions, ANewGameStartsOnTheDungeonsFirstFloorWithNothingHeld) {
  // The test player type makes the new game build a TestPlayer; the leftover floor 9 and turn 99
  // must be reset.
  game->Settings.Block.SelectedClass = runtest::TestPlayerType;
  game->Settings.Block.FloorNumber = 9;
  game->Settings.Block.TurnCount = 99;
  game->Settings.Block.GameInProgress = 0;
  TestMonster* old = Place<TestMonster>(4, 4);
  // A hold taken before the start must be gone afterwards, as the hold count of 0 below shows.
  GetStateController()->Hold();
  game->StartNewGame(3);
  stage = game->CurrentStage;
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->StageId, 200);
  EXPECT_EQ(game->Settings.Block.DungeonIndex, 3u);
  EXPECT_EQ(game->Settings.Block.FloorNumber, 1u);
  EXPECT_EQ(game->Settings.Block.TurnCount, 0u);
  ASSERT_NE(dynamic_cast<TestPlayer*>(game->Player), nullptr);
  EXPECT_EQ(game->Characters.GetAt(1), game->Player);
  for (CCharacter* c : game->Characters.Walk()) EXPECT_NE(c, old);
  EXPECT_EQ(GetStateController()->GetStateId(), StateStageStart);
  EXPECT_EQ(GetStateController()->GetHoldCount(), 0);
  EXPECT_EQ(game->Settings.Block.GameInProgress, 0);  // until the first turn
  game->Player->actionPoints = 2;
  FramesToNextTurn();
  EXPECT_EQ(game->Settings.Block.GameInProgress, 1);

  // A class without its character starts nothing and leaves the run be.
  CCharacterPlayer* player = game->Player;
  // Class 5 has no character, so this start does nothing. Standard error is captured only to keep
  // its message out of the output.
  game->Settings.Block.SelectedClass = 5;
  testing::internal::CaptureStderr();
  game->StartNewGame(1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(GetStateController()->GetStateId(), StateMainNormal);
  EXPECT_EQ(game->Player, player);
  EXPECT_EQ(game->CurrentStage, stage);
}

TEST_F(FloorTransitions, ANewGameOfAClassStandsOnItsGeneratedFloorAndIsSaved) {
  // The real character factory is used, so the player is a genuine class 2 character placed by
  // floor generation.
  game->MakeCharacter = &CreateCharacter;
  game->Settings.Block.SelectedClass = 2;
  game->Characters.DeleteAll();
  game->StartNewGame(1);
  stage = game->CurrentStage;
  ASSERT_NE(game->Player, nullptr);
  EXPECT_EQ(game->Player->type, 2);
  EXPECT_EQ(stage->GetCharacterAt(game->Player->x, game->Player->y), game->Player);
  // Up to ten frames run until the state leaves StateStageStart. After that the run must be in
  // progress and the first turn's capture must count every character.
  for (int i = 0; i < 10 && GetStateController()->GetStateId() == StateStageStart; ++i) Frame();
  EXPECT_NE(GetStateController()->GetStateId(), StateStageStart);
  EXPECT_EQ(game->Settings.Block.GameInProgress, 1);
  // The first turn's capture holds everyone on the floor.
  EXPECT_EQ(game->SaveImage.Block.CharacterCount, static_cast<std::uint32_t>(game->Characters.GetCount()));
  EXPECT_TRUE(FileExists(folder.File("save")));
}

TEST_F(FloorTransitions, ContinueResumesTheSavedTurnAndWithoutOneStays) {
  testing::internal::CaptureStderr();
  // With no save file, continuing leaves the state id at 0.
  game->ContinueGame();  // no "save" at all
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(GetStateController()->GetStateId(), 0);

  UseFloor(CreateStage(1));
  floortest::Carve(*stage, DefaultRows());
  PosingPlayer* p = BeginAt(3, 3);
  // The random state is taken before writing, so the continue can be checked to restore it.
  const std::uint32_t seed = GetRandomState();
  ASSERT_TRUE(game->WriteSaveFile());
  // Moving the player, drawing a random number and going to the title each change what the save
  // holds, so every check below shows a restored value.
  p->SetPosition(6, 4);
  Random();
  GetStateController()->ChangeState(StateTitle);

  game->ContinueGame();
  stage = game->CurrentStage;
  ASSERT_TRUE(game->HasSuspendedGame());
  EXPECT_EQ(game->Player->x, 3);
  EXPECT_EQ(GetRandomState(), seed);
  EXPECT_EQ(GetStateController()->GetStateId(), StateStageStart);
  // Continuing opens the play screen and begins the stage start card, as a floor change does.
  EXPECT_EQ(GetGameInputController()->GetChild(), &Screen(15));
  EXPECT_EQ(Screen(27).Begun, 1);
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
