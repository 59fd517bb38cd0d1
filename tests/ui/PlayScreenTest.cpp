// The play screen in the player's turn: which command a frame's keys give,
// how a step, a turn in place, a dash, a blow and a shot go, and what it
// refuses.
#include <gtest/gtest.h>

#include <string>

#include "items/ItemFactory.h"
#include "ui/PlayScreenSupport.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using namespace playtest;
using turntest::TestMonster;
using turntest::TestPlayer;

// Drives the play screen through the PlayScreenSupport fixture. Each test starts the player's turn
// on a tile, holds keys with Press, advances frames, and reads the result from the state
// controller's state, the player's position, direction and action points, and the screen's
// widgets. Observed turns the traces of one frame into a Command so that cases can compare names.
// Tests that loop over cases call TearDown and SetUp themselves between cases, so each case begins
// with a fresh game, and they release every key before the next case.
constexpr ItemId Arrows = 0x200, Kunai = 0xB8, ReturningSpear = 0xA8, Sword = 0x10C;

class PlayScreen : public PlayFixture {};

// The order of the enumerators must match the names table in Name, which indexes by the
// enumerator's value, so a new command needs its name at the same position.
enum class Command { None, Map, Dash, Step, Skip, Attack, Shoot, Menu };

const char* Name(Command c) {
  static const char* names[] = {"none", "map", "dash", "step", "skip", "attack", "shoot", "menu"};
  return names[static_cast<int>(c)];
}

// What the last frame's command was, by what it left behind.
Command Observed(const CGameInputMain* screen, const CCharacter* player) {
  // Checks run in a fixed order: a pushed child screen, then the controller's state, then the run
  // flag, and last the position, compared with the tile (5, 3) that every case starts from. A move
  // therefore reads as Step only when nothing earlier matched.
  if (screen->GetChild() == GetGameInputMainMap()) return Command::Map;
  if (screen->GetChild() == &Menu()) return Command::Menu;
  switch (GetStateController()->GetStateId()) {
    case StateEnemyMove: return Command::Skip;
    // Attack and shoot both enter StatePlayerAction, and only the selected slot tells them apart.
    // For that reason the cases put arrows in ArrowSlot.
    case StatePlayerAction: return player->GetSelectedItem() == ArrowSlot ? Command::Shoot : Command::Attack;
    default: break;
  }
  if (GetGameMain()->AutoMove) return Command::Dash;
  if (player->GetX() != 5 || player->GetY() != 3) return Command::Step;
  return Command::None;
}

// Every command's keys held together with those of every command after it:
// the first of the order wins.
TEST_F(PlayScreen, TheFirstCommandOfTheOrderWins) {
  struct Case {
    std::vector<std::uint32_t> Keys;
    Command Expected;
  };
  const std::vector<std::uint32_t> diagonal = {KeyUp, KeyLeft};
  // Each row holds one command's keys plus those of every command below it, so only the first
  // should win. The Skip row holds KeyAttack with KeyDash and no direction, and it expects the
  // enemy-move state.
  const Case cases[] = {
      {{KeyMap, KeyDash, KeyUp, KeyLeft, KeyAttack, KeyShoot, KeyMenu}, Command::Map},
      {{KeyDash, KeyUp, KeyLeft, KeyAttack, KeyShoot, KeyMenu}, Command::Dash},
      {{KeyUp, KeyLeft, KeyAttack, KeyShoot, KeyMenu}, Command::Step},
      {{KeyAttack, KeyDash, KeyShoot, KeyMenu}, Command::Skip},
      {{KeyAttack, KeyShoot, KeyMenu}, Command::Attack},
      {{KeyShoot, KeyMenu}, Command::Shoot},
      {{KeyMenu}, Command::Menu},
  };
  for (const Case& c : cases) {
    // Resetting the fixture here gives each case a fresh turn. gtest's own SetUp has already run
    // once before the loop, and its TearDown runs once after it.
    TearDown();
    SetUp();
    TestPlayer* player = StartTurn(5, 3);
    // Every case gets arrows, so a Shoot has something to fire and Observed can tell it from an
    // Attack.
    player->slots[ArrowSlot] = CreateItem(Arrows);
    Press(c.Keys);
    Frame();
    EXPECT_STREQ(Name(Observed(screen, player)), Name(c.Expected));
    ReleaseAll();
  }
}

