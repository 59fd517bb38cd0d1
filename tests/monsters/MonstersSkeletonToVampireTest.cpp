// The Ghost's fire, the Vampire's spell, the Spider's web, the Shadow's
// appearing, the LivingArmor's guard and the Zombie's rising.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "monsters/MonsterTestSupport.h"
#include "monsters/MonstersSkeletonToVampire.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using monstertest::MonsterFixture;
using monstertest::MonsterTurn;
using monstertest::RunFrames;
using monstertest::SettleHolds;
using monstertest::TestPlayer;

// Character type ids used to spawn each monster; the tests also use Vampire1 + 1, which lies
// between Vampire1 and Vampire3, and Shadow1 + 2.
constexpr CharacterType Ghost1 = 286, Ghost3 = 288, Zombie1 = 292, Spider1 = 304, LivingArmor1 = 313,
                        Shadow1 = 319, Vampire1 = 334, Vampire3 = 336, Rat = 259;

// Reads the remaining turns of one status from the array indexed by the enum's integer value; zero
// means the status is absent, and the tests rely on that.
int Status(const CCharacter* c, StatusKind kind) { return c->status[static_cast<int>(kind)]; }

// Every test starts on a walled 7 by 5 room whose open floor spans x 1 to 5 and y 1 to 3, unless
// it calls UseFloor again.
class Monsters : public MonsterFixture {
protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    UseFloor({"#######", "#.....#", "#.....#", "#.....#", "#######"});
  }
  // One action of `m`, played out.
  bool Act(CCharacterEnemy* m) {
    // The monster gets two action points before each decision so it has something to spend.
    // SettleHolds then plays every hold to its end, so the next step sees the action fully
    // resolved.
    m->actionPoints = 2;
    const bool acted = m->DecideAction();
    SettleHolds();
    return acted;
  }
  // Clears the grid pointer only, so a later spawn or lookup at that cell finds it empty; the
  // character object is left as it is.
  void Vacate(int x, int y) { floor_->characterAt[CellIndex(x, y)] = nullptr; }
  // Each of `turns` turns as "x,y messages", `m`'s cell after the turn.
  std::vector<std::string> Trace(const CCharacterEnemy* m, int turns) {
    std::vector<std::string> trace;
    for (int turn = 0; turn < turns; ++turn) {
      // Closing the message first makes Messages() return only this turn's text; a silent turn
      // leaves "x,y " with a trailing space.
      GetGameInputMain()->CloseMessage();
      MonsterTurn();
      trace.push_back(std::to_string(m->x) + "," + std::to_string(m->y) + " " + Messages());
    }
    return trace;
  }
};

// ---- Ghost fire and the Vampire's spell

TEST_F(Monsters, AGhostsFireInTurns) {
  // The ghost at 1,2 and the player at 5,2 share a row four cells apart, so the ghost is in line
  // and in sight.
  TestPlayer* player = PlacePlayer(5, 2);
  CCharacterEnemy* ghost = Spawn(Ghost1, 1, 2);
  ghost->StartTurn();
  // A fixed seed makes the trace exact; any change in how many random draws the monster code
  // makes, or in their order, shifts it.
  SeedRandom(1);
  // In line and in sight it casts half the time, else comes nearer; its
  // magic 8 burns for 6 to 9, whatever the defence.
  EXPECT_EQ(Trace(ghost, 4), (std::vector<std::string>{"2,2 ", "2,2 SPIRIT SHOT GHOST FIRE!|YOU TOOK 7 DAMAGE!",
                                                        "3,2 ", "3,2 SPIRIT SHOT GHOST FIRE!|YOU TOOK 6 DAMAGE!"}));
  // The two casts in the trace did 7 and 6, so 13 in all.
  EXPECT_EQ(player->hp, player->maxHp - 13);
  EXPECT_EQ(player->lastAttacker, ghost);
  EXPECT_EQ(Holds(), 0);
}

