// Eating the three foods and the three edible plants, and the herbs thrown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/ItemUseTestSupport.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using itemuse::UseFixture;

// The three foods make up family 0x7, and the three plants are the 0x814 to 0x816 members of
// family 0x8, the only ones of that family the factory test counts as usable.
constexpr ItemId MonsterMeat = 0x700, RoastedMeat = 0x701, RoastedMushroom = 0x702, MedicalHerb = 0x814,
                 PoisonousHerb = 0x815, Mushroom = 0x816;

class Eating : public UseFixture {};

TEST_F(Eating, EachFoodFeedsThePlayerAndIsGone) {
  struct Case {
    ItemId Id;
    const char* Message;
    int SatietyAfter;
    std::vector<int> SatietyShown;  // the twentieth shown over the player
    int HpAfter;
    bool Poisoned;
  };
  // Satiety starts at 1000, and where a cyan number is shown it is a twentieth of the gain:
  // monster meat adds 200, giving 1200 and a 10. The medical herb adds 100 with no number and
  // heals 20.
  const Case cases[] = {
      {MonsterMeat, "YOU ATE MONSTER MEAT!", 1200, {10}, 90, false},
      {RoastedMeat, "YOU ATE ROASTED MEAT!", 2000, {70}, 90, false},
      {RoastedMushroom, "YOU ATE ROASTED MUSHROOM!", 1800, {40}, 90, false},
      {MedicalHerb, "YOU ATE MEDICAL HERB!", 1100, {}, 110, false},
      {PoisonousHerb, "YOU ATE POISONOUS HERB!|YOU'RE POISONED!", 1100, {}, 90, true},
      {Mushroom, "YOU ATE MUSHROOM!", 1200, {10}, 90, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.Id);
    // Reset before every case so each starts from 1000 satiety, 90 HP and no poison.
    player_->satiety = 1000;
    player_->hp = 90;
    player_->ClearPoison();
    CItem* food = Give(c.Id);
    player_->SetSelectedItem(PlaceOf(food));
    ASSERT_TRUE(player_->UseItem(PlaceOf(food)));
    EXPECT_FALSE(Carries(c.Id));
    EXPECT_EQ(player_->satiety, c.SatietyAfter);
    EXPECT_EQ(NumbersAt(3, 3, EffectCyanNumber), c.SatietyShown);
    EXPECT_EQ(player_->hp, c.HpAfter);
    EXPECT_EQ(NumbersAt(3, 3, EffectGreenNumber), c.Id == MedicalHerb ? std::vector<int>{20} : std::vector<int>{});
    EXPECT_EQ(player_->IsPoison(), c.Poisoned);
    EXPECT_EQ(Messages(), c.Message);
    // Clearing the effects keeps one case's numbers out of the next case's NumbersAt.
    floor_->Effects.DeleteAll();
    EXPECT_EQ(Holds(), 0) << "the eating holds nothing after it";
  }
}

// Eating from a stack of three leaves the same object in the same slot with two left.
TEST_F(Eating, OnePlantOfAStackGoesAndFoodLyingUnderfootToo) {
  CItem* herbs = Give(MedicalHerb, 3);
  player_->UseItem(PlaceOf(herbs));
  EXPECT_EQ(player_->GetItem(PlaceOf(herbs)), herbs);
  EXPECT_EQ(herbs->GetCount(), 2);

  CItem* meat = CreateItem(RoastedMeat);
  ASSERT_TRUE(floor_->PutItemAt(3, 3, meat));
  // With no slot selected, UseItem(NoSlot) eats what lies on the player's cell (3, 3): 1000 + 1000
  // gives 2000, and the cell is emptied.
  player_->SetSelectedItem(NoSlot);
  EXPECT_TRUE(player_->UseItem(NoSlot));
  EXPECT_EQ(floor_->GetItemAt(3, 3), nullptr);
  EXPECT_EQ(player_->satiety, 2000);
}

TEST_F(Eating, HerbsThrownActOnWhomeverTheyHit) {
  CCharacter* rat = Monster(5, 3);
  rat->hp = 1;
  itemtest::Make(MedicalHerb)->ApplyHit(player_, rat);
  // The rat starts at 1 HP, so the herb's 20 gives 21 unless its maximum is lower.
  EXPECT_EQ(rat->hp, std::min(21, rat->GetMaxHP()));
  EXPECT_EQ(NumbersAt(5, 3, EffectGreenNumber), std::vector<int>{20});

  itemtest::Make(PoisonousHerb)->ApplyHit(player_, rat);
  EXPECT_TRUE(rat->IsPoison());

  // The mushroom only feeds when eaten; thrown, it strikes like a stone.
  rat->hp = 200;
  itemtest::Make(Mushroom)->ApplyHit(player_, rat);
  EXPECT_LT(rat->hp, 200);
  Settle();
  EXPECT_EQ(Holds(), 0);
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
