// The in-dungeon menu's craft page and its deferred actions, headless: two
// picks, the recipe book and the stone fusing walked by keys, crafting many
// at once, and drop, pick up, throw and the stairs run after the closing wait.
#include <gtest/gtest.h>

#include "items/RecipeTables.h"
#include "screens/MainMenuTestSupport.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using namespace menutest;
using Menu = CGameInputMainMenu;

// Item ids used below. By the counts these tests expect: a StoneBar and a Wood make one
// StoneSword, two MedicalHerb make one Potion, and two IronOre with one Elixir make two GoldOre.
constexpr ItemId StoneBar = 0x805, Wood = 0x810, MedicalHerb = 0x814, IronOre = 0x802, Elixir = 0x90F,
                 GoldOre = 0x81B, StoneSword = 0x000, HealingStone = 0xA00, Potion = 0x900;
constexpr ScreenId NextFloorId = 23;

// Stands in for the next-floor question.
class NextFloorStandIn : public CGameInput {};
// Lives for the whole program. TearDown therefore unlinks it from its parent and child so no test
// leaves links into another's screens.
NextFloorStandIn& NextFloor() {
  static NextFloorStandIn next;
  return next;
}
CGameInput* ResolveWithNextFloor(ScreenId id) { return id == NextFloorId ? &NextFloor() : Resolve(id); }

class MainMenuCrafting : public MenuFixture {
protected:
  // The player's normal turn, so an action the menu runs can end the turn.
  void SetUp() override {
    MenuFixture::SetUp();
    SetScreenResolver(&ResolveWithNextFloor);
    GetStateController()->ChangeState(StateMainNormal);
  }
  void TearDown() override {
    NextFloor().SetParent(nullptr);
    NextFloor().SetChild(nullptr);
    MenuFixture::TearDown();
  }

  // MATERIAL CRAFT with both picks made.
  void PickBoth(const CItem* first, const CItem* second) {
    OpenKind(CraftKindMaterial);
    PickAt(CellOf(first));
    PickAt(CellOf(second));
  }
  // Select on CRAFT, then the closing wait.
  void Craft() {
    Press(InputRowSelect);
    ASSERT_EQ(menu->PendingAction, MenuActionCraft);
    Idle(Menu::WaitFrames);
    EXPECT_FALSE(MenuShown());
  }
  // An ended turn: the enemies move next and the player has no action points left.
  void ExpectTurnEnded() const {
    EXPECT_EQ(GetStateController()->GetStateId(), StateEnemyMove);
    EXPECT_EQ(player_->actionPoints, 0);
  }
  // Adds up the stack counts of every bag place holding the id, so split stacks count together.
  int CountCarried(ItemId id) const {
    int n = 0;
    for (int place = 0; place < InventorySize; ++place)
      if (const CItem* item = player_->GetItem(place); item && item->GetId() == id) n += item->GetCount();
    return n;
  }
  // Every free floor cell holds something: nothing more can be dropped.
  void FillTheFloor() {
    for (int y = 0; y < StageMapSize; ++y)
      for (int x = 0; x < StageMapSize; ++x)
        if (!floor_->GetItemAt(x, y) && (floor_->IsFloor(x, y) || floor_->IsCorridor(x, y)))
          floor_->PutItemAt(x, y, CreateItem(Wood));
    ASSERT_FALSE(floor_->HasRoomForItem());
  }
  // Index of the recipe made from these two ids on the page, or -1 when the page lacks it (as for
  // a stage not yet cleared).
  static int FindOnPage(int page, ItemId first, ItemId second) {
    for (int i = 0; i < Menu::CountRecipesOnPage(page); ++i)
      if (Menu::GetPageRecipeFirstId(page, i) == first && Menu::GetPageRecipeSecondId(page, i) == second) return i;
    return -1;
  }
};

// ---- Crafting