TEST_F(PlayScreen, AStraightStepWaitsThreeFramesATwoKeyDiagonalDoesNot) {
  TestPlayer* player = StartTurn(5, 3);
  // A lone UP must be held into a third frame before the step is taken. After two frames the state
  // is still StateMainNormal; on the third the player moves from y 3 to y 2 and its action points
  // drop to 0.
  Press(KeyUp);
  Frames(2);
  EXPECT_EQ(State(), StateMainNormal) << "UP alone, two frames";
  Frame();
  EXPECT_EQ(State(), StatePlayerMove);
  EXPECT_EQ(player->GetY(), 2);
  EXPECT_EQ(player->actionPoints, 0);
  ReleaseAll();
  // After the next turn begins, DOWN with RIGHT held together steps at once, from (5, 2) to (6,
  // 3), with no three-frame wait.
  FramesToNextTurn();

  Press({KeyDown, KeyRight});
  Frame();
  EXPECT_EQ(State(), StatePlayerMove);
  EXPECT_EQ(player->GetX(), 6);
  EXPECT_EQ(player->GetY(), 3);
}

TEST_F(PlayScreen, DiagonalMoveAllowsOnlyDiagonalStepsAndShowsTheirMarkers) {
  TestPlayer* player = StartTurn(5, 3);
  Press({KeyDiagonal, KeyUp});
  Frames(5);
  EXPECT_EQ(State(), StateMainNormal);
  for (int m = 0; m < CGameInputMain::MarkerCount; ++m) {
    // Only markers 0, 2, 5 and 7 are expected to be shown while diagonal move is held with UP, and
    // five frames pass without a step.
    const bool diagonal = m == 0 || m == 2 || m == 5 || m == 7;
    EXPECT_EQ(screen->DirectionMarkers[m].IsVisible(), diagonal) << m;
  }
  // Adding RIGHT to the held UP gives the up-right step in the same frame.
  Press(KeyRight);
  Frame();
  EXPECT_EQ(State(), StatePlayerMove);
  EXPECT_EQ(player->direction, DirectionUpRight);
}

TEST_F(PlayScreen, DirectionTurnsThePlayerInPlaceAndShowsItsFacingLine) {
  TestPlayer* player = StartTurn(5, 3);
  // While KeyDirection is held, LEFT only turns the player. Four frames pass with no change of
  // state, x stays 5 and both action points are kept.
  Press({KeyDirection, KeyLeft});
  Frames(4);
  EXPECT_EQ(State(), StateMainNormal) << "a turn in place spends nothing";
  EXPECT_EQ(player->direction, DirectionLeft);
  EXPECT_EQ(player->GetX(), 5);
  EXPECT_EQ(player->actionPoints, 2);
  const int left = CGameInputMain::MarkerOf(DirectionLeft);
  // Every direction marker is shown. Among the facing lines, only the one for the left direction
  // has its element at LineLength visible.
  for (int m = 0; m < CGameInputMain::MarkerCount; ++m) {
    EXPECT_TRUE(screen->DirectionMarkers[m].IsVisible()) << m;
    EXPECT_EQ(screen->FacingLines[m][CGameInputMain::LineLength].IsVisible(), m == left) << m;
  }
  // The line reaches the eighth tile beyond the player.
  EXPECT_EQ(screen->FacingLines[left][8].GetX(), 600 - 8 * 80);

  // Releasing the keys hides every marker after one frame.
  ReleaseAll();
  Frame();
  for (const CWidget& marker : screen->DirectionMarkers) EXPECT_FALSE(marker.IsVisible());
}

// Walking into a monster: a blow only with AUTO ATTACK ON and a clear head.
TEST_F(PlayScreen, WalkingIntoAMonsterAttacksOnlyWithAutoAttackAndNotConfused) {
  struct Case {
    std::uint32_t AutoAttack;
    bool Confused;
    GameStateId Expected;
  };
  for (const Case c : {Case{1, false, StatePlayerAction}, Case{0, false, StateMainNormal}}) {
    TearDown();
    SetUp();
    game->Settings.Block.AutoAttack = c.AutoAttack;
    // The monster at (4, 2) is up-left of the player at (5, 3), so UP with LEFT walks into it.
    // With AutoAttack 1 the blow starts; with 0 the player only turns to face up-left and stays at
    // x 5.
    Place<TestMonster>(4, 2);
    TestPlayer* player = StartTurn(5, 3);
    Press({KeyUp, KeyLeft});
    Frame();
    EXPECT_EQ(State(), c.Expected) << c.AutoAttack;
    EXPECT_EQ(player->direction, DirectionUpLeft);
    EXPECT_EQ(player->GetX(), 5);
    ReleaseAll();
  }
}

