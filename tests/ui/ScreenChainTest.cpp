// The screen chain driven with small screens of its own: change, push, the
// covered notice, input, drawing, hand-back, and the refused loops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/CGameInputController.h"
#include "ui/CGameInputSelectWindow.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

// Checks CGameInputController's screen chain using four logging TestScreens that the resolver
// gives for ids 100 to 103, with the controller itself given for id 104. ChangeChild makes a
// screen the root's only child. PushChild appends at the chain's end and tells the screen that was
// last that it is covered. The tests read the order of calls back from the shared Log. SetUp
// clears Log and TearDown removes the resolver; Build sets up a chain and then empties Log, so
// only the calls under test remain.
std::vector<std::string> Log;

// Logs what reaches it. Like most screens it hands Update to its child and
// goes no further; in phase 6 it waits for the child to report 0.
class TestScreen : public CGameInput {
public:
  explicit TestScreen(std::string name) : Name(std::move(name)) {}
  void Begin() override {
    Log.push_back(Name + " begin");
    Phase = ScreenActive;
  }
  void OnCovered() override {
    Log.push_back(Name + " covered");
    Phase = ScreenCovered;
  }
  void OnChildClosed() override {
    Log.push_back(Name + " child closed");
    Phase = ScreenResuming;
  }
  void Update() override {
    if (Child) {
      Child->Update();
      // A resuming screen drops its child only once the child reports ScreenClosed; a child that
      // is still closing stays attached.
      if (Phase == ScreenResuming && Child->GetPhase() == ScreenClosed) {
        SetChild(nullptr);
        Phase = ScreenActive;
      }
      return;
    }
    // A closed screen ignores input. With AnswerOnInput set, it closes on its first input and
    // calls its parent's OnChildClosed, which moves the parent to ScreenResuming; the parent
    // detaches the child back in its own Update.
    if (Phase == ScreenClosed) return;
    Log.push_back(Name + " input");
    if (AnswerOnInput) {
      Phase = ScreenClosed;
      if (Parent) Parent->OnChildClosed();
    }
  }
  void Draw() override {
    Log.push_back(Name + " draw");
    if (Child) Child->Draw();
  }
  void DrawLayer(int layer) override {
    Log.push_back(Name + " layer " + std::to_string(layer));
    if (Child) Child->DrawLayer(layer);
  }

  std::string Name;
  bool AnswerOnInput = false;
};

constexpr ScreenId A = 100, B = 101, C = 102, D = 103, Root = 104;

TestScreen* Screens[4] = {};
CGameInputController* RootScreen = nullptr;

CGameInput* TestScreens(ScreenId id) {
  // Ids A to D index Screens by their offset from A, so C (102) gives Screens[2]. Any other id
  // goes to the real factory.
  if (id >= A && id <= D) return Screens[id - A];
  if (id == Root) return RootScreen;
  return ScreenFromId(id);
}

class ScreenChain : public ::testing::Test {
protected:
  void SetUp() override {
    Log.clear();
    // Screens point at this fixture's Own array, so the global resolver hands out the current
    // test's screens.
    for (int i = 0; i < 4; ++i) Screens[i] = &Own[i];
    RootScreen = &Controller;
    SetScreenResolver(&TestScreens);
  }
  void TearDown() override { SetScreenResolver(nullptr); }

  // The chain from the root outward.
  std::vector<const CGameInput*> Chain() const {
    std::vector<const CGameInput*> out;
    // The cap of ten keeps the walk finite even if a child link led back into the chain.
    for (const CGameInput* s = Controller.GetChild(); s && out.size() < 10; s = s->GetChild()) out.push_back(s);
    return out;
  }
  void Build(std::initializer_list<ScreenId> ids) {
    auto it = ids.begin();
    // The first id replaces the root's child and the rest are pushed in order. A failed ASSERT
    // returns from Build only, not from the test.
    ASSERT_TRUE(Controller.ChangeChild(*it));
    for (++it; it != ids.end(); ++it) ASSERT_TRUE(Controller.PushChild(*it));
    Log.clear();
  }