TEST_F(Monsters, TheFireFliesAndBurstsBeforeItBurns) {
  TestPlayer* player = PlacePlayer(5, 2);
  CCharacterEnemy* ghost = Spawn(Ghost3, 1, 2);
  // DecideAction is called directly rather than through a turn, so only this one action is played.
  ghost->actionPoints = 2;
  ASSERT_TRUE(ghost->DecideAction());
  EXPECT_EQ(ghost->animEntry, AnimationThrow);
  // Ticks one frame at a time, for at most ten frames, until the entry the test treats as the shot
  // in flight; the bound stops a wrong animation from hanging the test.
  for (int frame = 0; frame < 10 && ghost->animEntry != 31; ++frame) RunFrames(1);
  ASSERT_EQ(ghost->animEntry, 31);
  // Cast, in the air and holding the turn; nobody burnt yet.
  EXPECT_EQ(floor_->Effects.GetCount(), 1);
  EXPECT_GT(Holds(), 0);
  int frames = 0;
  // Counts frames until the player first loses hp, stopping early if the holds end or after 200
  // frames.
  while (Holds() > 0 && frames < 200 && player->hp == player->maxHp) {
    RunFrames(1);
    ++frames;
  }
  // Four cells at two frames a cell, then the ten frames of its burst.
  EXPECT_GT(frames, 10);
  EXPECT_LT(player->hp, player->maxHp);
  SettleHolds();
  EXPECT_EQ(Holds(), 0);
}

TEST_F(Monsters, NextToThePlayerTheCastersNeverStrikeUnlessConfused) {
  TestPlayer* player = PlacePlayer(2, 2);
  for (CharacterType type : {Ghost1, Vampire1}) {
    SCOPED_TRACE(type);
    CCharacterEnemy* caster = Spawn(type, 3, 2);
    // Thirty seeds give the random choice many chances to pick a melee blow; every one must still
    // be a throw.
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
      SeedRandom(seed);
      caster->actionPoints = 2;
      ASSERT_TRUE(caster->DecideAction());
      EXPECT_EQ(caster->animEntry, AnimationThrow);
      SettleHolds();
      // The player is restored after each cast so earlier damage or statuses cannot change the
      // next decision.
      player->hp = player->maxHp;
      player->ClearAllStatuses();
    }
    // Confused, it swings at whatever it faces.
    caster->InflictConfuse(50);
    caster->actionPoints = 2;
    ASSERT_TRUE(caster->DecideAction());
    EXPECT_EQ(caster->animEntry, AnimationAttack);
    SettleHolds();
    EXPECT_EQ(Holds(), 0);
    // The caster is killed and its cell cleared so the next type can spawn at 3,2.
    caster->hp = 0;
    Vacate(3, 2);
  }
}