TEST_F(MainMenuCrafting, TwoPicksMakeUnstackableResultsOneAPass) {
  CItem* bars = Give(StoneBar, 3);
  CItem* wood = Give(Wood, 4);
  OpenKind(CraftKindMaterial);
  PickAt(CellOf(bars));
  EXPECT_EQ(menu->FirstPick, CellOf(bars));
  PickAt(CellOf(wood));
  ASSERT_EQ(menu->SecondPick, CellOf(wood));
  EXPECT_TRUE(menu->Material.CountWindow.IsVisible());
  EXPECT_TRUE(menu->Material.CountCraft.IsSelected());
  EXPECT_FALSE(menu->Material.MessageLine.Visible);
  Presses(InputRowUp, 5);
  EXPECT_EQ(menu->CraftCount, 3);  // the three bars
  Craft();
  EXPECT_EQ(CountCarried(StoneSword), 3);
  EXPECT_EQ(CountCarried(StoneBar), 0);
  EXPECT_EQ(wood->GetCount(), 1);
  EXPECT_EQ(PlaceOf(bars), NoSlot);  // the used-up stack left the bag
  EXPECT_NE(Messages().find("YOU MADE"), std::string::npos) << Messages();
  ExpectTurnEnded();
}

// Many at once never take an ingredient below 0, from one stack or two, and
// with a recipe that takes two of one ingredient.
TEST_F(MainMenuCrafting, AsManyAsTheMaterialsAllowLeavesNoCountBelowZero) {
  // The stage-3 recipe of two ores must be open for the last row.
  OpenStage(3);
  const struct {
    const char* What;
    ItemId A;
    int HeldA;
    ItemId B;
    int HeldB;
    int Limit;
    ItemId Result;
    int Made;
  } rows[] = {
      {"one stack twice", MedicalHerb, 5, MedicalHerb, 5, 2, Potion, 2},
      {"two stacks", StoneBar, 2, Wood, 5, 2, StoneSword, 2},
      {"two of the first", IronOre, 5, Elixir, 3, 2, GoldOre, 4},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.What);
    CItem* a = Give(r.A, r.HeldA);
    // When both ids match, both picks name the same stack.
    CItem* b = r.A == r.B ? a : Give(r.B, r.HeldB);
    PickBoth(a, b);
    // Limits worked through: 5 herbs at two a craft allow 2 crafts; 2 bars allow 2; 5 ore at two a
    // craft allow 2 and 3 elixirs allow 3, so 2.
    ASSERT_EQ(menu->GetCraftLimit(), r.Limit);
    Presses(InputRowUp, 6);
    EXPECT_EQ(menu->CraftCount, r.Limit);
    // A count above the limit must still be held to it: the amounts made match the limits, and no
    // stack drops below 1.
    menu->CraftCount = 9;  // more than the picks allow
    Craft();
    EXPECT_EQ(CountCarried(r.Result), r.Made);
    for (int place = 0; place < InventorySize; ++place) {
      if (const CItem* item = player_->GetItem(place)) {
        EXPECT_GE(item->GetCount(), 1) << place;
      }
    }
    // What remains: 5 herbs − 4 = 1; 5 ore − 4 = 1; 2 bars − 2 = 0.
    EXPECT_EQ(CountCarried(r.A), r.A == r.B ? 1 : r.A == IronOre ? 1 : 0);
    // The bag is emptied from the back. Each item removed is deleted here, and the state is set
    // back because the craft ended the turn.
    for (int place = InventorySize - 1; place >= 0; --place) {
      CItem* item = player_->GetItem(place);
      if (!item) continue;
      player_->RemoveItemAt(place);
      delete item;
    }
    GetStateController()->ChangeState(StateMainNormal);
  }
}

