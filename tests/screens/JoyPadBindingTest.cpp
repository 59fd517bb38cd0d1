// The pad binding screen: the binding rule with its swap, DEFAULT, the
// button capture, the two label styles, and the bindings in play and after
// a restart.
#include <gtest/gtest.h>

#include <array>

#include "screens/CGameInputOptionJoyPadConfig.h"
#include "screens/ConfigTestSupport.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using namespace configtest;
using Pads = CGameInputOptionJoyPadConfig;

// Cursor rows as listed on the next line: ATTACK is row 0 and SELECT row 7.
constexpr int RowAttack = 0, RowSelect = 7;
// Cursor rows 0-8: ATTACK DASH MENU DIRECTION SHOOT DIAGONAL MAP SELECT CANCEL.
using Shown = std::array<int, Pads::BindingRows>;
// What the nine cursor rows show after RestoreDefaultPadBindings. ATTACK and CANCEL both show B,
// and DASH and SELECT both show A, so rows of different groups may share a button.
constexpr Shown Factory = {PadB, PadA, PadY, PadX, PadLB, PadRB, PadStart, PadA, PadB};

// Reads each cursor row's first bound button through RowMatrixRows, which maps a cursor row to its
// row of the binding matrix. The whole array is compared at once against Factory or a case's
// expectation.
Shown ShownButtons() {
  Shown shown{};
  for (int k = 0; k < Pads::BindingRows; ++k) shown[k] = FirstPadButton(Pads::RowMatrixRows[k]);
  return shown;
}

// Counts the buttons set in one matrix row. The binding rule must leave exactly one on a row it
// binds.
int ButtonCount(int row) {
  int n = 0;
  for (int c = 0; c < PadButtonCount; ++c) n += Input()->PadBindingMatrix[row][c];
  return n;
}

class JoyPadBinding : public ConfigFixture {
protected:
  // Each test starts from the Factory bindings, whatever an earlier test bound.
  void SetUp() override { RestoreDefaultPadBindings(); }
  // Open puts the cursor on BACK, so the row is set afterwards and the labels are refreshed to
  // match. Clearing the input first keeps a button held from a previous step from reaching the new
  // screen.
  void OpenOnRow(int row) {
    uitest::ClearInput();
    Open(10);
    P->Cursor = row;
    P->RefreshBindingLabels();
  }

  Pads* P = GetGameInputOptionJoyPadConfig();
};

// Cases: ATTACK on A swaps with DASH, while SELECT and CANCEL keep A and B. Matrix row 13 (SELECT)
// on B swaps with CANCEL and leaves ATTACK's B. LT, held only by unnamed row 8, goes to ATTACK and
// leaves DASH alone. B on ATTACK, which it already holds, changes nothing. Matrix row 6 (MAP) on Y
// hands MAP's START to MENU.
TEST_F(JoyPadBinding, ABoundButtonSwapsWithinItsGroupAndTheOtherGroupKeepsItsButtons) {
  const struct {
    int Row, Button;
    Shown After;
  } cases[] = {
      {0, PadA, {PadA, PadB, PadY, PadX, PadLB, PadRB, PadStart, PadA, PadB}},
      {13, PadB, {PadB, PadA, PadY, PadX, PadLB, PadRB, PadStart, PadB, PadA}},
      {0, PadLT, {PadLT, PadA, PadY, PadX, PadLB, PadRB, PadStart, PadA, PadB}},
      {0, PadB, Factory},
      {6, PadY, {PadB, PadA, PadStart, PadX, PadLB, PadRB, PadY, PadA, PadB}},
  };
  for (const auto& c : cases) {
    RestoreDefaultPadBindings();
    // Row 8 has no cursor row. Giving it LT lets the LT case check that the button is taken away
    // from it.
    Input()->SetPadBinding(8, PadLT);  // an unnamed play row
    BindPadButton(c.Row, c.Button);
    EXPECT_EQ(ShownButtons(), c.After) << c.Row << " on " << c.Button;
    EXPECT_EQ(ButtonCount(c.Row), 1) << "the row holds the button alone";
    if (c.Button == PadLT) {
      EXPECT_EQ(Input()->PadBindingMatrix[8][PadLT], 0) << "taken from the unnamed row";
    }
  }
}