TEST_F(Monsters, TheCastReachesTheFirstOneStillStandingOnItsLine) {
  enum class Hit { Rat, Player, Nobody };
  struct Case {
    const char* Name;
    std::vector<std::string> Floor;
    bool RatFalling;
    bool RatListed;
    Hit Expected;
  };
  const Case cases[] = {
      {"in the way", {"#######", "#.....#", "#######"}, false, true, Hit::Rat},
      // A falling character is never struck down twice.
      {"falling", {"#######", "#.....#", "#######"}, true, true, Hit::Player},
      // On the grid but gone from the floor's list: nobody to hit there.
      {"unlisted", {"#######", "#.....#", "#######"}, false, false, Hit::Player},
      {"behind a wall", {"#######", "#.#...#", "#######"}, false, true, Hit::Nobody},
  };
  for (const Case& c : cases) {
    for (CharacterType type : {Ghost1, Vampire1}) {
      SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(type));
      UseFloor(c.Floor);
      TestPlayer* player = PlacePlayer(5, 1);
      CCharacterEnemy* caster = Spawn(type, 1, 1);
      caster->direction = DirectionRight;
      std::unique_ptr<CCharacter> unlisted;
      CCharacter* rat = nullptr;
      // The rat goes on row 1, column 3 only when that cell is floor; in the last case a wall at
      // column 2 stands between caster and rat.
      if (c.Floor[1][3] == '.') {
        if (c.RatListed) {
          rat = Spawn(Rat, 3, 1);
        } else {
          // Created and put on the grid without Spawn, so it is in characterAt but not in the
          // floor's list. The unique_ptr owns it, and the cell is vacated before it is destroyed
          // at the end of the iteration.
          unlisted.reset(CreateCharacter(Rat));
          rat = unlisted.get();
          rat->SetPosition(3, 1);
          floor_->MoveCharacterTo(3, 1, rat);
        }
        // Zero hp is how this test marks the rat as falling.
        if (c.RatFalling) rat->hp = 0;
      }
      // EndItemShot resolves the shot at once, so who was hit can be checked without running its
      // flight.
      caster->EndItemShot();
      // At most one of the two is marked as struck by the caster; Nobody requires neither.
      EXPECT_EQ(rat && rat->lastAttacker == caster, c.Expected == Hit::Rat);
      EXPECT_EQ(player->lastAttacker == caster, c.Expected == Hit::Player);
      SettleHolds();
      EXPECT_EQ(Holds(), 0);
      if (unlisted) Vacate(3, 1);
    }
  }
  // Facing the map's edge with nothing before it.
  UseFloor({"...", "..."});
  CCharacterEnemy* ghost = Spawn(Ghost1, 2, 0);
  ghost->direction = DirectionRight;
  ghost->EndItemShot();
  SettleHolds();
  EXPECT_EQ(Holds(), 0);
}

TEST_F(Monsters, FireBurnsAZombieTwiceOverButTheSpellDoesNot) {
  struct Case {
    CharacterType Caster;
    int Factor;
  };
  for (const Case& c : {Case{Ghost3, 2}, Case{Vampire3, 1}}) {
    SCOPED_TRACE(c.Caster);
    UseFloor({"#######", "#.....#", "#######"});
    CCharacterEnemy* caster = Spawn(c.Caster, 1, 1);
    CCharacterEnemy* zombie = Spawn(Zombie1, 3, 1);
    caster->direction = DirectionRight;
    SeedRandom(11);
    // Rebuilds the expected damage from the same draw: intelligence scaled by 800 to 1200 per
    // mille. A draw giving 900 with intelligence 10 yields 9. Reseeding makes EndItemShot draw
    // that same value.
    const int drawn = (800 + Random() % 401) * caster->intelligence / 1000;
    SeedRandom(11);
    caster->EndItemShot();
    // The ghost's fire does twice the drawn damage to the zombie; the vampire's spell does it
    // once.
    EXPECT_EQ(zombie->maxHp - zombie->hp, c.Factor * drawn);
    SettleHolds();
  }
}

TEST_F(Monsters, AVampiresSpellInTurnsWithItsStatus) {
  TestPlayer* player = PlacePlayer(5, 2);
  CCharacterEnemy* vampire = Spawn(Vampire1, 1, 2);
  vampire->StartTurn();
  SeedRandom(4);
  // The second spell wakes the player it put to sleep, and paralyses him.
  EXPECT_EQ(Trace(vampire, 4),
            (std::vector<std::string>{"1,2 VAMPIRE CAST A SPELL!|YOU TOOK 21 DAMAGE!|YOU SLEPT!", "2,2 ", "3,2 ",
                                      "3,2 VAMPIRE CAST A SPELL!|YOU TOOK 19 DAMAGE!|YOU'RE PARALYZED!"}));
  EXPECT_FALSE(player->IsSleep());
  // Paralysis is set for two turns, and one turn has passed in the trace.
  EXPECT_EQ(Status(player, StatusKind::Paralyze), 1);  // two turns, one gone by
  EXPECT_EQ(Holds(), 0);
}

