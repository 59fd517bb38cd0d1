// The player's stats from what it wears: every stat's rule, start and item
// answer, the powers and damage, and the rolls the player adds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PlayerTestSupport.h"
#include "platform/Random.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using playertest::PlayerFixture;
using playertest::StatItem;

using Read = std::function<int(const CCharacterPlayer&)>;
// READ turns a member call into a Read that casts its result to int, so bool getters such as
// HasTelepathy sit in the same tables as counts and percents and compare as 0 or 1.
#define READ(expr) [](const CCharacterPlayer& p) { return static_cast<int>(p.expr); }

// Two worn items both answer `First` and `Second` for one item getter; the
// player's stat must fold them by its rule from its start.
struct RuleCase {
  const char* Stat;
  Read Get;
  // ItemGetter is the key each StatItem answers under, and both worn items get the same key, so
  // one stat always folds two answers of one getter.
  const char* ItemGetter;
  int First, Second;
  // Expected is the stat after folding First and Second from the bare player's start, not the sum
  // of the two.
  int Expected;
};

// Every test here builds its own CCharacterPlayer on the stack, so nothing worn or set carries
// from one case to the next.
class PlayerStats : public PlayerFixture {
protected:
  // Wears a weapon and a body armour that answer the values.
  void Wear(CCharacterPlayer& p, std::map<std::string, int> first, std::map<std::string, int> second) {
    // ASSERT_TRUE in a void helper returns only from Wear, so a failed Equip leaves the calling
    // test running with fewer items worn.
    ASSERT_TRUE(p.Equip(new StatItem(ItemCategoryWeapon, std::move(first))));
    ASSERT_TRUE(p.Equip(new StatItem(ItemCategoryBodyArmour, std::move(second))));
  }
};

