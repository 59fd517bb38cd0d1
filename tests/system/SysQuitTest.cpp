// The end of a session met at each stage of the game's life, in a child
// process that stands in for the game: a request to end is taken and the
// run kept however slow the game or the machine is; only a game that
// cannot get on is ended, with a line and a status that is not 0; the
// player's files are never cut short; and whatever it forked goes with it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "app/ProgramRunner.h"
#include "system/SysQuit.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

// A hang outlasts this on any machine; the ends looked for take seconds.
constexpr int HangMs = 60000;
// The bounds the stand-ins run with, but for the row that shows the game's own.
constexpr SysQuitBounds Short{300, 300};

enum class Act {
  HungStart,        // start-up looks for the request between steps and never stops
  WaitingStart,     // start-up waits within a bound of its own for many bounds, then stops at its next step
  HungLoop,         // the main loop never takes the request: it waits for ever
  KeepingInPlay,    // the player's files are written in play for many bounds, then the loop takes the request
  SlowLoop,         // the main loop takes the request, then needs many bounds to write the run
  Stalled,          // the whole game is stopped for many bounds right after the request
  HangUp,           // the terminal hangs up: a request like any other
  HungCleanUp,      // the run is kept and the clean-up hangs
  Tell,             // a failed start shown to the player
  Leave,            // all is kept and main returns with status 5
  LoseDisplay,      // the display's connection is gone in play
  KeptAskedAgain,   // the run is kept at the end, then a second request
  // The run cannot be written at the end, then:
  UnkeptAskedAgain,     // a second request
  UnkeptCleanUpHangs,   // a clean-up that hangs
  UnkeptDisplayLost,    // the display's connection is gone in the clean-up
  DisplayLostInTheKeep, // the connection is found gone on another thread while the run is written
  // The compositor's socket closes (a socket pair stands in for it), then:
  GoneWhileParked,      // the game's thread is parked in SDL, whose pump never comes back
  GoneThenParked,       // the game's thread is in the game for many ticks, then parks for ever
  GoneAndHungInGame,    // the game's thread hangs in the game, never parked
  GoneInTheKeep,        // the run is being written, then the clean-up hangs
  GoneInACallBack,      // while SDL, the game's thread parked in it, calls the game back
  GoneAtStartUp,        // at start-up, which the request it makes stops at once
};

struct Outcome {
  int Status = -1;       // exit status, 128 + signal, or -1: still running at the bound
  std::string Said;      // what the child wrote to its pipe before it ended
  std::string Err;       // its standard error
  bool GrandchildLeft = false;
};

int Out = -1;  // the child's pipe to the test

void Tell(const char* what) { (void)!write(Out, what, std::char_traits<char>::length(what)); }

// Busy for at least `ms` of the clock, however the machine schedules it.
void SpendMs(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

// What a game does once its loop has taken the request: writes the run,
// cleans up, and ends by itself with status 3.
[[noreturn]] void KeepAndEnd(pid_t grandchild) {
  SysEnterStage(SysStage::Keeping, 1);
  Tell("written");
  SysEnterStage(SysStage::Ending, 3);
  Tell(" and cleaned up");
  kill(grandchild, SIGKILL);  // a clean end ends what it started itself
  _exit(3);
}

bool KeepForTest() {
  Tell("kept");
  return true;
}

bool FailToKeep() {
  Tell("not kept");
  return false;
}

// The display found gone by another thread while the run is written; the
// write takes its time and fails.
bool FailToKeepSlowly() {
  std::thread([] { SysEndOnLostDisplay("X"); }).detach();
  SpendMs(Short.TakeMs);
  return FailToKeep();
}

// A compositor stand-in: the game watches one end of a socket pair; the
// other is closed by `CloseTheCompositor`.
int CompositorEnd = -1;

void WatchCompositor() {
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) _exit(4);
  SysWatchDisplayConnection(pair[0], "Wayland");
  close(pair[0]);
  CompositorEnd = pair[1];
}

void CloseTheCompositor() { close(CompositorEnd); }

// The compositor goes while the run is written, which takes many ticks.
bool KeepWhileTheCompositorGoes() {
  CloseTheCompositor();
  SpendMs(Short.TakeMs);
  return KeepForTest();
}

// Game code that SDL calls back is changing the game.
std::atomic<bool> Changing{false};

bool KeepUnlessChanging() {
  Tell(Changing ? "kept while the game changed" : "kept");
  return true;
}