TEST_F(Monsters, TheSpellAddsAStatusByItsGradesChance) {
  TestPlayer* player = PlacePlayer(5, 1);
  const StatusKind six[] = {StatusKind::Slow,     StatusKind::Sleep,    StatusKind::Confuse,
                            StatusKind::Poison,   StatusKind::Paralyze, StatusKind::Weakness};
  struct Case {
    CharacterType Type;
    int Expected;  // of 400 spells
  };
  // Over 400 seeded casts the three types should add a status about 80, 120 and 160 times, that is
  // 20, 30 and 40 percent, within 30 either way.
  for (const Case& c : {Case{Vampire1, 80}, Case{Vampire1 + 1, 120}, Case{Vampire3, 160}}) {
    SCOPED_TRACE(c.Type);
    // The cast relies on Spawn returning a CCharacterVampire for these types.
    auto* vampire = static_cast<CCharacterVampire*>(Spawn(c.Type, 1, 1));
    int added = 0;
    std::set<int> kinds;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
      SeedRandom(seed);
      vampire->CastSpell(player);
      SettleHolds();
      for (StatusKind kind : six) {
        const int turns = Status(player, kind);
        if (turns == 0) continue;
        ++added;
        kinds.insert(static_cast<int>(kind));
        // Slow and Weakness come with ten turns and Paralyze with two; other durations are not
        // checked.
        if (kind == StatusKind::Slow || kind == StatusKind::Weakness) {
          EXPECT_EQ(turns, 10);
        }
        if (kind == StatusKind::Paralyze) {
          EXPECT_EQ(turns, 2);
        }
      }
      player->ClearAllStatuses();
      player->hp = player->maxHp;
    }
    EXPECT_NEAR(added, c.Expected, 30);
    // Each of the six kinds must appear at least once in the 400 casts.
    EXPECT_EQ(kinds.size(), 6u);
    vampire->hp = 0;
    Vacate(1, 1);
  }
}

TEST_F(Monsters, TheSpellRenewsNoStatusAndAddsNoneWithoutDamage) {
  TestPlayer* player = PlacePlayer(5, 1);
  auto* vampire = static_cast<CCharacterVampire*>(Spawn(Vampire3, 1, 1));
  // Statuses a blow does not wake from are kept as they are.
  const StatusKind kept[] = {StatusKind::Slow, StatusKind::Confuse, StatusKind::Poison, StatusKind::Paralyze,
                             StatusKind::Weakness};
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    // Each kept status is reset to 3 before every cast; a cast must neither renew nor replace
    // them. Sleep is left out because a blow wakes the sleeper.
    for (StatusKind kind : kept) player->status[static_cast<int>(kind)] = 3;
    SeedRandom(seed);
    vampire->CastSpell(player);
    SettleHolds();
    for (StatusKind kind : kept) EXPECT_EQ(Status(player, kind), 3) << seed;
    player->hp = player->maxHp;
  }
  // No damage, no status.
  player->ClearAllStatuses();
  // Invincibility makes the spell do no damage, and the test then requires that no status is
  // added.
  player->InflictInvincible(-1);
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    SeedRandom(seed);
    vampire->CastSpell(player);
    SettleHolds();
    for (StatusKind kind : kept) EXPECT_EQ(Status(player, kind), 0) << seed;
    EXPECT_FALSE(player->IsSleep());
  }
  EXPECT_EQ(player->hp, player->maxHp);
  // A cast with no target must simply return; nothing is checked after it.
  vampire->CastSpell(nullptr);
}

// ---- The Spider's web