  CGameInputController Controller;
  TestScreen Own[4] = {TestScreen("A"), TestScreen("B"), TestScreen("C"), TestScreen("D")};
};

TEST_F(ScreenChain, ChangeMakesTheOnlyChildAndPushAppendsAndCovers) {
  ASSERT_TRUE(Controller.ChangeChild(A));
  EXPECT_EQ(Chain(), (std::vector<const CGameInput*>{&Own[0]}));
  EXPECT_EQ(Own[0].GetParent(), nullptr);

  ASSERT_TRUE(Controller.PushChild(B));
  // Pushing on A, though B is already A's child, puts C after B.
  ASSERT_TRUE(Own[0].PushChild(C)) << "pushing on any screen of the chain appends at its end";
  EXPECT_EQ(Chain(), (std::vector<const CGameInput*>{&Own[0], &Own[1], &Own[2]}));
  EXPECT_EQ(Own[1].GetParent(), &Own[0]);
  EXPECT_EQ(Own[2].GetParent(), &Own[1]);
  EXPECT_EQ(Log, (std::vector<std::string>{"A begin", "B begin", "A covered", "C begin", "B covered"}));
  EXPECT_EQ(Own[0].GetPhase(), ScreenCovered);
  EXPECT_EQ(Own[2].GetPhase(), ScreenActive);
}

TEST_F(ScreenChain, OnlyTheLastScreenTakesInputAndDrawingGoesFromTheRootOutward) {
  Build({A, B, C});
  // Only C logs input; A and B pass the Update to their children and log nothing.
  Controller.Update();
  EXPECT_EQ(Log, (std::vector<std::string>{"C input"}));

  Log.clear();
  Controller.Draw();
  Controller.DrawLayer(1);
  Controller.DrawLayer(0);
  EXPECT_EQ(Log, (std::vector<std::string>{"A draw", "B draw", "C draw", "A layer 1", "B layer 1", "C layer 1",
                                           "A layer 0", "B layer 0", "C layer 0"}));
}

TEST_F(ScreenChain, ClosingScreenHandsControlBackToItsParent) {
  Build({A, B, C});
  Own[2].AnswerOnInput = true;
  Controller.Update();
  // Within one Update, C closes and calls B's OnChildClosed. Back in B's Update, B sees that it is
  // resuming and that C is closed, and detaches C.
  EXPECT_EQ(Log, (std::vector<std::string>{"C input", "B child closed"}));
  EXPECT_EQ(Own[2].GetPhase(), ScreenClosed);
  // B was resuming and saw its child closed on the way back.
  EXPECT_EQ(Own[1].GetChild(), nullptr);
  EXPECT_EQ(Own[1].GetPhase(), ScreenActive);
  EXPECT_EQ(Chain(), (std::vector<const CGameInput*>{&Own[0], &Own[1]}));

  Log.clear();
  Controller.Update();
  EXPECT_EQ(Log, (std::vector<std::string>{"B input"}));
}

TEST_F(ScreenChain, ResumingScreenKeepsAChildThatIsStillClosing) {
  Build({A, B});
  // Calling OnChildClosed by hand puts A in ScreenResuming while B is only ScreenClosing, so A
  // keeps B until B is set to ScreenClosed.
  Own[0].OnChildClosed();
  Own[1].SetPhase(ScreenClosing);
  Controller.Update();
  EXPECT_EQ(Own[0].GetChild(), &Own[1]);
  EXPECT_EQ(Own[0].GetPhase(), ScreenResuming);
  Own[1].SetPhase(ScreenClosed);
  Controller.Update();
  EXPECT_EQ(Own[0].GetChild(), nullptr);
}