// Two ores a craft into stacks of at most five: a full stack ends a pass,
// and the next pass makes only the crafts that remain.
TEST_F(MainMenuCrafting, ARunOfCraftsNeverOverfillsAStackNorOvershoots) {
  // 10 ore and 5 elixirs at 3 crafts: 6 gold ore made, 4 ore and 2 elixirs left. No stack may pass
  // its stack limit.
  OpenStage(3);
  CItem* ore = Give(IronOre, 10);
  CItem* elixirs = Give(Elixir, 5);
  PickBoth(ore, elixirs);
  menu->CraftCount = 3;
  Craft();
  int made = 0;
  for (int place = 0; place < InventorySize; ++place)
    if (const CItem* item = player_->GetItem(place); item && item->GetId() == GoldOre) {
      EXPECT_LE(item->GetCount(), item->GetStackLimit());
      made += item->GetCount();
    }
  // Gold ore without room in the bag may lie at (3, 3), the cell the other tests treat as
  // underfoot, so it is counted too.
  if (const CItem* spilled = floor_->GetItemAt(3, 3)) made += spilled->GetId() == GoldOre ? spilled->GetCount() : 0;
  EXPECT_EQ(made, 6);
  EXPECT_EQ(ore->GetCount(), 4);
  EXPECT_EQ(elixirs->GetCount(), 2);
}

TEST_F(MainMenuCrafting, TheRecipeBookPicksTheCountedStackAndCraftsSeveral) {
  // Ten swords come before the ore. The single ore underfoot cannot pay the two a craft needs, so
  // the book must pick the bag stack of 5. Three Ups reach 2: the ore allows 2 and the elixirs 3.
  OpenStage(3);
  for (int i = 0; i < 10; ++i) Give(StoneSword);
  CItem* ore = Give(IronOre, 5);
  Give(Elixir, 3);
  ASSERT_TRUE(floor_->PutItemAt(3, 3, CreateItem(IronOre)));  // one ore underfoot, short of the two
  ASSERT_GT(CellOf(ore), Menu::FootCell);
  const int entry = FindOnPage(RecipeTabMaterial, IronOre, Elixir);
  ASSERT_GE(entry, 0);
  OpenKind(CraftKindRecipe);
  menu->RecipeBookCursor = entry;
  Press(InputRowSelect);
  ASSERT_NE(menu->ChosenRecipe, -1);
  EXPECT_EQ(menu->FirstPick, CellOf(ore));
  EXPECT_NE(menu->SecondPick, -1);
  EXPECT_TRUE(menu->Recipe.CountWindow.IsVisible());
  EXPECT_FALSE(menu->Recipe.MessageLine.Visible);
  Presses(InputRowUp, 3);
  EXPECT_EQ(menu->CraftCount, 2);
  Craft();
  EXPECT_EQ(CountCarried(GoldOre), 4);
  EXPECT_EQ(CountCarried(IronOre), 1);
  // The ore underfoot is left as it was.
  EXPECT_EQ(floor_->GetItemAt(3, 3)->GetCount(), 1);
  ExpectTurnEnded();
}

TEST_F(MainMenuCrafting, TheRecipeOfTwoOresOpensWithItsStage) {
  // The two-ore recipe appears on the material page only when dungeon 3's cleared flag is set.
  const int stages[] = {0, 3};
  for (int stage : stages) {
    game_->Settings.Block.DungeonClearedFlags[3] = stage == 3;
    EXPECT_EQ(FindOnPage(RecipeTabMaterial, IronOre, Elixir) >= 0, stage == 3) << stage;
  }
}

// The worn sword is the enchant list's first cell. The second pick at 0 is the first stone. The
// count window then asks for confirmation, and the craft puts the stone in slot 0, keeps the sword
// worn at place 0 and uses one of the two stones.
TEST_F(MainMenuCrafting, AStoneFusesIntoTheWornWeapon) {
  CItem* sword = Give(StoneSword, 1, true);
  ASSERT_GT(sword->GetEnchantSlotCount(), 0);
  CItem* stones = Give(HealingStone, 2);
  OpenKind(CraftKindEnchant);
  PickAt(0);
  ASSERT_EQ(menu->FirstPick, 0);
  EXPECT_EQ(menu->CraftListCursor, 0);
  PickAt(0);  // the first stone of the list
  ASSERT_EQ(menu->SecondPick, 0);
  EXPECT_TRUE(menu->IsEnchantReady());
  EXPECT_STREQ(menu->Material.CountWindow.GetText(), "ARE YOU SURE?");
  Craft();
  EXPECT_EQ(sword->GetEnchantmentAt(0), HealingStone);
  EXPECT_TRUE(sword->IsEquipped());
  EXPECT_EQ(player_->GetItem(0), sword);
  EXPECT_EQ(stones->GetCount(), 1);
  EXPECT_NE(Messages().find("YOU ENCHANTED"), std::string::npos) << Messages();
  ExpectTurnEnded();
}

