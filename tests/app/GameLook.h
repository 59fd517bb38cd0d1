#pragma once
// What the real game shows, for a test that plays it in a process of its
// own (InProcessGame.h): a key or pad button the game binds to nothing has
// the game write a "look:" line on standard error, on the game's own thread
// between two frames, and the test reads the last one back.
#include <cstdio>
#include <string>
#include <thread>

#include "app/CGameMain.h"
#include "app/CGameState.h"
#include "app/DesktopSupport.h"
#include "characters/CCharacterPlayer.h"
#include "floors/CStageData.h"
#include "platform/CMyInput.h"
#include "screens/CGameInputMainGameOver.h"
#include "screens/CGameInputMainMenu.h"
#include "screens/CGameInputNext.h"
#include "screens/CGameInputTitleCharacterSelect.h"
#include "screens/CGameInputTitleStageSelect.h"
#include "screens/CGameInputTitleTop.h"
#include "ui/CGameInputController.h"
#include "ui/CGameInputMain.h"
#include "ui/CGameInputMainMap.h"
#include "ui/CGameInputSelectWindow.h"
#include "ui/CGameInputStageStart.h"

// What the game showed: the state, the last screen of the chain and its
// phase, the dungeon and floor, the player's cell, the menu's page, craft
// kind and recipe book page, which of the steps below have room and which
// of their arrow keys the game holds down, and its frames so far.
struct Look {
  int State = -1, Screen = -1, Phase = -1;
  unsigned Dungeon = 0, Floor = 0;
  int X = -1, Y = -1, Page = -1, Kind = -1, Book = -1, Room = 0, Held = 0;
  unsigned Frames = 0;
  bool Ready(int screen) const { return Screen == screen && Phase == ScreenActive; }
  // The play screen keeps no phase of its own: the player waits for a command.
  bool Playing() const { return State == StateMainNormal && Screen == 15; }
};

// The four steps; bit i of Look::Room is LookSteps[i]. Room is an empty
// cell of floor or corridor with nothing lying on it (an item, a trap) and
// no stairs, so that the step ends on the play screen with its next command,
// and the same for a second step on (a key let go late takes one), were it
// not refused.
struct LookStep {
  const char* Name;
  int Dx, Dy;
  unsigned Key;  // its arrow's virtual-key code
};
inline constexpr LookStep LookSteps[] = {
    {"right", 1, 0, 0x27}, {"left", -1, 0, 0x25}, {"down", 0, 1, 0x28}, {"up", 0, -1, 0x26}};

inline std::string Describe(const Look& l) {
  char line[192];
  std::snprintf(line, sizeof line,
                "state %d screen %d phase %d dungeon %u floor %u cell %d,%d page %d kind %d book %d room %d held %d "
                "frame %u",
                l.State, l.Screen, l.Phase, l.Dungeon, l.Floor, l.X, l.Y, l.Page, l.Kind, l.Book, l.Room, l.Held,
                l.Frames);
  return line;
}

// The game's side. Set to the game's thread before it runs: a look from any
// other would read what that thread is changing.
inline std::thread::id LookThread;

inline void SayWhatTheGameShows() {
  if (std::this_thread::get_id() != LookThread) {
    std::fputs("look: not on the game's thread\n", stderr);
    return;
  }
  // The menu as the chain holds it: looking builds no screen.
  const CGameInputMainMenu* menu = nullptr;
  CGameInput* last = GetGameInputController();
  while (last->GetChild()) {
    last = last->GetChild();
    if (auto* m = dynamic_cast<const CGameInputMainMenu*>(last)) menu = m;
  }
  // By kind, not by id: looking up an id would build that screen.
  const int screen = dynamic_cast<CGameInputTitleTop*>(last)               ? 0
                     : dynamic_cast<CGameInputTitleStageSelect*>(last)     ? 3
                     : dynamic_cast<CGameInputTitleCharacterSelect*>(last) ? 4
                     : dynamic_cast<CGameInputMainMap*>(last)              ? 16
                     : dynamic_cast<CGameInputMainMenu*>(last)             ? 17
                     : dynamic_cast<CGameInputNext*>(last)                 ? 23
                     : dynamic_cast<CGameInputMainGameOver*>(last)         ? 24
                     : dynamic_cast<CGameInputStageStart*>(last)           ? 27
                     : dynamic_cast<CGameInputSelectWindow*>(last)         ? 29
                     : dynamic_cast<CGameInputMain*>(last)                 ? 15
                                                                           : -1;
  const CGameMain* game = GetGameMain();
  const CCharacterPlayer* player = game->Player;
  const CStageData* stage = game->CurrentStage;
  auto bare = [stage](int x, int y) { return !stage->GetItemAt(x, y) && !stage->IsStairs(x, y); };
  int room = 0;
  for (int i = 0; player && stage && i < 4; ++i) {
    const int x = player->GetX(), y = player->GetY(), dx = LookSteps[i].Dx, dy = LookSteps[i].Dy;
    if (stage->CanStep(x, y, x + dx, y + dy, player->passesWalls) && bare(x + dx, y + dy) &&
        bare(x + 2 * dx, y + 2 * dy))
      room |= 1 << i;
  }
  int held = 0;
  for (int i = 0; i < 4; ++i)
    if (GetInput()->KeyDown[LookSteps[i].Key]) held |= 1 << i;
  const SaveBlock& block = game->Settings.Block;
  std::fprintf(stderr,
               "look: state %d screen %d phase %d dungeon %u floor %u cell %d %d page %d kind %d book %d room %d "
               "held %d frame %u\n",
               GetStateController()->GetStateId(), screen, last->GetPhase(), block.DungeonIndex, block.FloorNumber,
               player ? player->GetX() : -1, player ? player->GetY() : -1,
               menu ? static_cast<int>(menu->GetActivePage()) : -1, menu ? menu->GetCraftKind() : -1,
               menu ? menu->GetRecipeBookPage() : -1, room, held, game->FrameCount);
}

// The test's side: has `pressLook` press the look key or button, waits for
// the line it brings to `errPath` and reads it. False when none came within
// the time, or the look was refused.
template <typename PressLook>
bool LookAt(const std::string& errPath, PressLook pressLook, Look& look, int timeoutMs) {
  const int before = desktop::CountOf("look: ", ReadTextFile(errPath));
  pressLook();
  if (!desktop::WaitFor([&] { return desktop::CountOf("look: ", ReadTextFile(errPath)) > before; }, timeoutMs))
    return false;
  const std::string log = ReadTextFile(errPath);
  return std::sscanf(log.c_str() + log.rfind("look: "),
                     "look: state %d screen %d phase %d dungeon %u floor %u cell %d %d page %d kind %d book %d room %d "
                     "held %d frame %u",
                     &look.State, &look.Screen, &look.Phase, &look.Dungeon, &look.Floor, &look.X, &look.Y, &look.Page,
                     &look.Kind, &look.Book, &look.Room, &look.Held, &look.Frames) == 13;
}
