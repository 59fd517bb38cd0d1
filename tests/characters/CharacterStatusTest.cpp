/*
 * Tests the status counters on CCharacter: the inflict methods that set them, their default
 * durations, cures, the death curse, the chance rolls, the damage spread, damage taken and hit
 * rolls. Most checks are tables of rows run in a loop. A RecordingCharacter collects its popups
 * and hook calls, in order, in its Said list. Tests that depend on chance call SeedRandom first.
 * Where an exact value is needed, they replay the same seed with Random() to predict the draw the
 * code under test will make.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/CCharacter.h"
#include "characters/CharacterTestSupport.h"
#include "platform/Random.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using chartest::Frames;
using chartest::RecordingCharacter;
using Said = std::vector<std::string>;

// Reads a counter through its StatusKind index, so rows can name kinds instead of raw array
// positions.
int Counter(const CCharacter& c, StatusKind kind) { return c.status[static_cast<int>(kind)]; }

TEST(CharacterStatus, CounterTakesLongerAndEndlessRequests) {
  struct Row {
    int Current, Request, Expected;
  };
  // Each row is the current counter, the request and the expected counter. Worked rows: {5,3,5}
  // keeps the longer 5, {5,8,8} takes the longer 8 and {5,0,5} ignores a zero request. Among
  // endless values, {-1,-2,-2} lets the lower request replace the counter and {5,-1,-1} lets a
  // negative request override a positive count. StatusForever survives a request of 5.
  const Row rows[] = {
      {0, 5, 5},   {5, 3, 5},   {5, 8, 8},   {5, 0, 5},  {0, 0, 0},
      {-1, 5, -1}, {-1, -2, -2}, {5, -1, -1}, {StatusForever, 5, StatusForever},
  };
  for (const Row& r : rows) {
    CCharacter c;
    // Writes the counter directly, so InflictQuick starts from the row's state instead of zero.
    c.status[static_cast<int>(StatusKind::Quick)] = r.Current;
    c.InflictQuick(r.Request);
    // The streamed pair labels a failure with the row that produced it.
    EXPECT_EQ(Counter(c, StatusKind::Quick), r.Expected) << r.Current << " <- " << r.Request;
  }
}

// Inflict is a pointer to member, so one loop drives every kind. Plain is the exact sequence a
// RecordingCharacter records when unresisted. CanResist marks the kinds whose inflict consults
// resistance.
TEST(CharacterStatus, InflictsShowTheirCaptionsAndHooks) {
  struct Row {
    StatusKind Kind;
    void (CCharacter::*Inflict)(int);
    Said Plain;   // without resistance
    bool CanResist;
  };
  // Kinds with an empty Plain list still set their counter but record neither popup nor hook.
  const Row rows[] = {
      {StatusKind::Quick, &CCharacter::InflictQuick, {"popup QUICK", "OnQuick"}, false},
      {StatusKind::Slow, &CCharacter::InflictSlow, {"popup SLOW", "OnSlow"}, true},
      {StatusKind::Sleep, &CCharacter::InflictSleep, {"popup SLEEP", "OnSleep"}, true},
      {StatusKind::Confuse, &CCharacter::InflictConfuse, {"popup CONFUSE", "OnConfuse"}, true},
      {StatusKind::Poison, &CCharacter::InflictPoison, {"popup POISON", "OnPoison"}, true},
      {StatusKind::Paralyze, &CCharacter::InflictParalyze, {"popup PARALYZE", "OnParalyze"}, true},
      {StatusKind::Berserk, &CCharacter::InflictBerserk, {"popup BERSERK"}, true},
      {StatusKind::Invisible, &CCharacter::InflictInvisible, {"popup INVISIBLE"}, false},
      {StatusKind::Hold, &CCharacter::InflictHold, {}, false},
      {StatusKind::Dormant, &CCharacter::InflictDormant, {}, false},
      {StatusKind::Disguise, &CCharacter::InflictDisguise, {}, false},
      {StatusKind::Status11, &CCharacter::InflictStatus11, {}, true},
      {StatusKind::Invincible, &CCharacter::InflictInvincible, {"popup INVINCIBLE"}, false},
      {StatusKind::Status13, &CCharacter::InflictStatus13, {}, false},
      {StatusKind::Status14, &CCharacter::InflictStatus14, {}, false},
      {StatusKind::Weakness, &CCharacter::InflictWeakness, {"popup WEAKNESS", "OnWeaken"}, true},
      {StatusKind::DoubleAttack, &CCharacter::InflictDoubleAttack, {}, false},
      {StatusKind::Resistance, &CCharacter::InflictResistance, {"popup RESISTANCE"}, false},
      {StatusKind::StrUp, &CCharacter::InflictStrUp, {}, false},
      {StatusKind::DefUp, &CCharacter::InflictDefUp, {}, false},
      {StatusKind::DexUp, &CCharacter::InflictDexUp, {}, false},
      {StatusKind::IntUp, &CCharacter::InflictIntUp, {"popup INT UP!"}, false},
  };
  for (const Row& r : rows) {
    RecordingCharacter plain;
    (plain.*r.Inflict)(7);
    EXPECT_EQ(plain.Said, r.Plain) << static_cast<int>(r.Kind);
    EXPECT_EQ(Counter(plain, r.Kind), 7) << static_cast<int>(r.Kind);

    // Full resistance refuses exactly the kinds that roll for it.
    RecordingCharacter resistant;
    // A running Resistance counter, here 50, is the test's way of giving full resistance.
    resistant.status[static_cast<int>(StatusKind::Resistance)] = 50;
    (resistant.*r.Inflict)(7);
    // Inflicting 7 turns of Resistance meets the existing 50, which the longer-wins rule keeps, so
    // the checks below would not hold for that row.
    if (r.Kind == StatusKind::Resistance) continue;
    const Said refused = {"popup RESIST!", "OnResist"};
    EXPECT_EQ(resistant.Said, r.CanResist ? refused : r.Plain) << static_cast<int>(r.Kind);
    // A refused inflict leaves the counter at 0; any other keeps the requested 7.
    EXPECT_EQ(Counter(resistant, r.Kind), r.CanResist ? 0 : 7) << static_cast<int>(r.Kind);
  }
}

// Sleep and paralysis send a living character (hp 5) to the idle entry, while one left with the
// constructor's hp keeps entry 20.
TEST(CharacterStatus, SleepAndParalysisStopTheLivingInTheirPose) {
  for (auto inflict : {&CCharacter::InflictSleep, &CCharacter::InflictParalyze}) {
    CCharacter awake, dead;
    // Entry 20 must lie inside the 30-entry table; an entry outside it would already play idle.
    awake.frames = dead.frames = Frames(30, 4);
    awake.hp = 5;
    awake.SetAnimation(20);
    dead.SetAnimation(20);
    (awake.*inflict)(3);
    (dead.*inflict)(3);
    EXPECT_EQ(awake.animEntry, AnimationIdle);
    EXPECT_EQ(dead.animEntry, 20);
  }
}

// Each duration getter is sampled 501 times after seeding, and its observed minimum and maximum
// must equal the row's inclusive bounds, e.g. sleep from 20 to 30. Fixed values have Low equal to
// High, endless kinds give StatusForever, and a plain CCharacter's weakness gives -1.
TEST(CharacterStatus, DefaultDurations) {
  struct Row {
    int (CCharacter::*Duration)() const;
    int Low, High;
  };
  const Row rows[] = {
      {&CCharacter::GetQuickDuration, 15, 15},
      {&CCharacter::GetSlowDuration, 15, 15},
      {&CCharacter::GetSleepDuration, 20, 30},
      {&CCharacter::GetConfuseDuration, 15, 20},
      {&CCharacter::GetPoisonDuration, 8, 12},
      {&CCharacter::GetParalyzeDuration, 5, 10},
      {&CCharacter::GetBerserkDuration, 20, 25},
      {&CCharacter::GetInvisibleDuration, 10, 20},
      {&CCharacter::GetHoldDuration, StatusForever, StatusForever},
      {&CCharacter::GetDormantDuration, StatusForever, StatusForever},
      {&CCharacter::GetDisguiseDuration, StatusForever, StatusForever},
      {&CCharacter::GetStatus11Duration, 10, 10},
      {&CCharacter::GetInvincibleDuration, 30, 30},
      {&CCharacter::GetStatus13Duration, StatusForever, StatusForever},
      {&CCharacter::GetStatus14Duration, StatusForever, StatusForever},
      {&CCharacter::GetWeaknessDuration, -1, -1},
  };
  CCharacter c;
  // A fixed seed makes the 500 draws repeatable, so each range's ends are reached the same way on
  // every run.
  SeedRandom(3);
  for (const Row& r : rows) {
    // Starting low and high from a real draw instead of sentinels keeps the bounds right for
    // negative and StatusForever values.
    int low = (c.*r.Duration)(), high = low;
    for (int i = 0; i < 500; ++i) {
      const int d = (c.*r.Duration)();
      low = std::min(low, d);
      high = std::max(high, d);
    }
    EXPECT_EQ(low, r.Low);
    EXPECT_EQ(high, r.High);
  }
  // The Random variants inflict the default duration: -1 for weakness, StatusForever for hold.
  c.InflictWeaknessRandom();
  c.InflictHoldRandom();
  EXPECT_EQ(Counter(c, StatusKind::Weakness), -1);
  EXPECT_EQ(Counter(c, StatusKind::Hold), StatusForever);
}

TEST(CharacterStatus, ClearsTestsAndCures) {
  CCharacter c;
  // -1 is an endless counter, which the Is queries report as active.
  for (int& s : c.status) s = -1;
  c.regenAmount = 4;
  EXPECT_TRUE(c.IsWeakness());
  EXPECT_TRUE(c.IsIntUp());
  c.CureBadStatuses();
  // Array positions that CureBadStatuses must zero; every other position must keep -1.
  const int cured[] = {1, 2, 3, 4, 5, 6, 11, 14, 15};
  for (int k = 0; k < StatusKindCount; ++k) {
    const bool isCured = std::find(std::begin(cured), std::end(cured), k) != std::end(cured);
    EXPECT_EQ(c.status[k], isCured ? 0 : -1) << k;
  }
  // Clearing regeneration leaves regenAmount at 4, as the check below shows.
  c.ClearRegenerate();
  EXPECT_FALSE(c.IsRegenerate());
  EXPECT_EQ(c.regenAmount, 4);
  c.ClearAllStatuses();
  for (int k = 0; k < StatusKindCount; ++k) EXPECT_EQ(c.status[k], 0) << k;
  // The second call replaces both the counter (3 to 2) and the amount (9 to 5), unlike the
  // longer-wins rule of the inflict methods.
  c.SetRegenerate(3, 9);
  c.SetRegenerate(2, 5);  // set as asked, even shorter
  EXPECT_EQ(Counter(c, StatusKind::Regenerate), 2);
  EXPECT_EQ(c.regenAmount, 5);
}

// Without a lastAttacker, InflictDeath zeroes hp, keeps the existing causeOfDeath 403 and starts
// the dying animation. With a caster, the cause becomes the caster's type 340. A death resistance
// of 100 leaves hp at 40 and records the resist popup and hook instead.
TEST(CharacterStatus, DeathCurseWithAndWithoutACaster) {
  RecordingCharacter victim;
  // The table must be large enough to hold AnimationDying, or SetAnimation would play idle
  // instead.
  victim.frames = Frames(90, 5);
  victim.hp = 40;
  victim.causeOfDeath = 403;
  victim.InflictDeath();  // a trap: nobody to name
  EXPECT_EQ(victim.hp, 0);
  EXPECT_EQ(victim.causeOfDeath, 403);
  EXPECT_EQ(victim.animEntry, AnimationDying);
  EXPECT_EQ(victim.Said, (Said{"popup DEATH!", "OnDefeated"}));

  CCharacter caster;
  caster.type = 340;
  RecordingCharacter cursed;
  cursed.hp = 40;
  cursed.lastAttacker = &caster;
  cursed.InflictDeath();
  EXPECT_EQ(cursed.causeOfDeath, 340);

  // A local subclass overrides the virtual getter to force a refused curse.
  struct Warded : RecordingCharacter {
    int GetDeathResistance() const override { return 100; }
  } warded;
  warded.hp = 40;
  warded.InflictDeath();
  EXPECT_EQ(warded.hp, 40);
  EXPECT_EQ(warded.Said, (Said{"popup RESIST!", "OnResistDeath"}));
}

// Sure overrides five chance getters to 100, so each of those rolls succeeds. On-hit and missile
// paralysis then return a fixed 2, the counter roll returns a default paralyze duration, and
// on-hit sleep returns a default sleep duration. With zero chances the rolls return 0 or false.
TEST(CharacterRolls, EveryRollDrawsOnceAndADurationOnlyOnSuccess) {
  struct Sure : CCharacter {
    int GetOnHitParalyzeChance() const override { return 100; }
    int GetMissileParalyzeChance() const override { return 100; }
    int GetCounterParalyzeChance() const override { return 100; }
    int GetOnHitSleepChance() const override { return 100; }
    int GetCounterTeleportChance() const override { return 100; }
  } sure;
  SeedRandom(11);
  EXPECT_EQ(sure.RollOnHitParalyze(), 2);
  EXPECT_EQ(sure.RollMissileParalyze(), 2);
  // The counter gives the default duration, drawn after the roll.
  SeedRandom(11);
  // The first draw after seeding is spent by the roll itself; the next one gives the duration 5 +
  // draw % 6, which is GetParalyzeDuration's 5 to 10 range.
  Random();
  const int expected = 5 + Random() % 6;
  SeedRandom(11);
  EXPECT_EQ(sure.RollCounterParalyze(), expected);
  const int sleep = sure.RollOnHitSleep();
  EXPECT_GE(sleep, 20);
  EXPECT_LE(sleep, 30);
  EXPECT_TRUE(sure.RollCounterTeleport());

  // Each failed roll must still take exactly one draw. After three failures, the next Random()
  // must equal the fourth number of seed 11.
  CCharacter none;
  SeedRandom(11);
  EXPECT_EQ(none.RollOnHitQuick(), 0);
  EXPECT_EQ(none.RollMissileWeakness(), 0);
  EXPECT_FALSE(none.RollOnHitTeleport());
  const int fourth = Random();
  SeedRandom(11);
  for (int i = 0; i < 3; ++i) Random();
  EXPECT_EQ(fourth, Random());
}

// Over 2000 draws, RollDamage(100) spans exactly 80 to 120. The value near the int limit must
// still come out at no less than 80 percent of it.
TEST(CharacterRolls, DamageSpreadsFrom80To120Percent) {
  CCharacter c;
  SeedRandom(9);
  int low = 1000, high = 0;
  for (int i = 0; i < 2000; ++i) {
    const int d = c.RollDamage(100);
    low = std::min(low, d);
    high = std::max(high, d);
  }
  EXPECT_EQ(low, 80);
  EXPECT_EQ(high, 120);
  const int big = c.RollDamage(2000000000);
  EXPECT_GE(big, 1600000000);
  // With no fire bonus, the on-hit fire damage roll gives 0.
  EXPECT_EQ(c.RollOnHitFireDamage(), 0);
}

// Rows are attack type, raw damage, defence, magic cut percent, DefUp, Invincible and expected
// damage. Worked rows: type 0 turns 20 into 16 against defence 5. Against defence 1000, damage 1
// stays 1, while 20 and 2 both give 2. Type 3 ignores defence and cut alike, and type 9 gives 5
// from 10 despite defence 30.
TEST(CharacterCombat, DamageTakenAfterDefenceAndCuts) {
  struct Row {
    AttackType Type;
    int Damage, Defence, MagicCut;
    bool DefUp, Invincible;
    int Expected;
  };
  // More worked rows: a cut of 50 halves 10 to 5, a cut of -100 doubles it to 20, and a cut of 150
  // gives 0. DefUp turns 7 into 3, and Invincible gives 0. Negative damage gives 0. Doubling
  // 2000000000 stops at 2147483647, the int maximum.
  const Row rows[] = {
      {0, 20, 0, 0, false, false, 20},    {0, 20, 5, 0, false, false, 16},
      {1, 20, 10, 0, false, false, 13},   {2, 20, 30, 0, false, false, 6},
      {12, 100, 20, 0, false, false, 43}, {0, 1, 1000, 0, false, false, 1},
      {0, 20, 1000, 0, false, false, 2},  {0, 2, 1000, 0, false, false, 2},
      {3, 20, 30, 50, false, false, 20},  // counter damage: no defence, no cut
      {9, 10, 30, 50, false, false, 5},   {7, 10, 0, 50, false, false, 5},
      {4, 10, 0, -100, false, false, 20}, {9, 10, 0, 150, false, false, 0},
      {0, 7, 0, 0, true, false, 3},       {0, 7, 0, 0, true, true, 0},
      {0, -5, 0, 0, false, false, 0},     {9, 2000000000, 0, -100, false, false, 2147483647},
  };
  for (const Row& r : rows) {
    CCharacter c;
    c.defence = r.Defence;
    c.magicDamageCut = r.MagicCut;
    if (r.DefUp) c.InflictDefUp(3);
    if (r.Invincible) c.InflictInvincible(3);
    // No attacker is passed, so only the defender's own values shape the result.
    EXPECT_EQ(c.CalcDamageTaken(r.Type, r.Damage, nullptr), r.Expected)
        << "type " << r.Type << " damage " << r.Damage << " defence " << r.Defence;
  }
  // Fire kinds add the fire cut to the magic cut.
  struct FireProof : CCharacter {
    int GetFireDamageCut() const override { return 30; }
  } fireProof;
  fireProof.magicDamageCut = 20;
  // Type 5 adds the fire cut 30 to the magic cut 20, so the 50 percent cut halves 100.
  EXPECT_EQ(fireProof.CalcDamageTaken(5, 100, nullptr), 50);
  // Type 7 applies only the magic cut 20, so 100 becomes 80.
  EXPECT_EQ(fireProof.CalcDamageTaken(7, 100, nullptr), 80);
}

// With the attacker's sureHit set, types 4, 6, 8 to 11 and 0 hit even against evasion 100, while
// type 2 still rolls and misses. Without sureHit, accuracy 100 against evasion 10 hits exactly
// when the draw modulo 100 is below 90.
TEST(CharacterCombat, HitRolls) {
  CCharacter defender, attacker;
  attacker.sureHit = 1;
  defender.evasion = 100;
  for (AttackType always : {4, 6, 8, 9, 10, 11}) EXPECT_TRUE(defender.RollHit(always, &attacker)) << always;
  EXPECT_TRUE(defender.RollHit(0, &attacker));
  EXPECT_FALSE(defender.RollHit(2, &attacker));  // type 2 rolls even for a sure hit
  // Accuracy 100 against evasion 10: the number modulo 100 below 90 hits.
  CCharacter plain;
  attacker.sureHit = 0;
  SeedRandom(21);
  for (int i = 0; i < 50; ++i) {
    // Reseeding before both the prediction and the call makes RollHit consume the same first draw
    // that computed expected.
    SeedRandom(21 + i);
    const bool expected = Random() % 100 < 90;
    SeedRandom(21 + i);
    EXPECT_EQ(plain.RollHit(1, &attacker), expected);
  }
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