TEST_F(Monsters, ASpidersWebInTurns) {
  TestPlayer* player = PlacePlayer(2, 2);
  // The spider starts two cells below the player, so it first steps up to 2,3, next to the player.
  CCharacterEnemy* spider = Spawn(Spider1, 2, 4);
  spider->StartTurn();
  SeedRandom(8);
  EXPECT_EQ(Trace(spider, 3), (std::vector<std::string>{"2,3 ", "2,3 SPIDER SPUN A WEB!|YOU SLOWED DOWN!",
                                                         "2,3 SPIDER ATTACKED!|MISSED!"}));
  // The web slows for ten turns, and two have passed.
  EXPECT_EQ(Status(player, StatusKind::Slow), 8);  // ten turns, two gone by
  EXPECT_EQ(player->hp, player->maxHp);
  EXPECT_EQ(Holds(), 0);
}

TEST_F(Monsters, ASpiderSpinsAboutEveryThirdActionAndOnlyAtTheAdjacentPlayer) {
  TestPlayer* player = PlacePlayer(2, 2);
  // Invincibility keeps the player standing through 300 bites.
  player->InflictInvincible(-1);
  CCharacterEnemy* spider = Spawn(Spider1, 2, 3);
  int webs = 0;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    SeedRandom(seed);
    spider->actionPoints = 2;
    ASSERT_TRUE(spider->DecideAction());
    webs += spider->animEntry == AnimationThrow;
    SettleHolds();
  }
  // About 90 webs in 300 adjacent actions is roughly one in three, within 25 either way.
  EXPECT_NEAR(webs, 90, 25);
  // Two cells off it neither spins nor bites.
  floor_->MoveCharacterTo(2, 1, player);
  player->SetPosition(2, 1);
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SeedRandom(seed);
    spider->actionPoints = 2;
    // At two cells the spider takes no action at all.
    EXPECT_FALSE(spider->DecideAction());
  }
}

