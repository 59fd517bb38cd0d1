/*
 * Drives the player through whole turns on a test floor: the start of a turn (hunger, starvation,
 * regeneration, slow), then commands such as steps, runs, weapon swings, bow shots, throws and
 * wand bolts. The PlayerFloorFixture places the player and targets, gives items and advances
 * frames with its Tick helpers. The tests read the floor's effects list, the message line, the
 * sounds heard through SoundLog and Holds(), the count of things holding the turn, which every
 * finished action must bring back to 0. Random is seeded where draws matter, so damage and the
 * number of draws repeat from run to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CCharacterPlayerChild.h"
#include "characters/PlayerTurnSupport.h"
#include "characters/PlayerTestSupport.h"
#include "platform/CMyInput.h"
#include "platform/Random.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using chartest::TickUntilChange;
using efftest::SoundLog;
using Entries = std::vector<AnimationEntry>;

// Ids of the items the tests give; each test relies only on which weapon, bow or arrow an id
// names.
constexpr ItemId StoneShortsword = 0x000, StoneAxe = 0x005, StoneSpear = 0x00A, StoneBroadsword = 0x00F,
                 StoneStaff = 0x014, BeastClaw = 0x090, Katana = 0x0B0, Kunai = 0x0B8, ShortBow = 0x100,
                 WoodArrow = 0x200, IronArrow = 0x201;

// ---- The start of a turn

class PlayerTurn : public turntest::PlayerFloorFixture {};

// Counts caption effects on the floor that show exactly this text; the const_cast is needed
// because Walk is called on a non-const list.
int Captions(const CStageData& floor, const std::string& text) {
  int n = 0;
  for (CCharacter* c : const_cast<CStageData&>(floor).Effects.Walk())
    if (c->animEntry == EffectCaption && static_cast<CCharacterEffect*>(c)->GetCaption() == text) ++n;
  return n;
}

TEST_F(PlayerTurn, HungerRunsOutIntoStarvationAndDeath) {
  SoundLog sound;
  CCharacterFighter* p = PlacePlayer(3, 3);  // 30 HP at most
  p->hp = 2;
  p->satiety = 4;
  // AutoMove set and two keys held, so the turn that makes the player hungry can be seen stopping
  // the run and the held movement key.
  game_->AutoMove = 1;
  CMyInput* input = GetInput();
  input->InputHistory[InputRowLeft][0] = 1;
  input->InputHistory[InputRowF1][0] = 1;

  struct Turn {
    int Satiety, Hp, Regen, ActionPoints;
    AnimationEntry Entry;
  };
  const Turn expected[] = {
      {2, 2, 30, 2, AnimationIdle},    // 2 satiety a turn, 30 hundredths of HP
      {0, 2, 60, 4, AnimationIdle},    // hungry
      {0, 1, 60, 6, AnimationIdle},    // starving: 30 / 30 = 1 HP a turn
      {0, 0, 60, 8, AnimationDying},   // starved
  };
  // Each pass is one StartTurn on the same player; the table shows action points gaining 2 a turn
  // and regeneration stopping at 60 once satiety is 0.
  for (const Turn& t : expected) {
    sound.NextFrame();
    p->StartTurn();
    EXPECT_EQ(p->satiety, t.Satiety);
    EXPECT_EQ(p->hp, t.Hp);
    EXPECT_EQ(p->regenProgress, t.Regen);
    EXPECT_EQ(p->actionPoints, t.ActionPoints);
    EXPECT_EQ(p->animEntry, t.Entry);
    // Only on the turn satiety first reaches 0 with HP still 2: the sound plays, the run stops and
    // the left key is set to -1 while F1 keeps its 1.
    if (t.Satiety == 0 && t.Hp == 2) {
      EXPECT_TRUE(sound.Played(37));
      EXPECT_EQ(game_->AutoMove, 0);
      EXPECT_EQ(input->InputHistory[InputRowLeft][0], -1) << "held keys stop acting";
      EXPECT_EQ(input->InputHistory[InputRowF1][0], 1);
    }
  }
  // Four turns but one caption: HUNGRY! is shown once, on that first turn.
  EXPECT_EQ(Captions(floor_, "HUNGRY!"), 1);
  EXPECT_EQ(p->causeOfDeath, 405);
  EXPECT_EQ(Holds(), 1) << "the dying pose holds the turn";
}

TEST_F(PlayerTurn, StarvingTakesAThirtiethOfMaxHpAtLeastOne) {
  CCharacterFighter* p = PlacePlayer(3, 3);
  // Loss is max HP / 30, at least 1: 2900 -> 29 HP -> 0, raised to 1; 6000 -> 60 / 30 = 2; 9000 ->
  // 3.
  for (const auto& [maxHpX100, loss] : {std::pair{2900, 1}, {3000, 1}, {6000, 2}, {9000, 3}}) {
    p->maxHpX100 = maxHpX100;
    // HP and satiety are reset each pass so every case starts from 20 HP and one turn of starving.
    p->hp = 20;
    p->satiety = 0;
    p->StartTurn();
    EXPECT_EQ(p->hp, 20 - loss) << maxHpX100;
  }
}

TEST_F(PlayerTurn, RegenerationHealsPastEachWholeHundred) {
  CCharacterFighter* p = PlacePlayer(3, 3);  // 30 hundredths a turn
  struct Case {
    int Progress, Hp;
    int ExpectedProgress, ExpectedHp;
  };
  // Each turn adds 30 hundredths; only progress above 100 heals a point and gives back 100: 71 +
  // 30 = 101 heals one and leaves 1, while 70 + 30 = 100 heals nothing yet.
  const Case cases[] = {
      {70, 10, 100, 10},  // exactly 100 heals nothing yet
      {71, 10, 1, 11},
      {100, 10, 30, 11},
      {100, 30, 30, 30},  // at full HP the hundredths still go
      {100, 0, 30, 0},    // and at 0 HP they heal nothing
  };
  for (const Case& c : cases) {
    p->regenProgress = c.Progress;
    p->hp = c.Hp;
    p->satiety = 100;
    p->StartTurn();
    EXPECT_EQ(p->regenProgress, c.ExpectedProgress) << c.Progress << "/" << c.Hp;
    EXPECT_EQ(p->hp, c.ExpectedHp) << c.Progress << "/" << c.Hp;
  }
  // Many hundredths at once heal as many points, never past the maximum.
  p->hp = 10;
  // 2000000000 + 30 still fits in an int; the many whole hundreds heal only up to the 30 HP
  // maximum, and what stays must lie in 1 to 100.
  p->regenProgress = 2000000000;
  p->StartTurn();
  EXPECT_EQ(p->hp, 30);
  EXPECT_GT(p->regenProgress, 0);
  EXPECT_LE(p->regenProgress, 100);
}

TEST_F(PlayerTurn, SlowHalvesTheTurnsEnergyAndTheTrailCatchesUp) {
  CCharacterFighter* p = PlacePlayer(3, 3);
  p->prevX = p->prevPrevX = 1;
  p->InflictSlow(3);
  p->StartTurn();
  // Slow halves the turn's energy, from the 2 action points a normal turn gives to 1.
  EXPECT_EQ(p->actionPoints, 1);
  // The trail (prevX, prevPrevX) set to 1 catches up to the player's x of 3 at the start of the
  // turn.
  EXPECT_EQ(p->prevX, 3);
  EXPECT_EQ(p->prevPrevX, 3);
}

// ---- Commands

class PlayerActions : public turntest::PlayerFloorFixture {};

TEST_F(PlayerActions, AStepSlidesOverEightFramesAndARunDoesNot) {
  CCharacterFighter* p = PlacePlayer(2, 3, DirectionRight);
  ASSERT_TRUE(p->StepForward());
  // A step moves the player in the grid at once; the slide is only moveStep counting from 0 to 8
  // over eight ticks.
  EXPECT_EQ(floor_.GetCharacterAt(3, 3), p);
  EXPECT_EQ(p->prevX, 2);
  EXPECT_EQ(p->moveStep, 0);
  Tick(8);
  EXPECT_EQ(p->moveStep, 8);

  // A run steps without a slide; a wall stops it.
  game_->AutoMove = 1;
  ASSERT_TRUE(p->StepForward());
  ASSERT_TRUE(p->StepForward());
  // While running, each step lands with moveStep already 8; two steps reach x 5, the room's last
  // cell, so the third step hits the wall and returns false.
  EXPECT_EQ(p->x, 5);
  EXPECT_EQ(p->moveStep, 8);
  EXPECT_FALSE(p->StepForward());
  // A blow taken ends a run.
  p->SetAnimation(AnimationHurt);
  // Setting the hurt animation alone must clear AutoMove.
  EXPECT_EQ(game_->AutoMove, 0);
}

// The entry each worn weapon swings with, and the turn held once while it
// plays and given back when it ends.
TEST_F(PlayerActions, EveryWeaponSwingsItsOwnPoseAndGivesTheTurnBack) {
  struct Case {
    ItemId Weapon;  // NoItem: bare hands
    Entries Pose;
  };
  // Each pose list is the entries played until idle, ending in 10, the idle entry; a double strike
  // plays the swing twice.
  const Case cases[] = {
      {NoItem, {20, 21, 22, 23, 10}},
      {StoneShortsword, {100, 101, 102, 103, 10}},
      {StoneAxe, {110, 111, 112, 113, 10}},
      {StoneSpear, {120, 121, 122, 123, 10}},
      {StoneBroadsword, {130, 131, 132, 133, 10}},
      {Katana, {130, 131, 132, 133, 130, 131, 132, 133, 10}},  // these two strike twice
      {Kunai, {130, 131, 132, 133, 130, 131, 132, 133, 10}},
      {StoneStaff, {150, 151, 152, 10}},
      {BeastClaw, {20, 21, 22, 23, 20, 21, 22, 23, 10}},  // it always strikes twice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Weapon);
    // RemoveEveryone between cases, so each weapon is tried by a fresh player with nobody else on
    // the floor.
    RemoveEveryone();
    CCharacterFighter* p = PlacePlayer(2, 3, DirectionRight);
    if (c.Weapon != NoItem) {
      ASSERT_NE(Give(*p, c.Weapon), nullptr);
    }
    p->SetAnimation(AnimationAttack);
    // The swing holds the turn once as it starts, and the hold must be gone once its effects have
    // finished.
    EXPECT_EQ(Holds(), 1);
    EXPECT_EQ(EntriesUntilIdle(*p), c.Pose);
    TickUntilNoEffects();
    EXPECT_EQ(Holds(), 0);
  }
}

TEST_F(PlayerActions, AnAttackWithAShortswordStrikesAtItsBlowAndWritesItsLine) {
  SoundLog sound;
  CCharacterFighter* p = PlacePlayer(2, 3, DirectionRight);
  Give(*p, StoneShortsword);
  CCharacter* foe = PlaceTarget(3, 3, 50);
  SeedRandom(11);
  p->SetAnimation(AnimationAttack);
  // The line is written as the attack starts, before any frame has played.
  EXPECT_EQ(Line(0), "YOU ATTACKED!");
  TickUntilChange(*p);
  EXPECT_EQ(p->animEntry, 101);
  EXPECT_TRUE(sound.Played(22));
  // The blow lands on entry 101, not on the swing's first entry, and this seed makes it take 12
  // HP.
  EXPECT_EQ(foe->hp, 50 - 12);
  EXPECT_EQ(EntriesUntilIdle(*p).back(), AnimationIdle);
  EXPECT_EQ(Holds(), 0);
  // The draws of the blow (spread, hit, critical, guard) and of the double
  // attack roll, and no more.
  EXPECT_EQ(Random(), 22978);
}

TEST_F(PlayerActions, ABlowAtAnEmptyCellFindsTheTrapHiddenThere) {
  CCharacterFighter* p = PlacePlayer(2, 3, DirectionRight);
  CItem* trap = CreateItem(0xC00);
  ASSERT_NE(trap, nullptr);
  // The trap is hidden before it is put on the cell in front of the player.
  trap->SetRevealed(false);
  ASSERT_TRUE(floor_.PutItemAt(3, 3, trap));
  p->SetAnimation(AnimationAttack);
  // Revealing waits for the whole blow to end, so it is still hidden right after SetAnimation.
  EXPECT_FALSE(trap->IsRevealed()) << "only once the blow has ended";
  EntriesUntilIdle(*p);
  EXPECT_TRUE(trap->IsRevealed());
}

TEST_F(PlayerActions, TheStaffSendsItsReachShot) {
  SoundLog sound;
  CCharacterFighter* p = PlacePlayer(2, 3, DirectionRight);
  Give(*p, StoneStaff);
  p->SetAnimation(AnimationAttack);
  EXPECT_TRUE(sound.Played(53));
  // The line is written even when no one stands in front of the player.
  EXPECT_EQ(Line(0), "YOU ATTACKED!") << "with nobody in front as well";
  TickUntilChange(*p);
  ASSERT_EQ(floor_.Effects.GetCount(), 1);
  EXPECT_EQ(First()->animEntry, EffectReachShot);
  // The reach shot carries 3 as its value and the player as its participant.
  EXPECT_EQ(First()->GetValue(), 3);
  EXPECT_EQ(First()->GetParticipant(), p);
}

// A bow worn turns a throw of arrows into a shot: the arrows fly one at a
// time and the turn waits for the last of them.
class PlayerShooting : public turntest::PlayerFloorFixture {
protected:
  // Places an archer at (1,3) facing right with a short bow, the given wood arrows and, for a
  // positive chance, a ring of double shot chance, then selects the arrow slot so a throw becomes
  // a shot.
  CCharacterFighter* Archer(int arrows, int doubleShot) {
    CCharacterFighter* p = PlacePlayer(1, 3, DirectionRight);
    Give(*p, ShortBow);
    Give(*p, WoodArrow, arrows);
    if (doubleShot > 0) {
      auto* ring = new playertest::StatItem(ItemCategoryAccessory, {{"GetShotDoubleAttackChance", doubleShot}});
      EXPECT_TRUE(p->Equip(ring));
    }
    p->SetSelectedItem(ArrowSlot);
    return p;
  }
  // Arrows launched by the end of the action.
  int ShootAndCountArrows(CCharacterPlayer& p) {
    int launched = 0;
    p.SetAnimation(AnimationThrow);
    // Runs at most 300 ticks, until the player is idle and no effect is left; each frame that
    // enters entry 142 at tick 0 counts as one arrow launched.
    for (int i = 0; i < 300 && (p.animEntry != AnimationIdle || floor_.Effects.GetCount() > 0); ++i) {
      Tick();
      if (p.animEntry == 142 && p.animTick == 0) ++launched;
    }
    return launched;
  }
};

TEST_F(PlayerShooting, AShotWithABowFiresAnArrowAndHoldsTheTurnUntilItLands) {
  SoundLog sound;
  CCharacterFighter* p = Archer(5, 0);
  CCharacter* foe = PlaceTarget(4, 3);
  SeedRandom(3);
  p->SetAnimation(AnimationThrow);
  EXPECT_EQ(p->animEntry, 140);
  // A shot must not play the throw's sound 23, which the spear throw below does play.
  EXPECT_FALSE(sound.Played(23)) << "a shot is no throw";
  EXPECT_EQ(Line(0), "YOU SHOT AN ARROW!");
  EXPECT_EQ(Holds(), 1);
  TickUntilChange(*p);
  TickUntilChange(*p);
  EXPECT_EQ(p->animEntry, 142);
  EXPECT_TRUE(sound.Played(49));
  ASSERT_EQ(floor_.Effects.GetCount(), 1);
  EXPECT_EQ(First()->animEntry, EffectArrow);
  // The flying arrow is a different item from the worn stack: a copy flies.
  EXPECT_NE(First()->GetItem(), p->GetItem(ArrowSlot)) << "a copy flies";
  // Two holds while the arrow flies: the shot's own and the arrow's, and both must clear.
  EXPECT_EQ(Holds(), 2) << "the shot's and the arrow's";
  EXPECT_EQ(EntriesUntilIdle(*p), (Entries{142, 10}));
  TickUntilNoEffects();
  EXPECT_EQ(Holds(), 0);
  EXPECT_EQ(foe->hp, 20) << "what an arrow does is the arrow's own";
  // The worn arrows stay flagged as worn, and shotsResolved is back to 0 once all is done.
  EXPECT_TRUE(p->GetItem(ArrowSlot)->IsEquipped());
  EXPECT_EQ(p->shotsResolved, 0);
}

TEST_F(PlayerShooting, ADoubleShotFiresTwiceButNeverMoreThanTheArrowsHeld) {
  struct Case {
    int Arrows, DoubleShot, Shots;
  };
  // Cases: no double shot fires once; a 100 % chance fires twice; a single arrow held caps a
  // double shot at one.
  for (const Case& c : {Case{5, 0, 1}, Case{5, 100, 2}, Case{1, 100, 1}}) {
    RemoveEveryone();
    CCharacterFighter* p = Archer(c.Arrows, c.DoubleShot);
    EXPECT_EQ(ShootAndCountArrows(*p), c.Shots) << c.Arrows << "/" << c.DoubleShot;
    EXPECT_EQ(Holds(), 0);
    // Double attack and shot counters must both be reset after every shot.
    EXPECT_EQ(p->doubleAttackCount, 0);
    EXPECT_EQ(p->shotsResolved, 0);
  }
}

TEST_F(PlayerShooting, ArrowsShotFromTheBagAreWornOnlyWhileTheyFly) {
  CCharacterFighter* p = Archer(5, 0);
  CItem* worn = p->GetItem(ArrowSlot);
  // Iron arrows given to the bag and not worn, then found by slot number so the shot takes them
  // from there.
  CItem* bag = Give(*p, IronArrow, 3, false);
  ASSERT_NE(bag, nullptr);
  const int slot = [&] {
    for (int s = FirstBagSlot; s < InventorySize; ++s)
      if (p->GetItem(s) == bag) return s;
    return -1;
  }();
  p->SetSelectedItem(slot);
  p->SetAnimation(AnimationThrow);
  // While they fly, the bag arrows are flagged worn and the worn arrows are not, so stat getters
  // read the arrows in flight.
  EXPECT_FALSE(worn->IsEquipped());
  EXPECT_TRUE(bag->IsEquipped());
  for (int i = 0; i < 300 && (p->animEntry != AnimationIdle || floor_.Effects.GetCount() > 0); ++i) Tick();
  // When the shot is over the flags return to what they were.
  EXPECT_TRUE(worn->IsEquipped());
  EXPECT_FALSE(bag->IsEquipped());
  EXPECT_EQ(Holds(), 0);
}

// A thrown item flies as a copy and lands before the wall; a single one
// leaves the player, one of a stack leaves the rest.
class PlayerThrowing : public turntest::PlayerFloorFixture {
protected:
  // Throws from the given slot and ticks for at most 300 frames, until the player is idle and no
  // effect is left.
  void Throw(CCharacterPlayer& p, int slot) {
    p.SetSelectedItem(slot);
    p.SetAnimation(AnimationThrow);
    for (int i = 0; i < 300 && (p.animEntry != AnimationIdle || floor_.Effects.GetCount() > 0); ++i) {
      Tick();
      // Records the entry of the first effect whenever it moves across cells, so flightEntry_ ends
      // as the flying item's entry; it is not reset between throws.
      if (floor_.Effects.GetCount() > 0 && First()->GetStepsPerCell() > 0) flightEntry_ = First()->animEntry;
    }
  }
  AnimationEntry flightEntry_ = -1;
};

TEST_F(PlayerThrowing, AThrownSpearLandsBeforeTheWallAndLeavesTheHand) {
  SoundLog sound;
  CCharacterFighter* p = PlacePlayer(2, 3, DirectionRight);
  CItem* spear = Give(*p, StoneSpear);
  p->SetSelectedItem(WeaponSlot);
  p->SetAnimation(AnimationThrow);
  EXPECT_TRUE(sound.Played(23));
  EXPECT_EQ(Line(0), "YOU THREW STONE SPEAR!");
  EXPECT_EQ(Holds(), 1);
  Throw(*p, WeaponSlot);
  // The thrown spear flies as EffectThrownWeapon + 20 and lands at (5,3), the last cell before the
  // wall.
  EXPECT_EQ(flightEntry_, EffectThrownWeapon + 20);
  EXPECT_EQ(p->GetItem(WeaponSlot), nullptr);
  EXPECT_EQ(floor_.GetItemAt(5, 3), spear);
  // Once landed the spear is no longer flagged worn and the weapon slot is empty.
  EXPECT_FALSE(spear->IsEquipped());
  EXPECT_EQ(Holds(), 0);
}

TEST_F(PlayerThrowing, KunaiFlyOneAtATimeFromTheirStack) {
  CCharacterFighter* p = PlacePlayer(2, 3, DirectionRight);
  CItem* kunai = Give(*p, Kunai, 6);
  Throw(*p, WeaponSlot);
  EXPECT_EQ(flightEntry_, EffectKunai);
  // One kunai leaves the stack of 6, which stays worn; the landed one is a separate item of count
  // 1 and not worn.
  EXPECT_EQ(kunai->GetCount(), 5);
  EXPECT_TRUE(kunai->IsEquipped());
  CItem* landed = floor_.GetItemAt(5, 3);
  ASSERT_NE(landed, nullptr);
  EXPECT_EQ(landed->GetId(), Kunai);
  EXPECT_EQ(landed->GetCount(), 1);
  EXPECT_FALSE(landed->IsEquipped());

  // At someone: the kunai strikes it and never breaks, so one of the stack
  // lands by the foe.
  CCharacter* foe = PlaceTarget(4, 3, 500);
  // Evasion 0 makes the kunai hit, and removing the first landed kunai keeps (5,3) empty, so a
  // second one there would show it had flown past the foe.
  foe->evasion = 0;
  floor_.RemoveItemAt(5, 3);
  delete landed;
  Throw(*p, WeaponSlot);
  EXPECT_EQ(kunai->GetCount(), 4);
  EXPECT_LT(foe->hp, 500);
  EXPECT_EQ(floor_.GetItemAt(5, 3), nullptr);
  ASSERT_NE(floor_.GetItemAt(4, 3), nullptr);
  // The kunai that struck lands on the foe's cell.
  EXPECT_EQ(floor_.GetItemAt(4, 3)->GetId(), Kunai);
  EXPECT_EQ(Holds(), 0);
}

TEST_F(PlayerThrowing, AThrowAfterADoubleBlowIsOneFlightOfItsOwn) {
  CCharacterFighter* p = PlacePlayer(2, 3, DirectionRight);
  CItem* claw = Give(*p, BeastClaw);
  p->SetAnimation(AnimationAttack);
  EntriesUntilIdle(*p);
  // The claw's double blow leaves doubleAttackTarget at 2 after the blow ends; the throw that
  // follows must not count toward it.
  ASSERT_EQ(p->doubleAttackTarget, 2);
  p->RemoveItem(claw);
  delete claw;
  Give(*p, Kunai, 3);
  Throw(*p, WeaponSlot);
  EXPECT_EQ(p->shotsResolved, 0) << "no flight left counted toward a later shot";
}

TEST_F(PlayerThrowing, AnItemWithNowhereToLandStaysWithThePlayer) {
  CCharacterFighter* p = PlacePlayer(2, 3, DirectionRight);
  CItem* spear = Give(*p, StoneSpear);
  CItem* kunai = Give(*p, Kunai, 3, false);
  // Every cell of the room already holds an item.
  for (int x = 1; x <= 5; ++x)
    for (int y = 1; y <= 5; ++y) ASSERT_TRUE(floor_.PutItemAt(x, y, CreateItem(0x800)));
  Throw(*p, WeaponSlot);
  EXPECT_EQ(p->GetItem(WeaponSlot), spear);
  // The spear stays in the weapon slot and stays worn.
  EXPECT_TRUE(spear->IsEquipped());
  const int kunaiSlot = FirstBagSlot;
  ASSERT_EQ(p->GetItem(kunaiSlot), kunai);
  Throw(*p, kunaiSlot);
  // The bag kunai, given unworn, keep their count of 3 as well.
  EXPECT_EQ(kunai->GetCount(), 3);
  EXPECT_EQ(Holds(), 0);
}

TEST_F(PlayerThrowing, PastTheMapsEdgeAThrownItemIsLost) {
  // A floor whose edge is open ground (as a lake's is).
  class OpenEdge : public chartest::TestFloor {
  public:
    using chartest::TestFloor::TestFloor;
    // IsWall is false off the map, so a throw can carry past the edge.
    bool IsWall(int x, int y) const override { return IsOnMap(x, y) && chartest::TestFloor::IsWall(x, y); }
  };
  OpenEdge open(0, 1, 5, 5);
  game_->CurrentStage = &open;
  CCharacterFighter* p = PlacePlayer(2, 3, DirectionLeft);
  int deleted = 0;
  // TallyItem raises deleted when it is destroyed, which shows the lost single item is deleted.
  auto* single = new efftest::TallyItem(&deleted);
  single->Category = ItemCategoryMaterial;
  ASSERT_TRUE(p->AddItem(single));
  CItem* stack = Give(*p, Kunai, 4);
  p->SetSelectedItem(WeaponSlot);
  // EndItemShot is called directly, with no flight: one kunai of the stack is lost past the edge
  // and the stack keeps 3.
  p->EndItemShot();
  EXPECT_EQ(stack->GetCount(), 3);
  p->SetSelectedItem(FirstBagSlot);
  p->EndItemShot();
  // A single item lost past the edge is deleted and its bag slot emptied.
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(p->GetItem(FirstBagSlot), nullptr);
  // Clears the player and the open floor's effects and points CurrentStage back to the fixture's
  // floor before open goes out of scope.
  RemoveEveryone();
  open.Effects.DeleteAll();
  game_->CurrentStage = &floor_;
}

TEST_F(PlayerActions, AWandZapStartsABoltFromThePlayer) {
  CCharacterFighter* p = PlacePlayer(2, 3, DirectionUpRight);
  // The bolt starts on the player's own cell, (2,3), with the player's facing.
  p->SpawnBoltEffect();
  ASSERT_EQ(floor_.Effects.GetCount(), 1);
  CCharacterEffect* bolt = First();
  EXPECT_EQ(bolt->animEntry, EffectWandBolt);
  EXPECT_EQ(bolt->GetX(), 2);
  EXPECT_EQ(bolt->GetY(), 3);
  EXPECT_EQ(bolt->GetDirection(), DirectionUpRight);
  EXPECT_EQ(bolt->GetParticipant(), p);
  EXPECT_EQ(bolt->GetValue(), -1) << "no range limit";
  // The bolt holds the turn until it ends, then the hold returns to 0.
  EXPECT_EQ(Holds(), 1);
  TickUntilNoEffects();
  EXPECT_EQ(Holds(), 0);
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