// Worked numbers: mining power 1 + 3 + 4 = 8; DEX 5 + 3 - 10 = -2 with no floor; regeneration 100
// x 1.5 x 1.5 = 225; hunger 100 x 0.5 x 0.5 = 25; evasion 100 - 90 x 0.5 x 0.5 = 77.5, which the
// table expects as 78; trap avoidance 100 - 70 x 0.25 = 82.5, expected as 83; a 100 % guard leaves
// nothing to fail, so 20 more changes nothing; weapon attack keeps 14 - 10 = 4 and drops the 8;
// bow attack 2 + 3 = 5; defence 3 - 9 is floored to 0.
TEST_F(PlayerStats, EveryStatFoldsTheWornItemsByItsRule) {
  // A bare player: STR, DEX and INT 5, evasion 10, maximum HP 3000 / 100.
  const RuleCase cases[] = {
      // Sums from the player's own value.
      {"STR", READ(GetStr()), "GetStrengthBonus", 3, 4, 12},
      {"DEX", READ(GetDex()), "GetDexterityBonus", 3, -10, -2},
      {"INT", READ(GetInt()), "GetIntelligenceBonus", 3, 4, 12},
      {"mining power", READ(GetMiningPower()), "GetMiningPower", 3, 4, 8},
      // Percent products: 30 -> 39 -> 50 at 130 % each.
      {"max HP", READ(GetMaxHP()), "GetMaxHpPercent", 130, 130, 50},
      {"regeneration", READ(GetHpRegenRate()), "GetRegenerationPercent", 150, 150, 225},
      {"hunger", READ(GetHungerRate()), "GetHungerRatePercent", 50, 50, 25},
      {"vs poisonous", READ(GetDamagePercentVsPoisonous()), "GetPoisonousFoeDamagePercent", 150, 200, 300},
      {"vs dragons", READ(GetDamagePercentVsDragon()), "GetDragonSlayerPercent", 150, 200, 300},
      {"shot vs poisonous", READ(AuxMissileValue4()), "GetShotPoisonousFoeDamagePercent", 150, 200, 300},
      // Independent chances: two 50 % make 75 %; from evasion 10, 78.
      {"evasion", READ(GetEvasion()), "GetEvasion", 50, 50, 78},
      {"guard", READ(GetGuardChance()), "GetGuardChance", 50, 50, 75},
      {"guard at 100", READ(GetGuardChance()), "GetGuardChance", 100, 20, 100},
      {"trap avoidance from 30", READ(GetTrapAvoidChance()), "GetTrapAvoidChance", 50, 50, 83},
      {"arrow keeping", READ(GetArrowKeepChance()), "GetArrowKeepChance", 50, 50, 75},
      {"status resistance", READ(GetStatusResistance()), "GetStatusResistance", 50, 50, 75},
      {"slow resistance", READ(GetSlowResistance()), "PreventsSlow", 50, 50, 75},
      {"sleep resistance", READ(GetSleepResistance()), "PreventsSleep", 50, 50, 75},
      {"confusion resistance", READ(GetConfuseResistance()), "PreventsConfusion", 50, 50, 75},
      {"poison resistance", READ(GetPoisonResistance()), "PreventsPoison", 50, 50, 75},
      {"paralysis resistance", READ(GetParalyzeResistance()), "PreventsParalysis", 50, 50, 75},
      {"berserk resistance", READ(GetBerserkResistance()), "PreventsBerserk", 50, 50, 75},
      {"status 11 resistance", READ(GetStatus11Resistance()), "PreventsStatus11", 50, 50, 75},
      {"weakness resistance", READ(GetWeaknessResistance()), "PreventsWeakness", 50, 50, 75},
      // Capped sums: at most 100, no lower bound.
      {"magic cut", READ(GetMagicDamageCut()), "GetMagicDamageCut", 60, 70, 100},
      {"fire cut", READ(GetFireDamageCut()), "GetFireDamageCut", -30, -40, -70},
      // The largest answer.
      {"heal when hit", READ(GetHealWhenHitFlat()), "GetHealWhenHit", 3, 4, 4},
      // Any item.
      {"telepathy", READ(HasTelepathy()), "HasTelepathy", 0, 1, 1},
      {"sure hit", READ(HasSureHit()), "IsSureHit", 1, 0, 1},
      {"shot sure hit", READ(HasShotSureHit()), "IsShotSureHit", 0, 1, 1},
      {"spear", READ(HasSpearAttack()), "HasReachAttack", 0, 1, 1},
      {"broadsword", READ(HasBroadswordAttack()), "HasWideAttack", 0, 1, 1},
      {"staff", READ(HasStaffAttack()), "HasRangedMagicShot", 0, 1, 1},
      // Plain sums from 0.
      {"heal on hit", READ(GetHealOnHit()), "GetHealOnHit", 3, 4, 7},
      {"drain", READ(GetDrainPercent()), "GetDrainPercent", 3, 4, 7},
      {"recoil", READ(GetDrainPercentExtra()), "GetRecoilPercent", 3, 4, 7},
      {"on-hit teleport", READ(GetOnHitTeleportChance()), "GetTeleportChance", 3, 4, 7},
      {"fire magic", READ(GetFireMagicAttack()), "GetFireMagicAttack", 3, 4, 7},
      {"critical", READ(GetCriticalChance()), "GetCriticalChance", 3, 4, 7},
      {"double attack", READ(GetDoubleAttackChance()), "GetDoubleAttackChance", 3, 4, 7},
      {"counter damage", READ(GetCounterDamagePercent()), "GetCounterDamagePercent", 3, 4, 7},
      {"heal when hit %", READ(GetHealWhenHitPercent()), "GetHealWhenHitPercent", 3, 4, 7},
      {"counter teleport", READ(GetCounterTeleportChance()), "GetTeleportCounterChance", 3, 4, 7},
      {"shot heal", READ(GetMissileHealOnHit()), "GetShotHealOnHit", 3, 4, 7},
      {"shot drain", READ(GetMissileDrainPercent()), "GetShotDrainPercent", 3, 4, 7},
      {"shot self damage", READ(GetShotSelfDamage()), "GetShotSelfDamage", 3, 4, 7},
      {"shot teleport", READ(GetMissileTeleportChance()), "GetShotTeleportChance", 3, 4, 7},
      {"shot critical", READ(GetShotCriticalChance()), "GetShotCriticalChance", 3, 4, 7},
      {"double shot", READ(GetDoubleShotChance()), "GetShotDoubleAttackChance", 3, 4, 7},
      // Defence: a sum floored at 0.
      {"defence", READ(GetDefense()), "GetDefence", 3, 4, 7},
      {"defence below 0", READ(GetDefense()), "GetDefence", 3, -9, 0},
      // Weapon and bow attack: only what lies above 10 counts.
      {"weapon attack", READ(GetWeaponAttack()), "GetAttack", 14, 8, 4},
      {"bow attack", READ(GetBowAttack()), "GetShotPower", 12, 13, 5},
  };
  for (const RuleCase& c : cases) {
    // SCOPED_TRACE puts the stat's name on any failure inside the loop, since every case runs
    // through the same EXPECT_EQ.
    SCOPED_TRACE(c.Stat);
    CCharacterPlayer p;
    // maxHpX100 holds hundredths of HP; 3000 gives the 30 HP from which the max HP case reaches 30
    // x 1.3 = 39, then 50.7, truncated to 50.
    p.maxHpX100 = 3000;
    Wear(p, {{c.ItemGetter, c.First}}, {{c.ItemGetter, c.Second}});
    EXPECT_EQ(c.Get(p), c.Expected);
  }
}