TEST_F(PlayScreen, AConfusedPlayerStepsAndStrikesAtRandomButNeverAttacksByWalking) {
  // Monsters on all eight sides: every random direction meets one.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) Place<TestMonster>(5 + dx, 3 + dy);
  TestPlayer* player = StartTurn(5, 3);
  // A non-zero confusion status, with monsters on every side, means any direction the confused
  // step takes meets a monster.
  player->status[static_cast<int>(StatusKind::Confuse)] = 5;
  // The fixed seed makes the random draw repeatable. The walk into a neighbour is refused and no
  // run is started.
  SeedRandom(7);
  Press({KeyUp, KeyLeft});
  Frame();
  EXPECT_EQ(State(), StateMainNormal) << "confused, a walk into someone is refused";
  EXPECT_EQ(game->AutoMove, 0);
  ReleaseAll();
  Frame();

  // The blow's direction is drawn from the game's generator.
  SeedRandom(7);
  // Drawing once after the same seed the screen will use gives the direction that the confused
  // blow must take.
  const Direction expected = RandomDirection();
  // The generator is reseeded so the screen's draw starts from the same point as the expected one.
  SeedRandom(7);
  player->SetDirection(DirectionUp);
  Press(KeyAttack);
  Frame();
  EXPECT_EQ(State(), StatePlayerAction);
  EXPECT_EQ(player->direction, expected);
}

TEST_F(PlayScreen, AStepIntoTheWallOnlyTurnsAndStopsTheRun) {
  // At (1, 1), StepPlayer is called directly with left into the wall. The result is only a turn to
  // the left, the run flag cleared and both action points kept.
  TestPlayer* player = StartTurn(1, 1);
  game->AutoMove = 1;
  screen->StepPlayer(DirectionLeft);
  EXPECT_EQ(State(), StateMainNormal);
  EXPECT_EQ(player->direction, DirectionLeft);
  EXPECT_EQ(game->AutoMove, 0);
  EXPECT_EQ(player->actionPoints, 2);
}

TEST_F(PlayScreen, ADashRunsToTheFirstRefusedStepAndWantsTheKeysAgain) {
  TestPlayer* player = StartTurn(5, 3);
  Press({KeyDash, KeyRight});
  Frames(3);
  // After three frames of DASH with RIGHT the run flag is set, and the first RIGHT entry of the
  // input history is -1.
  EXPECT_EQ(game->AutoMove, 1);
  EXPECT_EQ(GetInput()->InputHistory[InputRowRight][0], -1) << "RIGHT must be pressed again";
  // Frames run, at most 100, until the run ends and the turn is back. The player is expected to
  // stop at x 10, five tiles on from x 5.
  for (int i = 0; i < 100 && (game->AutoMove || State() != StateMainNormal); ++i) Frame();
  EXPECT_EQ(player->GetX(), 10) << "up to the wall";
  EXPECT_EQ(game->AutoMove, 0);
  EXPECT_EQ(State(), StateMainNormal);
  // Five more frames with RIGHT still held leave x at 10.
  Frames(5);
  EXPECT_EQ(player->GetX(), 10) << "the held key does not walk on";
}

// SHOOT takes arrows, else a kunai pair, else a weapon that comes back.
TEST_F(PlayScreen, ShootingNeedsSomethingToShoot) {
  struct Case {
    const char* What;
    ItemId Weapon;
    int Count;
    bool WithArrows;
    std::uint32_t Dungeon;
    int ExpectedSlot;  // -1: nothing happens
  };
  // Each row gives the weapon slot's item and count, whether ArrowSlot holds arrows, and the
  // dungeon index. Dungeon 0 is the row called the tutorial, where even arrows shoot nothing.
  const Case cases[] = {
      {"arrows", NoItem, 0, true, 1, ArrowSlot},       {"a kunai pair", Kunai, 2, false, 1, WeaponSlot},
      {"one kunai", Kunai, 1, false, 1, -1},          {"a returning spear", ReturningSpear, 1, false, 1, WeaponSlot},
      {"a sword", Sword, 1, false, 1, -1},            {"arrows in the tutorial", NoItem, 0, true, 0, -1},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    game->Settings.Block.DungeonIndex = c.Dungeon;
    TestPlayer* player = StartTurn(5, 3);
    // Slot 5 is selected beforehand, so the later GetSelectedItem value is the one that SHOOT
    // chose.
    player->SetSelectedItem(5);
    if (c.WithArrows) player->slots[ArrowSlot] = CreateItem(Arrows);
    if (c.Weapon != NoItem) {
      player->slots[WeaponSlot] = CreateItem(c.Weapon);
      // SetCount after creation gives either the two kunai of a pair or a single one, which is
      // refused.
      player->slots[WeaponSlot]->SetCount(c.Count);
    }
    Press(KeyShoot);
    Frame();
    // A refused shot leaves the turn in StateMainNormal with both action points kept; an accepted
    // one enters StatePlayerAction.
    if (c.ExpectedSlot < 0) {
      EXPECT_EQ(State(), StateMainNormal) << c.What;
      EXPECT_EQ(player->actionPoints, 2) << c.What;
    } else {
      EXPECT_EQ(State(), StatePlayerAction) << c.What;
      EXPECT_EQ(player->GetSelectedItem(), c.ExpectedSlot) << c.What;
    }
    ReleaseAll();
  }
}