// A stone the weapon already holds is greyed out. Forcing it as the second pick yields problem 4:
// the message shows, CRAFT is disabled and CANCEL is selected, so Select only undoes the pick.
TEST_F(MainMenuCrafting, AStoneTheBaseHoldsIsNotEnoughMaterial) {
  CItem* sword = Give(StoneSword, 1, true);
  sword->Enchantments[0] = HealingStone;
  ASSERT_GT(sword->GetEnchantSlotCount(), 1);
  Give(HealingStone);
  OpenKind(CraftKindEnchant);
  PickAt(0);
  EXPECT_FALSE(menu->Material.GridCells[0].IsEnabled());  // the stone it holds
  menu->SecondPick = 0;
  menu->RefreshPanels();
  EXPECT_EQ(menu->GetEnchantProblem(), 4);
  EXPECT_TRUE(menu->Material.MessageLine.Visible);
  EXPECT_FALSE(menu->Material.PreviewCraft.IsEnabled());
  EXPECT_TRUE(menu->Material.CountCancel.IsSelected());
  Press(InputRowSelect);  // only steps back
  EXPECT_EQ(menu->SecondPick, -1);
  EXPECT_EQ(menu->IsOpen, 1);
}

// Lesson 2 expects another craft. The wrong one takes nothing and shows the refusal, yet still
// ends the turn. The step is cleared so later tests run without a lesson.
TEST_F(MainMenuCrafting, ATutorialLessonRefusesTheWrongCraftButEndsTheTurn) {
  CItem* bars = Give(StoneBar, 1);
  CItem* wood = Give(Wood, 1);
  PickBoth(bars, wood);
  menu->TutorialStep = 2;  // the lesson of the healing potion
  Craft();
  menu->TutorialStep = 0;
  EXPECT_EQ(bars->GetCount(), 1);
  EXPECT_EQ(wood->GetCount(), 1);
  EXPECT_EQ(Messages(), "THAT'S NOT IT!");
  ExpectTurnEnded();
}

// ---- Mends: nothing is taken for a craft that cannot be placed or made.

TEST_F(MainMenuCrafting, AResultWithoutRoomIsRefusedBeforeAnythingIsTaken) {
  // The bag is full and the floor has no free cell, so the sword has nowhere to go. The craft must
  // refuse before taking materials and without a message, and the turn still ends.
  CItem* bars = Give(StoneBar, 3);
  CItem* wood = Give(Wood, 4);
  while (player_->CountItems() < BagSize) Give(StoneSword);
  FillTheFloor();
  PickBoth(bars, wood);
  Craft();
  EXPECT_EQ(bars->GetCount(), 3);
  EXPECT_EQ(wood->GetCount(), 4);
  EXPECT_EQ(Messages(), "");
  ExpectTurnEnded();
}

// Run directly, DoCraft on a bar and herbs finds no recipe and changes nothing.
TEST_F(MainMenuCrafting, PicksThatDoNotCombineLeaveBothAsTheyWere) {
  CItem* bars = Give(StoneBar, 3);
  CItem* herbs = Give(MedicalHerb, 2);
  OpenKind(CraftKindMaterial);
  menu->FirstPick = CellOf(bars);
  menu->SecondPick = CellOf(herbs);
  menu->PendingAction = MenuActionCraft;
  menu->DoCraft();
  EXPECT_EQ(bars->GetCount(), 3);
  EXPECT_EQ(herbs->GetCount(), 2);
  EXPECT_EQ(CountCarried(StoneSword) + CountCarried(Potion), 0);
  menu->Detach();
}