// The fifteen status chances of a blow, a counter and a shot each add up
// their own item answer; DISGUISED has none.
TEST_F(PlayerStats, StatusChancesSumTheirOwnItemAnswer) {
  // Each case reads one status through three getters: the blow's chance, the counter's and the
  // shot's.
  struct StatusCase {
    const char* Kind;
    Read OnHit, Counter, Missile;
    std::string ItemWord;
  };
// Name is pasted into the three player getter names and Word into the item keys, because the two
// spellings differ, as Confuse against Confusion.
#define STATUS(Name, Word)                                                                              \
  {#Name, READ(GetOnHit##Name##Chance()), READ(GetCounter##Name##Chance()), READ(GetMissile##Name##Chance()), \
   Word}
  const StatusCase cases[] = {
      STATUS(Quick, "Quick"),        STATUS(Slow, "Slow"),           STATUS(Sleep, "Sleep"),
      STATUS(Confuse, "Confusion"),  STATUS(Poison, "Poison"),       STATUS(Paralyze, "Paralyze"),
      STATUS(Berserk, "Berserk"),    STATUS(Invisible, "Invisible"), STATUS(Hold, "Hold"),
      STATUS(Dormant, "Dormant"),    STATUS(Status11, "Status11"),   STATUS(Invincible, "Invincible"),
      STATUS(Status13, "Status13"),  STATUS(Status14, "Status14"),   STATUS(Weakness, "Weakness"),
  };
#undef STATUS
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    CCharacterPlayer p;
    // Different numbers for the three families, so a crossed wire shows.
    const std::map<std::string, int> values = {{"Get" + c.ItemWord + "Chance", 1},
                                               {"Get" + c.ItemWord + "CounterChance", 10},
                                               {"GetShot" + c.ItemWord + "Chance", 100}};
    Wear(p, values, values);
    EXPECT_EQ(c.OnHit(p), 2);
    EXPECT_EQ(c.Counter(p), 20);
    EXPECT_EQ(c.Missile(p), 200);
  }
  // Disguise has no item key to wear, so only a bare player's three chances are checked, and only
  // their total.
  CCharacterPlayer p;
  EXPECT_EQ(p.GetOnHitDisguiseChance() + p.GetCounterDisguiseChance() + p.GetMissileDisguiseChance(), 0);
}

