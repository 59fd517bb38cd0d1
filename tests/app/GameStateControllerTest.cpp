/*
 * Drives CGameStateController through three scripted states that record each Enter, Leave and
 * Release as a letter pair in Log, so the order of calls reads back as a string. Resolve maps ids
 * 1-3 to those states and every other id to null. SetUp points the global Controller at the
 * fixture's controller, so a state can change state from inside its own hooks. The last test
 * checks the real id table behind GameStateFromId.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/CGameState.h"
#include "app/GameStates.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

// Each hook appends its letter (E, L or R) and then the state's name: entering a and then leaving
// it gives "EaLa".
std::string Log;
// A global because Resolve is a plain function and the states need a way back to the controller;
// SetUp sets it for each test.
CGameStateController* Controller = nullptr;

// Stand-in states 1-3 that log what the controller does to them and can
// change the state again from inside Enter or Leave.
struct ScriptedState : CGameState {
  explicit ScriptedState(char name) : Name(name) {}
  void Enter() override {
    Log += 'E';
    Log += Name;
    if (ChangeOnEnter) Controller->ChangeState(ChangeOnEnter);
  }
  void Leave() override {
    Log += 'L';
    Log += Name;
    if (ChangeOnLeave) Controller->ChangeState(ChangeOnLeave);
  }
  void Release() override {
    Log += 'R';
    Log += Name;
  }
  char Name;
  GameStateId ChangeOnEnter = 0;
  GameStateId ChangeOnLeave = 0;
};

// These states outlive each test, so SetUp clears their scripted changes every time.
ScriptedState StateA('a'), StateB('b'), StateC('c');

CGameState* Resolve(GameStateId id) {
  switch (id) {
    case 1: return &StateA;
    case 2: return &StateB;
    case 3: return &StateC;
    default: return nullptr;
  }
}

class ControllerRules : public ::testing::Test {
protected:
  void SetUp() override {
    Log.clear();
    Controller = &controller;
    for (ScriptedState* s : {&StateA, &StateB, &StateC}) s->ChangeOnEnter = s->ChangeOnLeave = 0;
  }
  // Built with Resolve, which decides which ids the controller accepts.
  CGameStateController controller{&Resolve};
};

TEST_F(ControllerRules, ChangeRunsLeaveThenEnter) {
  controller.ChangeState(1);
  controller.ChangeState(2);
  EXPECT_EQ(Log, "EaLaEb");
  EXPECT_EQ(controller.GetStateId(), 2);
}

TEST_F(ControllerRules, ChangeToTheCurrentStateRunsNothing) {
  controller.ChangeState(1);
  Log.clear();
  controller.ChangeState(1);
  EXPECT_EQ(Log, "");
  EXPECT_EQ(controller.GetStateId(), 1);
}

TEST_F(ControllerRules, ALeaveThatChangesStateWinsOverTheOuterChange) {
  controller.ChangeState(1);
  StateA.ChangeOnLeave = 3;
  Log.clear();
  controller.ChangeState(2);
  // b becomes current first, so a's own change leaves b (never entered) for c.
  EXPECT_EQ(Log, "LaLbEc");
  EXPECT_EQ(controller.GetStateId(), 3);
  EXPECT_EQ(controller.GetCurrentState(), &StateC);
}

TEST_F(ControllerRules, ChangesInsideEnterNestWithinOneCall) {
  StateA.ChangeOnEnter = 2;
  StateB.ChangeOnEnter = 3;
  controller.ChangeState(1);
  // a's Enter changes to b and b's Enter changes to c, all within the single ChangeState(1) call;
  // each nested change first leaves the state just entered.
  EXPECT_EQ(Log, "EaLaEbLbEc");
  EXPECT_EQ(controller.GetStateId(), 3);
}

TEST_F(ControllerRules, UnknownIdsAreRefused) {
  controller.ChangeState(1);
  Log.clear();
  // Resolve returns null for each of these, so the controller neither leaves a nor takes the new
  // id.
  for (GameStateId id : {0, 4, 15, -1}) controller.ChangeState(id);
  EXPECT_EQ(Log, "");
  EXPECT_EQ(controller.GetStateId(), 1);
}

TEST_F(ControllerRules, ReleaseMovesOnOnlyWhenEveryHoldIsBack) {
  controller.ChangeState(1);
  Log.clear();
  controller.Hold();
  controller.Hold();
  controller.Release();
  EXPECT_EQ(Log, "");
  // Two holds need two releases; only the release that brings the count back to 0 calls Release on
  // the current state.
  EXPECT_EQ(controller.GetHoldCount(), 1);
  controller.Release();
  EXPECT_EQ(Log, "Ra");
  // At 0 every release moves the state on at once and the count stays 0.
  controller.Release();
  EXPECT_EQ(Log, "RaRa");
  EXPECT_EQ(controller.GetHoldCount(), 0);
}

TEST_F(ControllerRules, HoldsSurviveAStateChange) {
  controller.ChangeState(1);
  controller.Hold();
  controller.ChangeState(2);
  Log.clear();
  // The hold was taken while a was current but is released under b, so the count belongs to the
  // controller rather than to the state.
  controller.Release();
  EXPECT_EQ(Log, "Rb");
}

TEST(GameStates, IdsMapToTheirStatesAndTheGapsToNone) {
  EXPECT_EQ(GameStateFromId(1), GetStateTitle());
  EXPECT_EQ(GameStateFromId(2), GetStateMain());
  // Ids 2 and 19 both give the main state, while 15-18 and 20 are gaps that give null.
  EXPECT_EQ(GameStateFromId(19), GetStateMain());
  EXPECT_EQ(GameStateFromId(4), GetStateMainNormal());
  EXPECT_EQ(GameStateFromId(10), GetStateMainNormalStageStart());
  EXPECT_EQ(GameStateFromId(14), GetStateMainNormalClear());
  for (GameStateId id : {0, 15, 16, 17, 18, 20, -5}) EXPECT_EQ(GameStateFromId(id), nullptr) << id;
  // Every call returns the same controller object.
  EXPECT_EQ(GetStateController(), GetStateController());
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