// Rows 9 and 10 are outside what DEFAULT restores: a Y set on row 9 survives, and row 10 stays as
// a freshly built input has it.
TEST_F(JoyPadBinding, DefaultEmptiesTheUnnamedRowsAndLeavesThePageRows) {
  const CMyInput fresh;
  Input()->SetPadBinding(9, PadY);
  RestoreDefaultPadBindings();
  EXPECT_EQ(ShownButtons(), Factory);
  for (int row : {7, 8, 11, 12}) EXPECT_EQ(ButtonCount(row), 0) << row;
  EXPECT_EQ(Input()->PadBindingMatrix[9][PadY], 1);
  EXPECT_EQ(Input()->PadBindingMatrix[10][PadRB], fresh.PadBindingMatrix[10][PadRB]);
}

// The cursor is set to ATTACK first to show that opening moves it to BACK anyway. The arrow sits
// at y 34 + 40 per row. Down from BACK wraps to ATTACK and Up wraps back. Up held for eight frames
// moves only one row.
TEST_F(JoyPadBinding, OpensOnBackAndTheCursorWraps) {
  P->Cursor = RowAttack;
  Open(10);
  EXPECT_EQ(P->Cursor, Pads::RowBack);
  EXPECT_EQ(P->Arrow.Y, 34 + 40 * Pads::RowBack);
  EXPECT_TRUE(Press({VkDown}));
  EXPECT_EQ(P->Cursor, RowAttack);
  EXPECT_TRUE(Press({VkUp}));
  EXPECT_EQ(P->Cursor, Pads::RowBack);
  for (int i = 0; i < 8; ++i) Step({VkUp});
  EXPECT_EQ(P->Cursor, Pads::RowDefault);
}

// During capture the arrow hides and both labels of the row lose their blue. Keys cannot move,
// confirm or close. Y and X held together bind X. X was DIRECTION's button, so DIRECTION receives
// ATTACK's old B.
TEST_F(JoyPadBinding, TheCaptureTakesTheLowestNewButtonAndNothingElse) {
  OpenOnRow(RowAttack);
  Press({VkSelect});
  EXPECT_EQ(P->GetPhase(), Pads::PhaseCapture);
  EXPECT_FALSE(P->Arrow.IsVisible());
  EXPECT_EQ(Blue(P->ActionLabels[RowAttack]), 0);
  EXPECT_EQ(Blue(P->ButtonLabels[RowAttack]), 0);
  // Keys, arrows and SELECT do nothing; the screen cannot be closed.
  for (std::uint32_t vk : {VkUp, VkDown, VkSelect, static_cast<std::uint32_t>('Q')}) Press({vk});
  EXPECT_EQ(P->GetPhase(), Pads::PhaseCapture);
  EXPECT_EQ(P->Cursor, RowAttack);

  Step({}, {PadY, PadX});
  EXPECT_TRUE(Played());
  Step();
  EXPECT_EQ(P->GetPhase(), ScreenActive);
  EXPECT_EQ(FirstPadButton(0), PadX);
  EXPECT_EQ(FirstPadButton(3), PadB) << "DIRECTION took ATTACK's B";
  EXPECT_EQ(TextOf(P->ButtonLabels[RowAttack]), "X");
  EXPECT_EQ(TextOf(P->ButtonLabels[3]), "B");
  EXPECT_TRUE(P->Arrow.IsVisible());
  EXPECT_EQ(Blue(P->ActionLabels[RowAttack]), 255);
  Root()->DrawLayer(0);
}

// A pad B during capture on SELECT binds it: SELECT (matrix row 13) takes B and CANCEL (row 14)
// gets A. The keyboard Cancel instead ends the capture and binds nothing.
TEST_F(JoyPadBinding, PadCancelIsBoundWhileTheKeyboardCancelGivesUp) {
  OpenOnRow(RowSelect);
  Press({VkSelect});
  EXPECT_TRUE(PressPad(PadB));
  EXPECT_EQ(P->GetPhase(), ScreenActive);
  EXPECT_EQ(FirstPadButton(13), PadB);
  EXPECT_EQ(FirstPadButton(14), PadA);

  Press({VkSelect});
  EXPECT_TRUE(Press({VkCancel}));
  EXPECT_EQ(P->GetPhase(), ScreenActive);
  EXPECT_EQ(FirstPadButton(13), PadB);
}

