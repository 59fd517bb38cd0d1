/*
 * The controller is one function-local static. ChangeState turns an id into a state object,
 * through Resolve when it is set or the fixed table otherwise, then leaves the old state, enters
 * the new one and records its id. Update, Draw and DrawScene pass through to the current state.
 * Hold and Release keep a count, and the current state's Release runs only when that count is
 * zero.
 */
#include "app/CGameState.h"

#include <cstdio>

#include "app/GameStates.h"
#include "system/SysLog.h"

CGameStateController* GetStateController() {
  static CGameStateController controller;
  return &controller;
}

// Ids 2 and 19 give the same state object. Any id not listed gives null, which ChangeState
// refuses.
CGameState* GameStateFromId(GameStateId id) {
  switch (id) {
    case 1: return GetStateTitle();
    case 2: return GetStateMain();
    case 3: return GetStateMainNormalCleanUp();
    case 4: return GetStateMainNormal();
    case 5: return GetStateMainNormalPlayerAction();
    case 6: return GetStateMainNormalPlayerMove();
    case 7: return GetStateMainNormalTrapAction();
    case 8: return GetStateMainNormalEnemyMove();
    case 9: return GetStateMainNormalEnemyAction();
    case 10: return GetStateMainNormalStageStart();
    case 11: return GetStateMainNormalStageEnd();
    case 12: return GetStateMainNormalReturnToTitle();
    case 13: return GetStateMainNormalGameOver();
    case 14: return GetStateMainNormalClear();
    case 19: return GetStateMain();
    default: return nullptr;
  }
}

void CGameStateController::Reset() {
  Current = nullptr;
  CurrentId = 0;
}

// Before the first state exists there is nothing to run or draw.
void CGameStateController::Update() {
  if (Current) Current->Update();
}

void CGameStateController::Draw(int pass) {
  if (Current) Current->Draw(pass);
}

void CGameStateController::DrawScene() {
  if (Current) Current->DrawScene();
}

void CGameStateController::ChangeState(GameStateId id) {
  CGameState* next = Resolve ? Resolve(id) : GameStateFromId(id);
  if (!next) {
    // Entering no state would leave the game with nothing to run.
    char line[64];
    std::snprintf(line, sizeof line, "ChangeState: no state %d\n", id);
    SysDebugOutput(line);
    return;
  }
  // Changing to the state already current does nothing: no Leave and no Enter.
  if (next == Current) return;
  CGameState* previous = Current;
  // Current is set before Leave runs, so a ChangeState made inside Leave replaces it, and the
  // check below then sees that.
  Current = next;
  if (previous) previous->Leave();
  // A Leave that changed the state itself has already entered its own.
  if (Current != next) return;
  CurrentId = id;
  next->Enter();
}

void CGameStateController::Hold() {
  ++HoldCount;
  if (Current) Current->Hold();
}

void CGameStateController::Release() {
  // The count stops at zero. A Release with no hold pending still calls the state's Release, which
  // is how a state with nothing held moves on.
  if (HoldCount > 0) --HoldCount;
  if (HoldCount == 0 && Current) Current->Release();
}