TEST_F(PlayScreen, MenuClosesTheMessagesAndWhileItIsOpenNoStepIsRead) {
  StartTurn(5, 3);
  // With a message up, MENU pushes the menu screen and hides the message in the same frame.
  screen->ShowMessage("HELLO");
  Press(KeyMenu);
  Frame();
  ASSERT_EQ(screen->GetChild(), &Menu());
  EXPECT_FALSE(screen->IsMessageShown());
  ReleaseAll();
  // UP held for six frames moves nothing, because the frames go to the menu, whose Updates count
  // rises.
  Press(KeyUp);
  Frames(6);
  EXPECT_EQ(State(), StateMainNormal);
  EXPECT_GT(Menu().Updates, 0) << "the frames go to the menu";
}

TEST_F(PlayScreen, NoCommandOutsideThePlayersTurnOrWhenItsHpIsGone) {
  TestPlayer* player = StartTurn(5, 3);
  // With hp 0 no key gives a command: no step, no turn, and DIRECTION shows no marker.
  player->hp = 0;
  Press({KeyUp, KeyLeft, KeyDirection});
  Frames(4);
  EXPECT_EQ(State(), StateMainNormal);
  for (const CWidget& marker : screen->DirectionMarkers) EXPECT_FALSE(marker.IsVisible());
  ReleaseAll();

  player->hp = 30;
  // The state is set to StatePlayerMove by hand, outside the player's turn. With input and screen
  // updated once directly, ATTACK changes neither the state nor the idle animation.
  GetStateController()->ChangeState(StatePlayerMove);
  Press(KeyAttack);
  GetInput()->Update();
  screen->Update();
  EXPECT_EQ(State(), StatePlayerMove);
  EXPECT_EQ(player->animEntry, AnimationIdle);
}

TEST_F(PlayScreen, BeginLeavesNothingOfTheLastFloor) {
  StartTurn(5, 3);
  // A message timed -1, a held turn in place, a set run flag and a selected pad centre all exist
  // before Begin, which is expected to clear each of them.
  screen->ShowMessageTimed("STAYS", -1);
  Press({KeyDirection, KeyLeft});
  Frames(4);
  game->AutoMove = 1;
  screen->Pad[CGameInputMain::PadCentre].SetSelected(true);
  screen->Begin();
  EXPECT_FALSE(screen->IsMessageShown());
  EXPECT_FALSE(screen->GetMessageWindow().IsVisible());
  for (int m = 0; m < CGameInputMain::MarkerCount; ++m) {
    EXPECT_FALSE(screen->DirectionMarkers[m].IsVisible());
    EXPECT_FALSE(screen->FacingLines[m][0].IsVisible());
  }
  EXPECT_EQ(game->AutoMove, 0);
  // One Update after Begin shows whether the dash indicator still follows the cleared run flag.
  screen->Update();
  EXPECT_FALSE(screen->Overlays[CGameInputMain::DashIndicator].IsSelected());
}

// The message time runs only while no screen is pushed over the play screen.
TEST_F(PlayScreen, MessagesWaitWhileTheMapIsOpen) {
  StartTurn(5, 3);
  screen->ShowMessage("HELLO");
  // The message has shown for 40 frames before the map opens. It stays through 100 frames with the
  // map open and 49 after the map closes, and one more frame hides it.
  Frames(40);
  Press(KeyMap);
  Frames(100);
  EXPECT_TRUE(screen->IsMessageShown());
  ReleaseAll();
  Frames(49);
  EXPECT_TRUE(screen->IsMessageShown());
  Frame();
  EXPECT_FALSE(screen->IsMessageShown());
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