// ---- The craft page's keys

TEST_F(MainMenuCrafting, TheRecipeBookCursorWrapsOverThePagesEntries) {
  // At stage 4 the material page holds 20 entries. Traces: Right from 18 and Up from 19 land on 0,
  // Left from 0 lands on 18, and Down from 5 and Right from 19 stay put.
  OpenStage(4);
  ASSERT_EQ(Menu::CountRecipesOnPage(RecipeTabMaterial), 20);
  OpenKind(CraftKindRecipe);
  menu->RecipeBookPage = RecipeTabMaterial;
  const struct {
    int From, Row, To;
  } moves[] = {{18, InputRowRight, 0}, {5, InputRowDown, 5}, {19, InputRowRight, 19}, {0, InputRowLeft, 18},
               {19, InputRowUp, 0}};
  for (const auto& m : moves) {
    menu->RecipeBookCursor = m.From;
    Press(m.Row);
    EXPECT_EQ(menu->RecipeBookCursor, m.To) << m.From << " " << m.Row;
  }
  // Page 10 wraps to page 0 and back, and a page change puts the cursor on 0.
  menu->RecipeBookPage = 10;
  Press(InputRowPageRight);
  EXPECT_EQ(menu->RecipeBookPage, 0);
  EXPECT_EQ(menu->RecipeBookCursor, 0);
  Press(InputRowPageLeft);
  EXPECT_EQ(menu->RecipeBookPage, 10);
}

// With 4 bars and 2 wood, Down cannot go below 1 and two Ups reach 2. Each Cancel then undoes one
// step: the second pick, the first pick, then the craft kind.
TEST_F(MainMenuCrafting, CancelStepsBackOnePickAtATime) {
  CItem* bars = Give(StoneBar, 4);
  CItem* wood = Give(Wood, 2);
  PickBoth(bars, wood);
  Press(InputRowDown);
  EXPECT_EQ(menu->CraftCount, 1);
  Press(InputRowUp);
  Press(InputRowUp);
  EXPECT_EQ(menu->CraftCount, 2);
  Press(InputRowCancel);  // the second pick only
  EXPECT_EQ(menu->FirstPick, CellOf(bars));
  EXPECT_EQ(menu->SecondPick, -1);
  Press(InputRowCancel);  // both picks
  EXPECT_EQ(menu->FirstPick, -1);
  EXPECT_EQ(menu->GetCraftKind(), CraftKindMaterial);
  Press(InputRowCancel);  // the chooser
  EXPECT_TRUE(menu->CraftChooser.IsVisible());
  EXPECT_EQ(menu->GetCraftKind(), -1);
}

// During lesson 3 in dungeon 0, Select opens only the recipe book; the other kinds leave no kind
// chosen.
TEST_F(MainMenuCrafting, TheLessonOpensOnlyItsOwnKind) {
  game_->Settings.Block.DungeonIndex = 0;
  OpenMenu();
  menu->TutorialStep = 3;
  menu->TopCursor = Menu::TopCraft;
  Press(InputRowSelect);
  for (int kind : {CraftKindMaterial, CraftKindEnchant, CraftKindRecipe}) {
    menu->CraftKindCursor = kind;
    Press(InputRowSelect);
    EXPECT_EQ(menu->GetCraftKind(), kind == CraftKindRecipe ? kind : -1) << kind;
  }
  menu->TutorialStep = 0;
}