TEST_F(PlayerStats, NothingWornGivesTheStartingValues) {
  CCharacterPlayer p;
  // 2850 hundredths read as 28 HP: the maximum truncates rather than rounds.
  p.maxHpX100 = 2850;
  // Setting criticalChance and sureHit on the character's own fields must leave the player's
  // GetCriticalChance at 0 and HasSureHit false, since the player's values come from what it
  // wears.
  p.criticalChance = 40;  // the character's own: not the player's
  p.sureHit = 1;
  EXPECT_EQ(p.GetMaxHP(), 28);
  EXPECT_EQ(p.GetEvasion(), 10);
  EXPECT_EQ(p.GetGuardChance(), 0);
  EXPECT_EQ(p.GetTrapAvoidChance(), 30);
  EXPECT_EQ(p.GetHpRegenRate(), 100);
  EXPECT_EQ(p.GetHungerRate(), 100);
  EXPECT_EQ(p.GetSleepResistance(), 0);
  EXPECT_EQ(p.GetArrowKeepChance(), 0);
  EXPECT_EQ(p.GetMiningPower(), 1);
  EXPECT_EQ(p.GetCriticalChance(), 0);
  EXPECT_FALSE(p.HasSureHit());
  EXPECT_EQ(p.GetDeathResistance(), 0);
  // A bare player's inventory capacity is 37.
  EXPECT_EQ(p.GetInventoryCapacity(), 37);
}

// The getters go by each item's equipped flag and not by its slot: a bag item counts once flagged,
// and an item in a worn slot stops counting once the flag is cleared.
TEST_F(PlayerStats, OnlyItemsFlaggedWornCount) {
  CCharacterPlayer p;
  auto* ring = new StatItem(ItemCategoryAccessory, {{"GetStrengthBonus", 7}});
  ASSERT_TRUE(p.AddItem(ring));  // in the bag, not worn
  EXPECT_EQ(p.GetStr(), 5);
  ring->SetEquipped(true);  // as bag arrows are while they fly
  EXPECT_EQ(p.GetStr(), 12);
  ASSERT_TRUE(p.Equip(ring));
  // The ring sits in an accessory slot, so unequipping the weapon leaves the ring and its 7 STR in
  // place.
  p.UnequipWeapon();  // not a weapon: nothing changes
  EXPECT_EQ(p.GetStr(), 12);
  ring->SetEquipped(false);
  EXPECT_EQ(p.GetStr(), 5);
}

// With the Resistance status set (here to -1), every resistance reads 100, the sleep one despite
// its worn 50.
TEST_F(PlayerStats, StatusesRaiseTheirValues) {
  CCharacterPlayer p;
  Wear(p, {{"PreventsSleep", 50}, {"GetDoubleAttackChance", 5}, {"GetShotDoubleAttackChance", 5}}, {});
  p.status[static_cast<int>(StatusKind::Resistance)] = -1;
  EXPECT_EQ(p.GetStatusResistance(), 100);
  EXPECT_EQ(p.GetSleepResistance(), 100);
  EXPECT_EQ(p.GetWeaknessResistance(), 100);
  // The DoubleAttack status adds 100 to the worn 5 for both the blow and the shot, giving 105.
  p.status[static_cast<int>(StatusKind::DoubleAttack)] = 3;
  EXPECT_EQ(p.GetDoubleAttackChance(), 105);
  EXPECT_EQ(p.GetDoubleShotChance(), 105);
  // A chance above 100 must give two attacks and two shots on every roll; the seed keeps the 20
  // tries repeatable.
  SeedRandom(7);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(p.RollDoubleAttack(), 2);
    EXPECT_EQ(p.RollShotCount(), 2);
  }
}