TEST_F(Monsters, TheWebCatchesWhoeverStandsInFrontWhenItEnds) {
  enum class Then { Ends, PlayerStepsAway, HurtMidway };
  struct Case {
    const char* Name;
    Then What;
    bool RatInFront;
    bool PlayerSlowed, RatSlowed;
  };
  const Case cases[] = {
      {"the player", Then::Ends, false, true, false},
      {"the player stepped away", Then::PlayerStepsAway, false, false, false},
      {"another monster", Then::Ends, true, false, true},
      {"cut short", Then::HurtMidway, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    UseFloor({"#######", "#.....#", "#.....#", "#.....#", "#######"});
    TestPlayer* player = PlacePlayer(2, 1);
    CCharacterEnemy* spider = Spawn(Spider1, 2, 2);
    CCharacterEnemy* rat = c.RatInFront ? Spawn(Rat, 3, 2) : nullptr;
    // The spider faces its target: up toward the player at 2,1, or right toward the rat at 3,2.
    spider->direction = c.RatInFront ? DirectionRight : DirectionUp;
    spider->UseSpecialAttack();
    EXPECT_EQ(spider->animEntry, AnimationThrow);
    // Five frames into the spin the web has not landed yet.
    RunFrames(5);
    EXPECT_FALSE(player->IsSlow());  // not while it spins
    if (c.What == Then::PlayerStepsAway) {
      // The player steps to 1,1, out of the spider's front cell, so the web that lands at the end
      // catches nobody.
      EXPECT_TRUE(PlayerSteps(DirectionLeft));
    }
    if (c.What == Then::HurtMidway) {
      // Hurting the spider mid-spin ends the web at once, and it lands then.
      spider->ReceiveAttack(4, false, 1, player);
      EXPECT_TRUE(player->IsSlow());  // at once
    }
    SettleHolds();
    EXPECT_EQ(player->IsSlow(), c.PlayerSlowed);
    if (rat) {
      EXPECT_EQ(rat->IsSlow(), c.RatSlowed);
    }
    EXPECT_EQ(Holds(), 0);
  }
}

// ---- The Shadow's appearing

TEST_F(Monsters, AShadowAppearsInTurnsAsItFirstAttacks) {
  TestPlayer* player = PlacePlayer(2, 1);
  // Zero evasion makes sure the shadow's strike lands.
  player->evasion = 0;
  CCharacterEnemy* shadow = Spawn(Shadow1, 2, 3);
  shadow->StartTurn();
  SeedRandom(2);
  // Unseen it steps up; then it shows itself and strikes.
  EXPECT_EQ(MonsterTurn(), 0);
  EXPECT_EQ(shadow->y, 2);
  EXPECT_TRUE(shadow->IsInvisible());
  EXPECT_EQ(MonsterTurn(), 1);
  EXPECT_FALSE(shadow->IsInvisible());
  EXPECT_EQ(shadow->alpha, 255);
  EXPECT_LT(player->hp, player->maxHp);
  EXPECT_EQ(Holds(), 0);
  // For good.
  for (int turn = 0; turn < 5; ++turn) MonsterTurn();
  EXPECT_FALSE(shadow->IsInvisible());
  EXPECT_EQ(Holds(), 0);
}

TEST_F(Monsters, TheShadowsFirstAttackFadesInThenStrikesAtItsEntry) {
  TestPlayer* player = PlacePlayer(2, 1);
  player->evasion = 0;
  CCharacterEnemy* shadow = Spawn(Shadow1, 2, 2);
  shadow->direction = DirectionUp;
  shadow->SetAnimation(AnimationAttack);
  // Unseen, the attack begins with entry 29 at alpha 0 instead of AnimationAttack, under a single
  // hold.
  EXPECT_EQ(shadow->animEntry, 29);
  EXPECT_EQ(shadow->alpha, 0);
  EXPECT_EQ(Holds(), 1);
  std::vector<int> entries{shadow->animEntry}, alphas;
  AnimationEntry struckAt = -1;
  // Ticks for at most 40 frames until idle, recording each new entry, the alpha during entry 29
  // and the entry at which the player first loses hp.
  for (int frame = 0; frame < 40 && shadow->animEntry != AnimationIdle; ++frame) {
    shadow->TickAnimation();
    if (shadow->animEntry == 29) alphas.push_back(shadow->alpha);
    if (entries.back() != shadow->animEntry) entries.push_back(shadow->animEntry);
    if (struckAt < 0 && player->hp < player->maxHp) struckAt = shadow->animEntry;
    EXPECT_GE(Holds(), 1);
  }
  EXPECT_EQ(entries, (std::vector<int>{29, 20, 21, 22, 23, 24, 25, 26, 27, 10}));
  // Alpha rises by 32 a tick and is capped at 255: seven steps reach 224, the eighth would be 256
  // and stops at 255, and one more tick stays at 255.
  EXPECT_EQ(alphas, (std::vector<int>{32, 64, 96, 128, 160, 192, 224, 255, 255}));
  // The blow lands at entry 24, partway through entries 20 to 27, not when the strike begins.
  EXPECT_EQ(struckAt, 24);
  SettleHolds();
  EXPECT_EQ(Holds(), 0);
  // Seen, it attacks at once.
  shadow->SetAnimation(AnimationAttack);
  EXPECT_EQ(shadow->animEntry, AnimationAttack);
  EXPECT_EQ(Holds(), 1);
  SettleHolds();
  EXPECT_EQ(Holds(), 0);
}

TEST_F(Monsters, AShadowStruckUnseenWakesFadesInAndDiesInFullView) {
  TestPlayer* player = PlacePlayer(2, 1);
  CCharacterEnemy* shadow = Spawn(Shadow1, 2, 2);
  shadow->InflictSleepRandom();
  SettleHolds();  // its caption
  // Hit while asleep and unseen, it wakes, becomes visible and goes to entry 79 at alpha 0.
  shadow->ReceiveAttack(4, false, 5, player);
  EXPECT_EQ(shadow->animEntry, 79);
  EXPECT_FALSE(shadow->IsSleep());
  EXPECT_FALSE(shadow->IsInvisible());
  EXPECT_EQ(shadow->alpha, 0);
  EXPECT_EQ(Holds(), 1);
  // Ten ticks bring it to AnimationHurt at full alpha, still holding the turn.
  for (int frame = 0; frame < 10; ++frame) shadow->TickAnimation();
  EXPECT_EQ(shadow->animEntry, AnimationHurt);
  EXPECT_EQ(shadow->alpha, 255);
  EXPECT_EQ(Holds(), 1);
  SettleHolds();
  EXPECT_EQ(Holds(), 0);

  // Struck down unseen: no fade-in, fully drawn as it falls.
  CCharacterEnemy* other = Spawn(Shadow1 + 2, 3, 1);
  // Enough damage to kill outright skips the fade-in: it dies at once at full alpha and leaves the
  // grid once settled.
  other->ReceiveAttack(4, false, 100000, player);
  EXPECT_EQ(other->animEntry, AnimationDying);
  EXPECT_FALSE(other->IsInvisible());
  EXPECT_EQ(other->alpha, 255);
  SettleHolds();
  EXPECT_EQ(Holds(), 0);
  EXPECT_EQ(floor_->GetCharacterAt(3, 1), nullptr);
}

// ---- The LivingArmor's guard and the Zombie's rising

TEST_F(Monsters, ALivingArmorParriesBlowsFromTheFrontInAGuardPose) {
  TestPlayer* player = PlacePlayer(2, 1);
  // The player faces down and the armor faces up, so every blow comes from its front.
  player->direction = DirectionDown;
  CCharacterEnemy* armor = Spawn(LivingArmor1, 2, 2);
  armor->direction = DirectionUp;
  SeedRandom(3);
  std::string blows;
  for (int blow = 0; blow < 8; ++blow) {
    GetGameInputMain()->CloseMessage();
    const int hp = armor->hp;
    armor->ReceiveAttack(0, false, 8, player);
    // A parry shows as the guard pose, with no hp lost.
    const bool parried = armor->animEntry == AnimationGuard;
    blows += parried ? 'P' : '.';
    if (parried) {
      EXPECT_EQ(armor->hp, hp);
      EXPECT_EQ(Messages(), "LIVING ARMOR PARRIED!");
      // The guard pose lasts four ticks, then returns to idle.
      for (int frame = 0; frame < 4; ++frame) armor->TickAnimation();
      EXPECT_EQ(armor->animEntry, AnimationIdle);
    } else {
      EXPECT_LT(armor->hp, hp);
      EXPECT_EQ(armor->animEntry, AnimationHurt);
    }
    SettleHolds();
    // Full hp is restored so every blow starts from the same state.
    armor->hp = armor->maxHp;
  }
  // With seed 3, the second and sixth of the eight blows are parried.
  EXPECT_EQ(blows, ".P...P..");
  EXPECT_EQ(Holds(), 0);
  // From behind, never.
  armor->direction = DirectionDown;
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    SeedRandom(seed);
    armor->ReceiveAttack(0, false, 8, player);
    EXPECT_EQ(armor->animEntry, AnimationHurt);
    SettleHolds();
    armor->hp = armor->maxHp;
  }
}

TEST_F(Monsters, ARaisedZombieFadesInOverElevenTicks) {
  CCharacterEnemy* zombie = Spawn(Zombie1, 2, 2);
  // Starting from alpha 0 in entry 90, the rising takes eleven ticks to reach idle at full alpha,
  // and the loop is capped at 300 ticks.
  zombie->SetAlpha(0);
  zombie->SetAnimation(90);
  int ticks = 0;
  while (zombie->animEntry == 90 && ticks < 300) {
    zombie->TickAnimation();
    ++ticks;
  }
  EXPECT_EQ(ticks, 11);
  EXPECT_EQ(zombie->animEntry, AnimationIdle);
  EXPECT_EQ(zombie->alpha, 255);
  EXPECT_EQ(Holds(), 0);
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