// With no button bound, a row shows "-". Once JoystickRead is set, the same bindings read as
// joystick numbers: B as JOY1, START as JOY7, and none as JOY-1.
TEST_F(JoyPadBinding, ValuesReadByNameOrAsJoystickNumbers) {
  UnbindPadButton(PadY);
  OpenOnRow(RowAttack);
  EXPECT_EQ(TextOf(P->ButtonLabels[0]), "B");
  EXPECT_EQ(TextOf(P->ButtonLabels[2]), "-");
  EXPECT_EQ(TextOf(P->ButtonLabels[6]), "START");
  EXPECT_EQ(TextOf(P->ButtonLabels[7]), "A");
  Input()->JoystickRead = true;  // a DirectInput joystick and no XInput pad
  P->RefreshBindingLabels();
  EXPECT_EQ(TextOf(P->ButtonLabels[0]), "JOY1");
  EXPECT_EQ(TextOf(P->ButtonLabels[2]), "JOY-1");
  EXPECT_EQ(TextOf(P->ButtonLabels[6]), "JOY7");
}

// A click on DEFAULT does nothing unless the cursor is on it. When it acts, it restores Factory
// and the cursor stays on DEFAULT. Select on DEFAULT does the same and refreshes the labels.
TEST_F(JoyPadBinding, DefaultAnswersSelectAndThePointerOnlyUnderTheCursor) {
  // Window at (440, 114): DEFAULT at y 520-559.
  constexpr int X = 520, DefaultY = 530;
  BindPadButton(0, PadRT);
  OpenOnRow(RowAttack);
  EXPECT_FALSE(Click(X, DefaultY));
  EXPECT_EQ(FirstPadButton(0), PadRT);
  P->Cursor = Pads::RowDefault;
  EXPECT_TRUE(Click(X, DefaultY));
  EXPECT_EQ(ShownButtons(), Factory);
  EXPECT_EQ(P->Cursor, Pads::RowDefault);

  BindPadButton(0, PadRT);
  EXPECT_TRUE(Press({VkSelect}));
  EXPECT_EQ(ShownButtons(), Factory);
  EXPECT_EQ(TextOf(P->ButtonLabels[0]), "B");
}

// ATTACK is rebound to A and Cancel closes the screen. In play, A then sets ATTACK (action 4) and
// SELECT (17), and B sets DASH (5) and CANCEL (18).
TEST_F(JoyPadBinding, AReboundButtonWorksInPlayAndSurvivesARestart) {
  OpenOnRow(RowAttack);
  Press({VkSelect});
  PressPad(PadA);
  Press({VkCancel});
  RunUntil([&] { return P->GetPhase() == ScreenClosed; });
  EXPECT_EQ(Stub.ChildClosings, 1);

  const auto expectInPlay = [this] {
    Step({}, {PadA});
    EXPECT_TRUE(ActionDown(4)) << "ATTACK on A";
    EXPECT_TRUE(ActionDown(17)) << "and SELECT still";
    EXPECT_FALSE(ActionDown(5));
    Step({}, {PadB});
    EXPECT_TRUE(ActionDown(5)) << "DASH took ATTACK's B";
    EXPECT_TRUE(ActionDown(18));
    EXPECT_FALSE(ActionDown(4));
    Step();
  };
  expectInPlay();

  // The matrix is copied before the singletons are reset. A fresh CGameMain loading the key config
  // must then rebuild it byte for byte, and play must behave the same.
  std::uint8_t before[PadMatrixRows][PadButtonCount];
  std::memcpy(before, Input()->PadBindingMatrix, sizeof before);
  ResetSingletons();
  CGameMain next;
  ASSERT_TRUE(next.LoadKeyConfig());
  EXPECT_EQ(std::memcmp(before, Input()->PadBindingMatrix, sizeof before), 0);
  expectInPlay();
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