// The end of a game whose loop took the request, by the game's own end:
// the run kept by `keeper`, then the clean-up with the status that gives.
void EndAfterTheLoop(SysRunKeeper keeper) {
  SysEnterStage(SysStage::Playing, 1);
  raise(SIGTERM);
  if (!SysTakeQuitRequest()) _exit(4);
  SysSetRunKeeper(keeper);
  (void)SysKeepRunAndEnd();
}

[[noreturn]] void StandIn(Act act, pid_t grandchild) {
  SysCatchQuitSignals();
  if (act != Act::HungLoop) SysSetQuitBounds(Short);
  SysSetRunKeeper(&KeepForTest);
  switch (act) {
    case Act::HungStart:
      raise(SIGTERM);
      for (;;) {
        (void)SysQuitRequested();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    case Act::WaitingStart:
      raise(SIGTERM);
      {
        const SysBoundedWaitScope waiting;
        SpendMs(10 * Short.TakeMs);
      }
      if (!SysQuitRequested() || !SysKeepRun()) _exit(4);
      kill(grandchild, SIGKILL);
      _exit(3);
    case Act::HungLoop:
      SysEnterStage(SysStage::Playing, 1);
      raise(SIGTERM);
      for (;;) pause();
    case Act::KeepingInPlay: {
      SysEnterStage(SysStage::Playing, 1);
      raise(SIGTERM);
      {
        const SysKeepScope keeping;
        SpendMs(10 * Short.TakeMs);
      }
      if (!SysTakeQuitRequest()) _exit(4);
      KeepAndEnd(grandchild);
    }
    case Act::SlowLoop:
      SysEnterStage(SysStage::Playing, 1);
      raise(SIGTERM);
      if (!SysTakeQuitRequest()) _exit(4);
      SpendMs(10 * Short.TakeMs);
      KeepAndEnd(grandchild);
    case Act::Stalled:
      SysEnterStage(SysStage::Playing, 1);
      raise(SIGTERM);
      raise(SIGSTOP);  // the test lets it go again many bounds later
      if (!SysTakeQuitRequest()) _exit(4);
      KeepAndEnd(grandchild);
    case Act::HangUp:
      SysEnterStage(SysStage::Playing, 1);
      raise(SIGHUP);
      if (!SysTakeQuitRequest()) _exit(4);
      KeepAndEnd(grandchild);
    case Act::HungCleanUp:
      SysEnterStage(SysStage::Ending, 7);
      for (;;) pause();
    case Act::Tell:
      SysEnterStage(SysStage::Telling, 1);
      raise(SIGTERM);
      _exit(4);
    case Act::Leave:
      SysEnterStage(SysStage::Ended, 5);
      raise(SIGTERM);
      _exit(4);
    case Act::LoseDisplay:
      SysEnterStage(SysStage::Playing, 1);
      SysEndOnLostDisplay("X");
    case Act::KeptAskedAgain:
      EndAfterTheLoop(&KeepForTest);
      raise(SIGTERM);
      _exit(4);
    case Act::UnkeptAskedAgain:
      EndAfterTheLoop(&FailToKeep);
      raise(SIGTERM);
      _exit(4);
    case Act::UnkeptCleanUpHangs:
      EndAfterTheLoop(&FailToKeep);
      for (;;) pause();
    case Act::UnkeptDisplayLost:
      EndAfterTheLoop(&FailToKeep);
      SysEndOnLostDisplay("X");
    case Act::DisplayLostInTheKeep:
      EndAfterTheLoop(&FailToKeepSlowly);
      for (;;) pause();
    case Act::GoneWhileParked: {
      WatchCompositor();
      SysEnterStage(SysStage::Playing, 1);
      const SysParkedScope parked;
      CloseTheCompositor();
      for (;;) pause();
    }
    case Act::GoneThenParked: {
      WatchCompositor();
      SysEnterStage(SysStage::Playing, 1);
      CloseTheCompositor();
      SpendMs(2 * SysWatchTickMs(Short));
      const SysParkedScope parked;
      for (;;) pause();
    }
    case Act::GoneAndHungInGame:
      WatchCompositor();
      SysEnterStage(SysStage::Playing, 1);
      CloseTheCompositor();
      for (;;) pause();
    case Act::GoneInTheKeep:
      WatchCompositor();
      EndAfterTheLoop(&KeepWhileTheCompositorGoes);
      for (;;) pause();
    case Act::GoneAtStartUp:
      WatchCompositor();
      CloseTheCompositor();
      _exit(SysKeepRunAndEnd());
    case Act::GoneInACallBack: {
      WatchCompositor();
      SysSetRunKeeper(&KeepUnlessChanging);
      SysEnterStage(SysStage::Playing, 1);
      const SysParkedScope parked;
      {
        const SysInGameScope inGame;
        Changing = true;
        CloseTheCompositor();
        SpendMs(4 * SysWatchTickMs(Short));
        Changing = false;
      }
      for (;;) pause();
    }
  }
  _exit(4);
}

Outcome RunChild(Act act) {
  Outcome outcome;
  int pipeFds[2];
  char errPath[] = "/tmp/vorlumen-quit-XXXXXX";
  const int err = mkstemp(errPath);
  if (err < 0 || pipe(pipeFds) != 0) return outcome;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    Out = pipeFds[1];
    dup2(err, STDERR_FILENO);
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      close(Out);
      for (;;) pause();
    }
    (void)!write(Out, &grandchild, sizeof grandchild);
    StandIn(act, grandchild);
  }
  close(err);
  close(pipeFds[1]);
  pid_t grandchild = -1;
  if (read(pipeFds[0], &grandchild, sizeof grandchild) != sizeof grandchild) grandchild = -1;
  int status = 0;
  const auto start = std::chrono::steady_clock::now();
  const auto waited = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  };
  while (waited() <= HangMs) {
    const pid_t seen = waitpid(child, &status, WNOHANG | WUNTRACED);
    if (seen == child && WIFSTOPPED(status)) {
      // Stopped as a whole machine stalls: for many bounds of its own.
      SpendMs(10 * Short.TakeMs);
      kill(child, SIGCONT);
      continue;
    }
    if (seen == child) {
      outcome.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (outcome.Status == -1) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  char buffer[64];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) outcome.Said.append(buffer, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  outcome.Err = ReadTextFile(errPath);
  unlink(errPath);
  if (grandchild > 0) {
    for (int waited = 0; waited <= 5000 && Running(grandchild); waited += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    outcome.GrandchildLeft = Running(grandchild);
    kill(grandchild, SIGKILL);
  }
  return outcome;
}

TEST(SysQuit, ARequestEndsEachStageByItsRule) {
  const std::string notGettingOn = "did not get on within 300 ms of the request to end; it ends without writing the player's files\n";
  const std::string notKept = "Vorlumen: the connection to the X display was lost; the run could not be kept and the game ends\n";
  const std::string compositorGone = "Vorlumen: the connection to the Wayland display was lost; the run is kept and the game ends\n";
  const struct {
    const char* What;
    Act Do;
    int Status;
    const char* Said;
    std::string Err;  // the end of its standard error
  } cases[] = {
      // Only a game that cannot get on is ended, and never with success.
      {"a start-up that never stops", Act::HungStart, 1, "", notGettingOn},
      // A wait that ends by itself is no time start-up could look for the request.
      {"a start-up waiting within its own bound", Act::WaitingStart, 3, "kept", ""},
      // The player's files are never cut short, in play either.
      {"files written in play for many bounds", Act::KeepingInPlay, 3, "written and cleaned up", ""},
      // A loop that took the request is alive: slow, it still keeps the run.
      {"a main loop slower than the bound", Act::SlowLoop, 3, "written and cleaned up", ""},
      // A stop of the whole process is no time of the game's own.
      {"the game stopped for many bounds", Act::Stalled, 3, "written and cleaned up", ""},
      {"a hang-up", Act::HangUp, 3, "written and cleaned up", ""},
      // The run is kept: the clean-up is bounded and the status stands.
      {"a clean-up that hangs", Act::HungCleanUp, 7, "", ""},
      {"a failed start on show", Act::Tell, 1, "", ""},
      // Exit handlers may take their time on a loaded machine.
      {"a request once main returns", Act::Leave, 5, "", ""},
      {"the display lost in play", Act::LoseDisplay, 1, "kept",
       "Vorlumen: the connection to the X display was lost; the run is kept and the game ends\n"},
      // The status of the clean-up is the one the game would return.
      {"a second request after the run is kept", Act::KeptAskedAgain, 0, "kept", ""},
      // Once the run could not be written, whatever ends the game says so.
      {"a second request after a failed keep", Act::UnkeptAskedAgain, 1, "not kept", ""},
      {"a clean-up that hangs after a failed keep", Act::UnkeptCleanUpHangs, 1, "not kept", ""},
      {"the display lost after a failed keep", Act::UnkeptDisplayLost, 1, "not kept", notKept},
      {"the display lost while the run is written", Act::DisplayLostInTheKeep, 1, "not kept", notKept},
      // A compositor that goes ends the game whatever the libraries under
      // SDL do: a thread that never comes out of SDL is held there while
      // the watch keeps the run.
      {"the compositor gone, SDL's pump never back", Act::GoneWhileParked, 1, "kept", compositorGone},
      {"the compositor gone, the game parking later", Act::GoneThenParked, 1, "kept", compositorGone},
      {"the compositor gone, the game hung elsewhere", Act::GoneAndHungInGame, 1, "", notGettingOn},
      {"the compositor gone while the run is written", Act::GoneInTheKeep, 1, "kept", compositorGone},
      {"the compositor gone while SDL calls the game back", Act::GoneInACallBack, 1, "kept", compositorGone},
      {"the compositor gone at start-up", Act::GoneAtStartUp, 1, "kept", compositorGone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const Outcome outcome = RunChild(c.Do);
    EXPECT_EQ(outcome.Status, c.Status);
    EXPECT_EQ(outcome.Said, c.Said);
    EXPECT_TRUE(outcome.Err.size() >= c.Err.size() &&
                outcome.Err.compare(outcome.Err.size() - c.Err.size(), c.Err.size(), c.Err) == 0)
        << outcome.Err;
    if (c.Err.find("the run is kept") == std::string::npos) {
      EXPECT_EQ(outcome.Err.find("the run is kept"), std::string::npos) << outcome.Err;
    }
    EXPECT_FALSE(outcome.GrandchildLeft) << "what the game forked outlives it";
  }
}

// The watch's counting, look by look, with the game's bounds (a tick of
// 100 ms): only the game's own time counts, and only towards the bound
// that runs in its stage. A lost display by the stage it meets: the thread
// parked in SDL is held there and the run kept by the watch; elsewhere it
// is a request, bounded as any; the run's keep is waited for; once the
// keep is over the game ends at once.
TEST(SysQuitWatch, CountsOnlyTheGamesOwnTime) {
  using S = SysStage;
  using E = SysWatchEnd;
  constexpr bool Asked = true, Lost = true, Parked = true;
  constexpr bool Counts = true, Idle = false;  // whether a bound runs after the look
  const struct {
    const char* What;
    SysWatchCount Before;
    S Stage;
    bool Requested, Taken, Keeping, BoundedWait;
    char Thread;
    int StepMs;
    bool Counting;             // after the look: the watch looks again within a tick
    int RequestMs, CleanUpMs;  // counted after the look
    E End;
    bool DisplayLost = false, Parked = false;
  } cases[] = {
      {"a step of the game's own", {true, 1000, 0}, S::Playing, Asked, false, false, false, 'R', 90, Counts, 1090, 0, E::None},
      {"a step asleep in a wait", {true, 1000, 0}, S::Starting, Asked, false, false, false, 'S', 90, Counts, 1090, 0, E::None},
      {"an unreadable thread", {true, 1000, 0}, S::Playing, Asked, false, false, false, '\0', 90, Counts, 1090, 0, E::None},
      {"the take's bound reached", {true, 4950, 0}, S::Playing, Asked, false, false, false, 'R', 60, Counts, 5010, 0, E::NotGettingOn},
      // A stall of the machine or the process counts as two ticks at most.
      {"a step of a minute", {true, 4700, 0}, S::Playing, Asked, false, false, false, 'R', 60000, Counts, 4900, 0, E::None},
      {"a clean-up stalled", {true, 0, 1200}, S::Ending, false, false, false, false, 'R', 60000, Counts, 0, 1400, E::None},
      // The watch slept without a bound: that was nobody's time.
      {"the first look after the request", {false, 0, 0}, S::Playing, Asked, false, false, false, 'R', 60000, Counts, 0, 0, E::None},
      // None of these is the game's own time.
      {"files written", {true, 4950, 0}, S::Playing, Asked, false, true, false, 'R', 100, Counts, 4950, 0, E::None},
      {"files written in the clean-up", {true, 0, 1450}, S::Ending, false, false, true, false, 'R', 100, Counts, 0, 1450, E::None},
      {"a bounded wait in start-up", {true, 4950, 0}, S::Starting, Asked, false, false, true, 'R', 100, Counts, 4950, 0, E::None},
      {"the thread stopped", {true, 4950, 0}, S::Playing, Asked, false, false, false, 'T', 100, Counts, 4950, 0, E::None},
      {"the thread stopped by a tracer", {true, 4950, 0}, S::Playing, Asked, false, false, false, 't', 100, Counts, 4950, 0, E::None},
      {"the thread waiting on the disk", {true, 4950, 0}, S::Playing, Asked, false, false, false, 'D', 100, Counts, 4950, 0, E::None},
      {"the clean-up on the disk", {true, 0, 1450}, S::Ending, Asked, false, false, false, 'D', 100, Counts, 0, 1450, E::None},
      // Which bound runs is the stage's.
      {"no request", {false, 0, 0}, S::Playing, false, false, false, false, 'R', 100, Idle, 0, 0, E::None},
      {"the request taken", {true, 4950, 0}, S::Playing, Asked, true, false, false, 'R', 100, Idle, 0, 0, E::None},
      {"the run being written", {true, 4950, 0}, S::Keeping, Asked, false, false, false, 'R', 100, Idle, 0, 0, E::None},
      {"a failed start on show", {false, 0, 0}, S::Telling, Asked, false, false, false, 'R', 100, Idle, 0, 0, E::None},
      {"the clean-up's bound reached", {true, 0, 1450}, S::Ending, false, false, false, false, 'R', 100, Counts, 0, 1550, E::CleanUpOver},
      {"main returned, left alone", {false, 0, 0}, S::Ended, false, false, false, false, 'R', 100, Idle, 0, 0, E::None},
      {"main returned, asked to end", {true, 0, 1450}, S::Ended, Asked, false, false, false, 'R', 100, Counts, 0, 1550, E::CleanUpOver},
      {"lost, parked in play", {false, 0, 0}, S::Playing, false, false, false, false, 'R', 100, Counts, 0, 0, E::HoldAndKeep, Lost, Parked},
      {"lost, parked at start-up", {false, 0, 0}, S::Starting, false, false, false, false, 'R', 100, Counts, 0, 0, E::HoldAndKeep, Lost, Parked},
      {"lost, parked at the take's bound", {true, 4950, 0}, S::Playing, false, false, false, false, 'R', 100, Counts, 5050, 0, E::HoldAndKeep, Lost, Parked},
      {"lost, in the game", {true, 1000, 0}, S::Playing, false, false, false, false, 'R', 100, Counts, 1100, 0, E::None, Lost},
      {"lost, in the game at the take's bound", {true, 4950, 0}, S::Playing, false, false, false, false, 'R', 100, Counts, 5050, 0, E::NotGettingOn, Lost},
      // On its way to keep the run, and looked at until it does: it may park first.
      {"lost, the request taken", {true, 4950, 0}, S::Playing, Asked, true, false, false, 'R', 100, Counts, 0, 0, E::None, Lost},
      {"lost while the run is written", {true, 4950, 0}, S::Keeping, false, false, false, false, 'R', 100, Idle, 0, 0, E::None, Lost},
      {"lost, the keep over", {true, 0, 1450}, S::Ending, false, false, false, false, 'R', 100, Counts, 0, 1550, E::LostDisplay, Lost},
      {"lost, a failed start on show", {false, 0, 0}, S::Telling, false, false, false, false, 'R', 100, Idle, 0, 0, E::LostDisplay, Lost},
      {"lost once main returned", {false, 0, 0}, S::Ended, false, false, false, false, 'R', 100, Counts, 0, 0, E::LostDisplay, Lost},
      // Parked alone is only a frame's wait.
      {"parked, the display there", {false, 0, 0}, S::Playing, false, false, false, false, 'R', 100, Idle, 0, 0, E::None, false, Parked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    SysWatchLook look;
    look.StepMs = c.StepMs;
    look.Stage = c.Stage;
    look.Requested = c.Requested;
    look.Taken = c.Taken;
    look.Keeping = c.Keeping;
    look.BoundedWait = c.BoundedWait;
    look.ThreadState = c.Thread;
    look.DisplayLost = c.DisplayLost;
    look.Parked = c.Parked;
    ASSERT_EQ(SysWatchTickMs(look.Bounds), 100);
    const SysWatchStep step = SysStepWatch(c.Before, look);
    EXPECT_EQ(step.Count.Counting, c.Counting);
    EXPECT_EQ(step.Count.RequestMs, c.RequestMs);
    EXPECT_EQ(step.Count.CleanUpMs, c.CleanUpMs);
    EXPECT_EQ(step.End, c.End);
  }
}

// Lives of a game walked at random, look by look, the display lost at any
// of them: the game is never left running once it is lost (but for the
// run being written, which is never cut short), and the watch keeps the
// run itself only where the game's thread is parked in play.
TEST(SysQuitWatch, ALostDisplayNeverLeavesTheGameRunning) {
  using S = SysStage;
  std::mt19937 random(89);
  const S stages[] = {S::Starting, S::Playing, S::Keeping, S::Ending, S::Ended};
  int ends[5] = {};  // lives by how they ended
  for (int life = 0; life < 500; ++life) {
    SysWatchCount count;
    SysWatchLook look;
    std::size_t stage = 0;
    int lostFor = -1;  // the game's own time since the loss, once lost
    SysWatchEnd end = SysWatchEnd::None;
    // Some games are slow to move on, some never park (hung elsewhere).
    const unsigned moveOn = 4 + random() % 60;
    const bool parks = random() % 2 == 0;
    for (int at = 0; at < 200 && end == SysWatchEnd::None; ++at) {
      if (random() % moveOn == 0 && stage + 1 < std::size(stages)) ++stage;
      look.Stage = stages[stage];
      look.StepMs = static_cast<int>(random() % 250);
      look.Requested = look.Requested || random() % 20 == 0;
      look.Taken = look.Taken || (look.Stage == S::Playing && look.Requested && random() % 4 == 0);
      look.Parked = parks && (look.Stage == S::Starting || look.Stage == S::Playing) && random() % 3 == 0;
      look.DisplayLost = look.DisplayLost || random() % 30 == 0;
      const bool inPlay = look.Stage == S::Starting || look.Stage == S::Playing;
      const SysWatchStep step = SysStepWatch(count, look);
      SCOPED_TRACE(testing::Message() << "life " << life << ", look " << at);
      ASSERT_EQ(step.End == SysWatchEnd::HoldAndKeep, look.DisplayLost && look.Parked && inPlay);
      if (look.Stage == S::Keeping) {
        ASSERT_EQ(step.End, SysWatchEnd::None);
      }
      if (look.DisplayLost && inPlay) {
        ASSERT_TRUE(step.Count.Counting);
      }
      if (look.DisplayLost && !inPlay && look.Stage != S::Keeping) {
        ASSERT_EQ(step.End, SysWatchEnd::LostDisplay);
      }
      if (look.DisplayLost && inPlay && !look.Taken) {
        lostFor = lostFor < 0 ? 0 : lostFor + std::min(look.StepMs, 2 * SysWatchTickMs(look.Bounds));
        // The first look after the loss counts nothing: the watch slept.
        ASSERT_TRUE(step.End != SysWatchEnd::None || lostFor < look.Bounds.TakeMs + 2 * SysWatchTickMs(look.Bounds));
      } else {
        lostFor = -1;
      }
      end = step.End;
      count = step.Count;
    }
    ++ends[static_cast<int>(end)];
  }
  // The walks reach every way a lost display ends the game.
  for (const SysWatchEnd end : {SysWatchEnd::HoldAndKeep, SysWatchEnd::LostDisplay, SysWatchEnd::NotGettingOn})
    EXPECT_GT(ends[static_cast<int>(end)], 0) << static_cast<int>(end);
}

// The state follows the thread's name, which is in parentheses and may
// hold anything, a parenthesis and a state letter among it.
TEST(SysQuitWatch, ReadsTheThreadsStateAfterItsName) {
  EXPECT_EQ(SysThreadStateOf("4242 (vorlumen) D 1 4242"), 'D');
  EXPECT_EQ(SysThreadStateOf("4242 (a) R (b) T 1 4242"), 'T');
  EXPECT_EQ(SysThreadStateOf("4242 (vorlumen"), '\0');
}

// The game's own bound: a main loop hung in a wait after the request is
// ended a little over 5 s later, says so and does not claim success.
TEST(SysQuit, AMainLoopHungAfterTheRequestIsEndedWithALine) {
  const auto start = std::chrono::steady_clock::now();
  const Outcome outcome = RunChild(Act::HungLoop);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_NE(outcome.Err.find("Vorlumen: the game did not get on within 5 s of the request to end"), std::string::npos)
      << outcome.Err;
  // Never before its bound; how much after depends on the machine's load.
  EXPECT_GE(took.count(), 5000);
  EXPECT_FALSE(outcome.GrandchildLeft);
  RecordProperty("EndedAfterMs", static_cast<int>(took.count()));
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
