// The question before equipping: the two panels, the two buttons, and one
// answer handed back to the asking screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/ItemUseTestSupport.h"
#include "ui/CGameInputController.h"
#include "ui/CGameInputEquip.h"
#include "ui/UiTestSupport.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

// Two different item ids, so the worn item and the next item can be told apart in the panels.
constexpr ItemId Sword = 0x000, OtherSword = 0x001;

class Asker : public CGameInput {
public:
  void Begin() override { Phase = ScreenActive; }
  void Update() override {
    if (Child) Child->Update();
  }
  void OnChildClosed() override {
    Answers.push_back(GetGameInputEquip()->GetResult());
    SetChild(nullptr);
  }
  std::vector<int> Answers;
};

Asker* TheAsker = nullptr;
// Id 100 resolves to this test's asker and every other id goes through ScreenFromId, so
// Root.ChangeChild(100) installs the asker and the asker's PushChild(22) reaches the equip screen.
CGameInput* Resolve(ScreenId id) { return id == 100 ? TheAsker : ScreenFromId(id); }

class EquipConfirm : public itemuse::UseFixture {
protected:
  void SetUp() override {
    UseFixture::SetUp();
    uitest::ClearInput();
    // TheAsker must be set before the resolver is installed and ChangeChild(100) runs; otherwise
    // id 100 would resolve to a null screen.
    TheAsker = &asker;
    SetScreenResolver(&Resolve);
    ASSERT_TRUE(Root.ChangeChild(100));
  }
  void TearDown() override {
    SetScreenResolver(nullptr);
    // The equip screen is shared and outlives the fixture, so its parent is cleared rather than
    // left pointing at this fixture's asker.
    GetGameInputEquip()->SetParent(nullptr);
    UseFixture::TearDown();
  }
  // NoPlace on either side means that panel shows NONE; the mode is set before the push so the
  // screen begins with it.
  void Ask(int worn, int next) {
    CGameInputEquip* e = GetGameInputEquip();
    e->SetMode(worn, next);
    ASSERT_TRUE(asker.PushChild(22));
    ASSERT_EQ(e->GetPhase(), ScreenActive);
  }
  // One frame with the given rows down, then one update from the root through the asker to the
  // equip screen.
  void Step(const std::vector<int>& rows = {}) {
    uitest::Frame(rows);
    Root.Update();
  }
  // A frame with the row down, then a frame with it up, so the next press has a fresh edge.
  void Press(int row) {
    Step({row});
    Step();
  }
  static std::string Text(const CWidget& w) { return w.GetText(); }

  CGameInputController Root;
  Asker asker;
  CGameInputEquip* e = GetGameInputEquip();
};

TEST_F(EquipConfirm, ShowsNoneAboveANewItemAndHighlightsEquip) {
  CItem* sword = Give(Sword);
  Ask(CGameInputEquip::NoPlace, PlaceOf(sword));
  EXPECT_EQ(Text(e->Frame), "ARE YOU SURE?");
  EXPECT_EQ(Text(e->Names[0]), "NONE");
  EXPECT_EQ(Text(e->StatusTexts[0]), "------");
  char name[ItemTextSize];
  EXPECT_EQ(Text(e->Names[1]), sword->GetNameWithCount(name, sizeof name));
  EXPECT_EQ(Text(e->LeftButton), "EQUIP");
  EXPECT_EQ(Text(e->RightButton), "CANCEL");
  // The highlighted button is drawn with red 255 and the other with 128; result 1 goes with EQUIP
  // highlighted.
  EXPECT_EQ(e->LeftButton.GetRed(), 255);
  EXPECT_EQ(e->RightButton.GetRed(), 128);
  EXPECT_EQ(e->GetResult(), 1);
}

TEST_F(EquipConfirm, TakingOffReadsUnequip) {
  CItem* sword = Give(Sword, 1, true);
  Ask(PlaceOf(sword), CGameInputEquip::NoPlace);
  EXPECT_EQ(Text(e->LeftButton), "UNEQUIP");
  EXPECT_EQ(Text(e->Names[1]), "NONE");
}

TEST_F(EquipConfirm, LeftAndRightFlipTheAnswerThatSelectGives) {
  uitest::SoundSpy sound;
  CItem* worn = Give(Sword, 1, true);
  CItem* next = Give(OtherSword);
  Ask(PlaceOf(worn), PlaceOf(next));
  Step({InputRowLeft});
  EXPECT_TRUE(sound.ChoiceSoundPlayed());
  EXPECT_EQ(e->GetResult(), 0);
  EXPECT_EQ(e->LeftButton.GetRed(), 128);
  EXPECT_EQ(e->RightButton.GetRed(), 255);
  Step();
  Press(InputRowRight);
  EXPECT_EQ(e->GetResult(), 1);
  // Each Left or Right flips the answer, so this second Right turns 1 back into 0, and SELECT then
  // answers 0.
  Press(InputRowRight);
  Press(InputRowSelect);
  EXPECT_EQ(asker.Answers, std::vector<int>{0});
  EXPECT_EQ(e->GetPhase(), ScreenClosed);
  EXPECT_EQ(asker.GetChild(), nullptr);
}

TEST_F(EquipConfirm, CancelAnswersNoWhateverIsHighlighted) {
  CItem* sword = Give(Sword);
  Ask(CGameInputEquip::NoPlace, PlaceOf(sword));
  // CANCEL answers 0 even though the result was 1 with EQUIP highlighted.
  Press(InputRowCancel);
  EXPECT_EQ(asker.Answers, std::vector<int>{0});
}

// SELECT and CANCEL in one frame: one answer, handed back once.
TEST_F(EquipConfirm, AnswersOncePerFrame) {
  CItem* sword = Give(Sword);
  Ask(CGameInputEquip::NoPlace, PlaceOf(sword));
  Step({InputRowSelect, InputRowCancel});
  // The single answer is 0, the CANCEL answer, although EQUIP was highlighted.
  EXPECT_EQ(asker.Answers, std::vector<int>{0});
  // A further frame adds nothing, because the equip screen closed after its first answer.
  Step();
  EXPECT_EQ(asker.Answers.size(), 1u);
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