// Powers fold the items' percents in floating point and truncate once:
// STR 11 and DEX 13 give 11 + 1.5 = 12.5, x 110 % = 13.75, x 110 % = 15.125.
TEST_F(PlayerStats, PowersAttacksAndDamage) {
  CCharacterPlayer p;
  p.strength = 11;
  p.dexterity = 13;
  p.intelligence = 9;
  p.level = 3;  // attacks are power x 12 / 10
  Wear(p, {{"GetMeleeAttackPercent", 110}, {"GetAttack", 16}, {"GetShotAttackPercent", 50}},
       {{"GetMeleeAttackPercent", 110}, {"GetShotPower", 13}, {"GetMagicAttackPercent", 150}});
  // Melee power folds STR 11 and DEX 13 with the two 110 % items into 15.125, truncated to 15.
  EXPECT_EQ(p.GetMeleePower(), 15);
  EXPECT_EQ(p.GetShotPower(), 6);   // 13 + 0.5 = 13.5, x 50 % = 6.75
  EXPECT_EQ(p.GetMagicPower(), 13);  // 9 x 150 % = 13.5
  // With level 3, attack is power x 12 / 10: 15 x 1.2 = 18, 6 x 1.2 = 7.2 -> 7, 13 x 1.2 = 15.6 ->
  // 15.
  EXPECT_EQ(p.GetMeleeAttack(), 18);
  EXPECT_EQ(p.GetShotAttack(), 7);
  EXPECT_EQ(p.GetMagicAttack(), 15);
  // Only the part above 10 counts: attack 16 gives 6 and shot power 13 gives 3.
  EXPECT_EQ(p.GetWeaponAttack(), 6);
  EXPECT_EQ(p.GetBowAttack(), 3);
  // Damage uses the item's whole GetAttack, not the part above 10, times the attack, with + 5
  // rounding the tenths: (16 x 18 + 5) / 10 = 29.
  EXPECT_EQ(p.GetMeleeDamage(), (16 * 18 + 5) / 10);
  EXPECT_EQ(p.GetShotDamage(), (13 * 7 + 5) / 10);
  // Magic damage also takes the weapon's GetAttack 16, while shot damage takes the bow's shot
  // power 13.
  EXPECT_EQ(p.GetMagicDamage(), (16 * 15 + 5) / 10);

  p.status[static_cast<int>(StatusKind::StrUp)] = 5;
  // With StrUp, 22 replaces STR 11 in the fold; the result still truncates once at the end.
  EXPECT_EQ(p.GetMeleePower(), 28);  // (22 + 1.5) x 1.21 = 28.435
  p.status[static_cast<int>(StatusKind::IntUp)] = 5;
  // IntUp likewise lifts magic power, here from 13 to 27.
  EXPECT_EQ(p.GetMagicPower(), 27);
}

TEST_F(PlayerStats, MagicWeaponsStrikeWithMagic) {
  CCharacterPlayer bare;
  bare.strength = 10;
  // Bare hands have no weapon attack, and melee damage then uses 10 as the multiplier.
  EXPECT_EQ(bare.GetWeaponAttack(), 0);
  EXPECT_EQ(bare.GetMeleeDamage(), (10 * bare.GetMeleeAttack() + 5) / 10);

  CCharacterPlayer p;
  p.intelligence = 20;
  ASSERT_TRUE(p.Equip(new StatItem(ItemCategoryWeapon, {{"IsMagicWeapon", 1}, {"GetAttack", 13}})));
  // With IsMagicWeapon set, melee damage takes magic attack in place of melee attack, again times
  // the item's GetAttack 13 and rounded to tenths.
  const int magic = (13 * p.GetMagicAttack() + 5) / 10;
  EXPECT_EQ(p.GetMeleeDamage(), magic);
  // A staff strikes for two thirds of it.
  static_cast<StatItem*>(p.GetItem(WeaponSlot))->Values["GetWeaponKind"] = WeaponKindStaff;
  // Two thirds in integer steps: the doubled damage is divided by 3 and truncated.
  EXPECT_EQ(p.GetMeleeDamage(), magic * 2 / 3);
  // A magic bow shoots with magic attack.
  ASSERT_TRUE(p.Equip(new StatItem(ItemCategoryBow, {{"IsMagicWeapon", 1}, {"GetShotPower", 12}})));
  // A magic bow does the same for shots, with the bow's GetShotPower 12 as the multiplier.
  EXPECT_EQ(p.GetShotDamage(), (12 * p.GetMagicAttack() + 5) / 10);
}