// The herb recipe shows red 128 while one herb of the two is held and 255 once two are. A cursor
// past the last entry empties the result and material names.
TEST_F(MainMenuCrafting, TheBookGreysWhatCannotBeMade) {
  const int entry = FindOnPage(RecipeTabPotion, MedicalHerb, MedicalHerb);
  ASSERT_GE(entry, 0);
  CItem* herbs = Give(MedicalHerb, 1);
  OpenKind(CraftKindRecipe);
  menu->RecipeBookPage = RecipeTabPotion;
  menu->RecipeBookCursor = entry;
  menu->RefreshPanels();
  EXPECT_EQ(menu->Recipe.Cells[entry].GetRed(), 128);  // one herb of the two
  herbs->SetCount(2);
  menu->RefreshPanels();
  EXPECT_EQ(menu->Recipe.Cells[entry].GetRed(), 255);
  EXPECT_STREQ(menu->Recipe.MaterialNames[0].GetText(), menu->Recipe.MaterialNames[1].GetText());
  EXPECT_NE(std::string(menu->Recipe.ResultWindow.GetText()), "");
  menu->RecipeBookCursor = Menu::CountRecipesOnPage(RecipeTabPotion);  // past the last entry
  menu->RefreshPanels();
  EXPECT_STREQ(menu->Recipe.ResultWindow.GetText(), "");
  EXPECT_STREQ(menu->Recipe.MaterialNames[0].GetText(), "");
}

// Before the first pick slot 1 follows the cursor, after it slot 2 does,
// with the result they would make; a stone not held shows grey.
TEST_F(MainMenuCrafting, ThePickSlotsFollowTheCursorAndEveryKindDraws) {
  // Before any pick the first name follows the cursor. After the bar pick the second name follows
  // it, and the result window names the sword the pair would make.
  CItem* bars = Give(StoneBar, 2);
  CItem* wood = Give(Wood, 2);
  CItem* sword = Give(StoneSword, 1, true);
  OpenKind(CraftKindMaterial);
  menu->CraftListCursor = CellOf(wood);
  menu->RefreshPanels();
  EXPECT_STREQ(menu->Material.ChosenNames[0].GetText(), "WOOD");
  EXPECT_STREQ(menu->Material.ChosenNames[1].GetText(), "");
  PickAt(CellOf(bars));
  Press(InputRowRight);  // onto the wood
  ASSERT_EQ(menu->CraftListCursor, CellOf(wood));
  EXPECT_STREQ(menu->Material.ChosenNames[1].GetText(), "WOOD");
  EXPECT_NE(std::string(menu->Material.ResultWindow.GetText()).find("SWORD"), std::string::npos)
      << menu->Material.ResultWindow.GetText();
  menu->DrawLayer(0);

  menu->Detach();
  OpenKind(CraftKindEnchant);
  PickAt(CellOf(sword));
  // Cell 1 is a stone the player lacks: its name is red 128 and its cell is disabled.
  menu->CraftListCursor = 1;  // a stone the player lacks
  menu->RefreshPanels();
  EXPECT_EQ(menu->Material.ChosenNames[1].GetRed(), 128);
  EXPECT_FALSE(menu->Material.GridCells[1].IsEnabled());
  menu->DrawLayer(0);

  menu->Detach();
  OpenKind(CraftKindRecipe);
  menu->DrawLayer(0);
  EXPECT_TRUE(menu->RecipePagePanel.IsVisible());
  EXPECT_FALSE(menu->MaterialPagePanel.IsVisible());
}

// ---- Drop, pick up, throw and the stairs

TEST_F(MainMenuCrafting, DroppingTheWornWeaponUnequipsItAndEndsTheTurn) {
  // From the first action button, one Up wraps to the last button, DROP. The worn sword ends up on
  // the floor at (3, 3), unequipped and out of the bag.
  CItem* sword = Give(StoneSword, 1, true);
  OpenMenu();
  ToItemCell(0);
  Press(InputRowSelect);
  Presses(InputRowUp, 1);  // the last button: DROP
  Press(InputRowSelect);
  ASSERT_EQ(menu->PendingAction, MenuActionDrop);
  Idle(Menu::WaitFrames);
  EXPECT_EQ(floor_->GetItemAt(3, 3), sword);
  EXPECT_FALSE(sword->IsEquipped());
  EXPECT_EQ(PlaceOf(sword), NoSlot);
  EXPECT_NE(Messages().find("YOU DROPPED"), std::string::npos) << Messages();
  ExpectTurnEnded();
}