TEST_F(ScreenChain, ChangeDropsTheOldChainWithoutAnyCall) {
  Build({A, B, C});
  // Changing to D begins only D; the dropped A, B and C get no call and keep their phases.
  ASSERT_TRUE(Controller.ChangeChild(D));
  EXPECT_EQ(Log, (std::vector<std::string>{"D begin"}));
  EXPECT_EQ(Chain(), (std::vector<const CGameInput*>{&Own[3]}));
  EXPECT_EQ(Own[1].GetPhase(), ScreenCovered) << "dropped screens keep their phases";
  EXPECT_EQ(Own[2].GetPhase(), ScreenActive);

  ASSERT_TRUE(Controller.PushChild(A));
  EXPECT_EQ(Chain(), (std::vector<const CGameInput*>{&Own[3], &Own[0]}));
  EXPECT_EQ(Own[0].GetChild(), nullptr) << "A's old child does not come along";

  // The root's own child begun again loses whatever lay over it.
  Log.clear();
  ASSERT_TRUE(Controller.ChangeChild(D));
  EXPECT_EQ(Log, (std::vector<std::string>{"D begin"}));
  EXPECT_EQ(Chain(), (std::vector<const CGameInput*>{&Own[3]}));
}

TEST_F(ScreenChain, ScreensAlreadyInTheChainAreNotPushedAgain) {
  Build({A, B, C});
  const auto before = Chain();
  // The root and every screen already in the chain are refused, whichever screen the push is made
  // on.
  for (ScreenId id : {A, B, C, Root}) {
    EXPECT_FALSE(Controller.PushChild(id)) << id;
    EXPECT_FALSE(Own[2].PushChild(id)) << id;
    EXPECT_FALSE(Own[1].PushChild(id)) << id;
  }
  EXPECT_TRUE(Log.empty()) << "a refused push begins and covers nothing";
  EXPECT_EQ(Chain(), before);
  EXPECT_EQ(Own[2].GetChild(), nullptr);
  EXPECT_FALSE(Controller.ChangeChild(Root));
  EXPECT_EQ(Chain(), before);
}

TEST_F(ScreenChain, IdsWithoutAScreenAreRefused) {
  Build({A, B});
  // These ids reach ScreenFromId through the resolver, which gives no screen for them, so both
  // calls fail and nothing is logged.
  for (ScreenId id : {-1, 18, 19, 20, 21, 28, 31, 1000}) {
    EXPECT_FALSE(Controller.ChangeChild(id)) << id;
    EXPECT_FALSE(Controller.PushChild(id)) << id;
  }
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(Chain(), (std::vector<const CGameInput*>{&Own[0], &Own[1]}));
}

TEST(ScreenFactory, GivesNoScreenForIdsOutsideTheTable) {
  for (ScreenId id : {-2, -1, 18, 19, 20, 21, 28, 31, 32, 1000}) EXPECT_EQ(ScreenFromId(id), nullptr) << id;
  // Id 29 gives the shared select window, the same pointer on every call.
  EXPECT_EQ(ScreenFromId(29), GetGameInputSelectWindow());
  EXPECT_EQ(ScreenFromId(29), ScreenFromId(29));
}

TEST(ScreenFactory, EmptyRootForwardsNothing) {
  CGameInputController root;
  root.Update();
  root.Draw();
  root.DrawLayer(1);
  EXPECT_EQ(root.GetChild(), nullptr);
  EXPECT_EQ(GetGameInputController(), GetGameInputController());
}

TEST(ScreenFactory, RandomDirectionIsOneOfTheEight) {
  bool seen[16] = {};
  // Four hundred draws are expected to reach all eight accepted values, 1, 2, 4, 8, 5, 6, 9 and
  // 10. Each of these fits the 16-entry seen table.
  for (int i = 0; i < 400; ++i) {
    const int d = RandomDirection();
    ASSERT_TRUE(d == 1 || d == 2 || d == 4 || d == 8 || d == 5 || d == 6 || d == 9 || d == 10) << d;
    seen[d] = true;
  }
  for (int d : {1, 2, 4, 8, 5, 6, 9, 10}) EXPECT_TRUE(seen[d]) << d;
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