// ((power x (80 + r % 41) x (base + level x base / 4 / 5)) / 10) / 100, the
// power asked before the number is drawn.
TEST_F(PlayerStats, DamageRollsScaleWithMagicPowerAndLevel) {
  CCharacterPlayer p;
  p.intelligence = 12;
  p.level = 7;
  SeedRandom(99);
  // Seeding, drawing and seeding again replays the same draw inside RollDamage, so r is the number
  // the roll itself will use.
  const int r = 80 + Random() % 41;
  SeedRandom(99);
  // Base term 30 + 7 x 30 / 4 / 5 = 30 + 10 = 40; with r = 80 the roll would be 12 x 80 x 40 / 10
  // / 100 = 38.
  EXPECT_EQ(p.RollDamage(30), 12 * r * (30 + 7 * 30 / 4 / 5) / 10 / 100);
  // Base 0 gives 0 but still draws.
  SeedRandom(99);
  EXPECT_EQ(p.RollDamage(0), 0);
  // If RollDamage(0) drew once, the next Random() is the second draw after seed 99, which the
  // replay below checks.
  const int after = Random();
  SeedRandom(99);
  Random();
  EXPECT_EQ(Random(), after);
}

TEST_F(PlayerStats, ShotFireDamageDrawsOnlyWhenSomethingGivesIt) {
  CCharacterPlayer p;
  p.intelligence = 10;
  SeedRandom(5);
  // With nothing giving shot fire damage the roll returns 0, and the replay after it shows no
  // number was drawn.
  EXPECT_EQ(p.RollAuxMissileValue1(), 0);
  const int next = Random();
  SeedRandom(5);
  EXPECT_EQ(Random(), next);  // nothing was drawn

  ASSERT_TRUE(p.Equip(new StatItem(ItemCategoryArrow, {{"GetShotFireMagicAttack", 8}})));
  SeedRandom(5);
  const int r = 80 + Random() % 41;
  SeedRandom(5);
  // A bare player is level 1 here: 8 + 1 x 8 / 4 / 5 = 8, so with r = 80 the roll is 10 x 80 x 8 /
  // 10 / 100 = 6.
  EXPECT_EQ(p.RollAuxMissileValue1(), 10 * r * (8 + 1 * 8 / 4 / 5) / 10 / 100);
}

// The player's counter sleep never runs out; the others take their lengths.
TEST_F(PlayerStats, CounterSleepIsForever) {
  CCharacterPlayer p;
  Wear(p, {{"GetSleepCounterChance", 100}, {"GetSlowCounterChance", 100}}, {});
  EXPECT_EQ(p.RollCounterSleep(), -1);
  // Counter slow at a 100 % chance gives a length of 15.
  EXPECT_EQ(p.RollCounterSlow(), 15);
  // Fifty calls give a spread of draws; each must fall within 8 to 13.
  for (int i = 0; i < 50; ++i) {
    const int weak = p.GetWeaknessDuration();
    EXPECT_GE(weak, 8);
    EXPECT_LE(weak, 13);
  }
}

// Facings pair by row: left and right share one, each diagonal pair shares one, and no facing uses
// the same row as down.
TEST_F(PlayerStats, SpriteRowsPairByFacing) {
  const struct {
    Direction Facing;
    int Row;
  } rows[] = {{DirectionDown, 0}, {DirectionNone, 0}, {DirectionDownLeft, 2}, {DirectionDownRight, 2},
              {DirectionLeft, 4}, {DirectionRight, 4}, {DirectionUpLeft, 6},   {DirectionUpRight, 6},
              {DirectionUp, 8}};
  CCharacterPlayer p;
  for (const auto& r : rows) {
    p.direction = r.Facing;
    EXPECT_EQ(p.GetSpriteRow(), r.Row) << r.Facing;
  }
}

TEST_F(PlayerStats, HalfStatsForCrafting) {
  CCharacterPlayer p;
  p.dexterity = 15;
  p.intelligence = 9;
  // Half stats truncate: 15 / 2 = 7 and 9 / 2 = 4.
  EXPECT_EQ(p.GetHalfDex(), 7);
  EXPECT_EQ(p.GetHalfInt(), 4);
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