// With no free cell, DoDrop leaves the herbs at bag place 7, shows no message, and still ends the
// turn.
TEST_F(MainMenuCrafting, ADropWithoutRoomKeepsTheItemInTheBag) {
  CItem* herbs = Give(MedicalHerb, 2);
  FillTheFloor();
  OpenMenu();
  ToItemCell(CellOf(herbs));
  menu->PendingAction = MenuActionDrop;
  menu->DoDrop();
  EXPECT_EQ(PlaceOf(herbs), 7);
  EXPECT_EQ(Messages(), "");
  ExpectTurnEnded();
  menu->Detach();
}

// PICK is the last action for the cell underfoot. It moves the herbs to bag place 7 and clears (3,
// 3).
TEST_F(MainMenuCrafting, PickingUpTakesTheItemUnderfootOrSaysTheBagIsFull) {
  CItem* herbs = CreateItem(MedicalHerb);
  ASSERT_TRUE(floor_->PutItemAt(3, 3, herbs));
  OpenMenu();
  ToItemCell(Menu::FootCell);
  Press(InputRowSelect);
  menu->ActionCursor = menu->GetLastActionIndex();  // PICK
  Press(InputRowSelect);
  ASSERT_EQ(menu->PendingAction, MenuActionPick);
  Idle(Menu::WaitFrames);
  EXPECT_EQ(PlaceOf(herbs), 7);
  EXPECT_EQ(floor_->GetItemAt(3, 3), nullptr);
  EXPECT_NE(Messages().find("YOU PICKED UP"), std::string::npos) << Messages();
  ExpectTurnEnded();

  while (player_->CountItems() < BagSize) Give(StoneSword);
  CItem* wood = CreateItem(Wood);
  ASSERT_TRUE(floor_->PutItemAt(3, 3, wood));
  GetStateController()->ChangeState(StateMainNormal);
  menu->DoPick();
  EXPECT_EQ(floor_->GetItemAt(3, 3), wood);
  EXPECT_NE(Messages().find("YOU CAN'T TAKE ANYMORE."), std::string::npos) << Messages();
  EXPECT_NE(Messages().find("THERE IS"), std::string::npos) << Messages();
  ExpectTurnEnded();
}

// The throw ends in the player-action state instead of the enemy move. The chosen item is at place
// 7 and a throw animation is set, compared by tens only; Settle lets the throw finish.
TEST_F(MainMenuCrafting, ThrowingHoldsTheActionStateWithTheChosenSlot) {
  CItem* herbs = Give(MedicalHerb, 2);
  OpenMenu();
  ToItemCell(CellOf(herbs));
  Press(InputRowSelect);
  ASSERT_STREQ(menu->ActionButtons[1].GetText(), "THROW");
  menu->ActionCursor = menu->ActionButtons[0].GetText()[0] != '\0' ? 1 : 0;
  Press(InputRowSelect);
  ASSERT_EQ(menu->PendingAction, MenuActionThrow);
  Idle(Menu::WaitFrames);
  EXPECT_EQ(GetStateController()->GetStateId(), StatePlayerAction);
  EXPECT_EQ(player_->actionPoints, 0);
  EXPECT_EQ(player_->GetSelectedItem(), 7);
  EXPECT_EQ(player_->animEntry / 10, AnimationThrow / 10);
  EXPECT_FALSE(MenuShown());
  Settle();
}

TEST_F(MainMenuCrafting, TheStairsHandOverToTheNextFloorQuestion) {
  floor_->terrain[CellIndex(3, 3)] = TerrainStairs;
  OpenMenu();
  Presses(InputRowDown, 2);
  Press(InputRowSelect);
  ASSERT_EQ(menu->PendingAction, MenuActionStairs);
  Idle(Menu::WaitFrames);
  EXPECT_FALSE(MenuShown());
  EXPECT_EQ(Play().GetChild(), &NextFloor());
  EXPECT_EQ(GetStateController()->GetStateId(), StateMainNormal);
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
