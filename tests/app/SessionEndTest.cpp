// The session ending under a run in progress. The game is started under
// openbox as a player starts it and played by keys from the title to the
// first floor of the first level and a few steps on; then the session ends:
// SIGTERM, SIGINT, SIGHUP (the terminal it was started from closed), the X
// server gone (a logout that takes the display down first), or SIGTERM on
// a machine that stalls right after it. Each time "save" keeps the run, the
// next start's CONTINUE gives it back where the player stood, and nothing
// of the game is left. Where "save" cannot be written, no end claims
// success, however many requests follow the first. And a first start under
// a Japanese locale, ended while the window manager holds its window back,
// keeps the player's language.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Needs.h"
#include "app/DesktopSupport.h"
#include "app/GameLook.h"
#include "app/GameStates.h"
#include "app/InProcessGame.h"
#include "platform/SaveTestSupport.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using namespace desktop;

// Bounds for a loaded machine and the sanitizer build: the waits poll and
// end as soon as what they wait for is there. A hang outlasts any of them.
constexpr int StartMs = 60000;
constexpr int StepMs = 30000;
constexpr int EndMs = 20000;

constexpr char LostDisplayLine[] =
    "Vorlumen: the connection to the X display was lost; the run is kept and the game ends\n";

enum class Ending { Sigterm, Sigint, Sighup, DisplayGone };

// xdotool's names of the keys for LookSteps, in its order.
constexpr const char* ArrowKeys[] = {"Right", "Left", "Down", "Up"};

// How many failures the running test has had so far.
int FailuresSoFar() { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

unsigned long EnvNumber(const char* name, unsigned long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
}

class SessionEnd : public ::testing::Test {
protected:
  void SetUp() override {
    std::string missing = MissingTools(Manager::Openbox);
    needs::Add(missing, needs::Module().empty(), needs::Module());
    VORLUMEN_NEED(missing);
    const std::string module = std::string(VORLUMEN_BUILD_DIR) + "/Resource.dll";
    ASSERT_EQ(symlink(module.c_str(), Folder.File("Resource.dll").c_str()), 0);
    StartDesktop();
  }
  void TearDown() override {
    X.ReleaseWindowManager();
    KillProgram(Game);
    for (const pid_t child : Children) kill(child, SIGKILL);
    X.Stop();
  }

  void StartDesktop() {
    ASSERT_TRUE(X.Start(1280, 800)) << "Xvfb did not start";
    ASSERT_TRUE(X.StartWindowManager(Manager::Openbox, Home.Path)) << "openbox did not start";
  }

  // The game, as this binary's helper below, until its title takes keys.
  void StartGame() {
    Game.GameDir = Folder.Path;
    Game.ErrPath = Logs.File("stderr.txt");
    int writer = -1;
    // A runtime folder as a session has one: SDL3 looks for Wayland there
    // first, and libwayland complains of none on standard error.
    Game.Pid = SpawnInProcessGame("SessionEndGame.DISABLED_TheGameWithALookKey", X.Display, Game.ErrPath,
                                  {"SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + Home.Path,
                                   "VORLUMEN_KEYS_GAME_DIR=" + Folder.Path},
                                  writer);
    // The keys come from xdotool; the helper reads nothing.
    if (writer >= 0) close(writer);
    ASSERT_GT(Game.Pid, 0);
    ASSERT_TRUE(WaitFor([&] { return FindGameWindow(X, Window) || WaitForExit(Game, 0) != -1; }, StartMs) &&
                Game.Pid > 0)
        << "no window\n"
        << Log();
    ASSERT_TRUE(WaitForLine("Vorlumen: the title takes input")) << Log();
  }

  bool WaitForLine(const std::string& text) {
    return WaitFor([&] { return Log().find(text) != std::string::npos || WaitForExit(Game, 0) != -1; }, StartMs) &&
           Log().find(text) != std::string::npos;
  }
  // What the game wrote, but for the looks.
  std::string Log() const {
    std::string said;
    std::istringstream log(ReadTextFile(Game.ErrPath));
    for (std::string line; std::getline(log, line);)
      if (line.rfind("look: ", 0) != 0) said += line + "\n";
    return said;
  }

  void Key(const char* key) {
    ASSERT_EQ(X.Tool({Xdotool, "key", "--window", Window, key}).Status, 0) << "xdotool key " << key;
  }

  // Looks until what the game shows is `done`.
  template <typename Done>
  bool LookUntil(Done done) {
    return WaitFor([&] { return ::LookAt(Game.ErrPath, [&] { Key("F12"); }, Now, StepMs) && done(Now); }, StepMs);
  }

  // Presses `key`, then looks until what the game shows is `done`.
  template <typename Done>
  void Step(const char* key, Done done, const char* what) {
    Key(key);
    ASSERT_TRUE(LookUntil(done)) << "after " << key << ", never " << what << ": " << Describe(Now) << "\n"
        << Log();
  }

  // From the class selection: the first class, the first level (on the
  // top row), and its first floor.
  void NewRunFromTheClasses() {
    ASSERT_NO_FATAL_FAILURE(Step("z", [](const Look& l) { return l.Ready(3); }, "the dungeon selection"));
    ASSERT_NO_FATAL_FAILURE(Step("z", [](const Look& l) { return l.Playing(); }, "the first command"));
    ASSERT_EQ(Now.Dungeon, 1u) << Describe(Now);
    ASSERT_EQ(Now.Floor, 1u) << Describe(Now);
  }

  // NEW GAME on the title, then a new run.
  void NewRun() {
    ASSERT_NO_FATAL_FAILURE(Step("z", [](const Look& l) { return l.Ready(4); }, "the class selection"));
    NewRunFromTheClasses();
  }

  // A step the way LookSteps[i] goes, by its arrow held as a hand holds it:
  // the game steps on a key held for some frames, and again at the next
  // command while it is held, so the key is let go once the step is taken.
  // The game must see the release: a key it still holds would walk on. The
  // looks that follow come to the window after the release, and the game
  // takes a window's events in order, so each of them sees it. A hand late
  // to let go (load delays the release) takes more steps the same way, as
  // far as the floor lets it, but never more than one a step's frames of
  // the game's own between the look before the hold and the last: the walk
  // goes on from wherever it stands.
  void StepTo(int i) {
    const Look before = Now;
    const std::vector<std::string> hold{Xdotool, "keydown", "--window", Window, ArrowKeys[i]};
    ASSERT_EQ(X.Tool(hold).Status, 0);
    const bool taken = LookUntil([&](const Look& l) { return l.X != before.X || l.Y != before.Y; });
    const std::vector<std::string> release{Xdotool, "keyup", "--window", Window, ArrowKeys[i]};
    ASSERT_EQ(X.Tool(release).Status, 0);
    ASSERT_TRUE(taken) << ArrowKeys[i] << " held, no step: " << Describe(Now) << "\n" << Log();
    ASSERT_TRUE(LookUntil([](const Look& l) { return l.Playing(); }))
        << ArrowKeys[i] << " from " << Describe(before) << ", no next command: " << Describe(Now) << "\n"
        << Log();
    ASSERT_FALSE(Now.Held >> i & 1) << ArrowKeys[i] << " let go, still held by the game: " << Describe(Now);
    const int along = (Now.X - before.X) * LookSteps[i].Dx + (Now.Y - before.Y) * LookSteps[i].Dy;
    const int across = (Now.X - before.X) * LookSteps[i].Dy - (Now.Y - before.Y) * LookSteps[i].Dx;
    const int most = static_cast<int>((Now.Frames - before.Frames) / PlayerStepFrames);
    ASSERT_TRUE(along >= 1 && along <= most && across == 0)
        << ArrowKeys[i] << " from " << Describe(before) << " to " << Describe(Now) << ": at most " << most
        << " steps in those frames";
  }

  // Two steps or more, each with room and not back where another has room,
  // until the run stands elsewhere than where it began, and than "save"
  // last had it. A dead end sends the walk back, and on from there.
  void WalkOn() {
    const Look start = Now;
    int last = -1;
    for (int n = 0; n < 2 || (Now.X == start.X && Now.Y == start.Y); ++n) {
      ASSERT_LT(n, 8) << "the walk keeps coming back to " << Describe(start);
      // LookSteps pairs each way with its opposite: 0 and 1, 2 and 3.
      const int back = last >= 0 ? last ^ 1 : -1;
      int i = 0;
      while (i < 4 && (!(Now.Room >> i & 1) || i == back)) ++i;
      if (i == 4 && back >= 0 && (Now.Room >> back & 1)) i = back;
      ASSERT_LT(i, 4) << "no step has room: " << Describe(Now);
      ASSERT_NO_FATAL_FAILURE(StepTo(i));
      last = i;
    }
  }

  // The session ends as `how` has it; the game's exit status.
  int EndSession(Ending how) {
    // -1 would signal every process the test may.
    if (Game.Pid <= 0) return -1;
    Children = ChildrenOf(Game.Pid);
    switch (how) {
      case Ending::Sigterm: kill(Game.Pid, SIGTERM); break;
      case Ending::Sigint: kill(Game.Pid, SIGINT); break;
      case Ending::Sighup: kill(Game.Pid, SIGHUP); break;
      case Ending::DisplayGone: X.Stop(); break;
    }
    return WaitForExit(Game, EndMs);
  }

  // "save" holds a run in progress on the first floor of the first level.
  void ExpectRunKept() {
    const Bytes save = ReadBytes(Folder.File("save"));
    ASSERT_GE(save.size(), sizeof(SaveBlock)) << "no save written";
    EXPECT_EQ(save[GameInProgressAt], 1) << "no run in progress kept";
    EXPECT_EQ(U32At(save, DungeonIndexAt), 1u);
    EXPECT_EQ(U32At(save, FloorNumberAt), 1u);
  }

  // A next start: with a run kept the title offers CONTINUE first, and it
  // gives the run back where the player stood at `at`. False where the
  // title had no run to offer and went on to the class selection.
  bool ContinuesAt(const Look& at) {
    StartGame();
    if (HasFatalFailure()) return false;
    Step("z", [](const Look& l) { return l.Playing() || l.Ready(4); }, "the run or the class selection");
    if (HasFatalFailure()) return false;
    EXPECT_TRUE(Now.Playing()) << "no CONTINUE on the title: " << Describe(Now);
    if (!Now.Playing()) return false;
    EXPECT_EQ(Now.Dungeon, 1u) << Describe(Now);
    EXPECT_EQ(Now.Floor, 1u) << Describe(Now);
    EXPECT_TRUE(Now.X == at.X && Now.Y == at.Y) << "the run came back at another cell than " << Describe(at) << ": "
                                                << Describe(Now);
    return true;
  }

  void ExpectNothingLeft() { desktop::ExpectNothingLeft(Children, Folder.Path, EndMs); }

  TempGameFolder Folder;
  TempGameFolder Logs;
  TempGameFolder Home;
  XServer X;
  RunningProgram Game;
  std::string Window;
  std::vector<pid_t> Children;
  Look Now;
};

struct EndCase {
  const char* Name;
  Ending How;
  int Status;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.Name; }

class SessionEndBy : public SessionEnd, public ::testing::WithParamInterface<EndCase> {};

// Each ending: the game's status (1 where the display went, with one line
// on standard error that says so), the run in "save", and the run given
// back by the next start.
TEST_P(SessionEndBy, TheRunIsKeptAndContinuesWhereItStood) {
  const EndCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_NO_FATAL_FAILURE(NewRun());
  ASSERT_NO_FATAL_FAILURE(WalkOn());
  const Look at = Now;
  EXPECT_EQ(EndSession(c.How), c.Status) << Log();
  if (c.How == Ending::DisplayGone) {
    EXPECT_EQ(CountOf("the connection to the X display was lost", Log()), 1) << Log();
    EXPECT_TRUE(Log().find(LostDisplayLine) != std::string::npos) << "not said: " << LostDisplayLine << Log();
  }
  ExpectNothingLeft();
  ExpectRunKept();

  if (c.How == Ending::DisplayGone) {
    ASSERT_NO_FATAL_FAILURE(StartDesktop());
  }
  if (!ContinuesAt(at)) return;
  EXPECT_EQ(EndSession(Ending::Sigterm), 0) << Log();
}

INSTANTIATE_TEST_SUITE_P(Endings, SessionEndBy,
                         ::testing::Values(EndCase{"Sigterm", Ending::Sigterm, 0}, EndCase{"Sigint", Ending::Sigint, 0},
                                           EndCase{"Sighup", Ending::Sighup, 0},
                                           EndCase{"DisplayGone", Ending::DisplayGone, 1}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.Name); });

// SIGTERM, and the game stopped 0-50 ms after it for 1-5 s (a machine
// swapping at logout): once it runs again it ends with status 0 and keeps
// the run, every time. The tries follow one run: each CONTINUE gives it
// back and two steps later comes the next SIGTERM. VORLUMEN_STALL_TRIES
// sets how many tries, VORLUMEN_STALL_SEED the delays' seed (printed).
TEST_F(SessionEnd, ARunEndedThroughAStallIsKeptEveryTime) {
  const int tries = static_cast<int>(EnvNumber("VORLUMEN_STALL_TRIES", 3));
  const auto seed = static_cast<std::mt19937::result_type>(EnvNumber("VORLUMEN_STALL_SEED", std::random_device{}()));
  std::printf("stall delays seeded with %lu (VORLUMEN_STALL_SEED)\n", static_cast<unsigned long>(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> toStop(0, 50), stalled(1000, 5000);

  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_NO_FATAL_FAILURE(NewRun());
  int failed = 0;
  for (int t = 1; t <= tries; ++t) {
    const int stopMs = toStop(random), stallMs = stalled(random);
    SCOPED_TRACE(testing::Message() << "try " << t << " of " << tries << " (seed " << seed << "): stopped " << stopMs
                                    << " ms after SIGTERM for " << stallMs << " ms");
    ASSERT_NO_FATAL_FAILURE(WalkOn());
    const Look at = Now;
    ASSERT_GT(Game.Pid, 0);
    Children = ChildrenOf(Game.Pid);
    kill(Game.Pid, SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(stopMs));
    // Not reaped until WaitForExit: a game that has ended already is a
    // zombie here, which the stop leaves alone.
    kill(Game.Pid, SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(stallMs));
    kill(Game.Pid, SIGCONT);
    const int failures = FailuresSoFar();
    EXPECT_EQ(WaitForExit(Game, EndMs), 0) << Log();
    ExpectNothingLeft();
    ExpectRunKept();
    const bool continued = ContinuesAt(at);
    ASSERT_FALSE(HasFatalFailure());
    if (FailuresSoFar() != failures) ++failed;
    // A run lost whole starts again, so that the tries go on.
    if (!continued) {
      ASSERT_NO_FATAL_FAILURE(NewRunFromTheClasses());
    }
  }
  std::printf("%d of %d tries failed\n", failed, tries);
  EXPECT_EQ(EndSession(Ending::Sigterm), 0) << Log();
}

// SIGTERM on the first floor with "save" unwritable ("save.tmp" a folder),
// then SIGTERM again every 2 ms until the game is gone: whichever request
// or clean-up ends it, its status is 1, never success, and nothing claims
// the run kept, every time. Each try is a start of its own: it continues
// what the floor's arrival wrote, or begins a new run where that is none.
// VORLUMEN_UNWRITTEN_TRIES sets how many tries.
TEST_F(SessionEnd, ARunThatCannotBeWrittenNeverEndsWithSuccess) {
  const int tries = static_cast<int>(EnvNumber("VORLUMEN_UNWRITTEN_TRIES", 3));
  const std::string save = Folder.File("save"), blocker = Folder.File("save.tmp");
  int failed = 0;
  for (int t = 1; t <= tries; ++t) {
    SCOPED_TRACE(testing::Message() << "try " << t << " of " << tries);
    ASSERT_NO_FATAL_FAILURE(StartGame());
    if (t == 1) {
      ASSERT_NO_FATAL_FAILURE(NewRun());
    } else {
      ASSERT_NO_FATAL_FAILURE(
          Step("z", [](const Look& l) { return l.Playing() || l.Ready(4); }, "the run or the class selection"));
      if (!Now.Playing()) {
        ASSERT_NO_FATAL_FAILURE(NewRunFromTheClasses());
      }
    }
    const Bytes before = ReadBytes(save);
    ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
    const int failures = FailuresSoFar();
    ASSERT_GT(Game.Pid, 0);
    Children = ChildrenOf(Game.Pid);
    kill(Game.Pid, SIGTERM);
    // Not reaped until WaitForExit has its status: a game already gone is
    // a zombie here, which a signal leaves alone.
    int status = -1;
    const auto start = std::chrono::steady_clock::now();
    while ((status = WaitForExit(Game, 0)) == -1 &&
           std::chrono::steady_clock::now() - start < std::chrono::milliseconds(EndMs)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      kill(Game.Pid, SIGTERM);
    }
    EXPECT_EQ(status, 1) << Log();
    EXPECT_NE(Log().find("Vorlumen: cannot write " + blocker + ": Is a directory; save stays as it was\n"),
              std::string::npos)
        << Log();
    EXPECT_EQ(Log().find("the run is kept"), std::string::npos) << Log();
    ExpectNothingLeft();
    EXPECT_TRUE(ReadBytes(save) == before) << "save was written after all";
    ASSERT_EQ(rmdir(blocker.c_str()), 0);
    if (FailuresSoFar() != failures) ++failed;
  }
  std::printf("%d of %d tries failed\n", failed, tries);
}

// A first start in an empty folder under a Japanese locale (LANG alone),
// ended by SIGTERM while the window manager holds its window back: the
// settings it writes are the player's, in Japanese, as a start that went
// on would have kept them.
TEST_F(SessionEnd, AFirstStartEndedEarlyKeepsTheLanguage) {
  X.HoldWindowManager();
  Game.GameDir = Folder.Path;
  Game.ErrPath = Logs.File("stderr.txt");
  const int err = open(Game.ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(err, 0);
  std::ofstream(Game.ErrPath + ".lsan") << "leak:libdbus-1.so\n";
  // env takes the test's own locale settings away: LANG speaks alone.
  Game.Pid = Spawn({"/usr/bin/env", "-u", "LC_ALL", "-u", "LC_MESSAGES", VORLUMEN_EXE, "--game-dir", Folder.Path,
                    "--verbose"},
                   X.Display, -1, -1, err,
                   {"LANG=ja_JP.UTF-8", "SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + Home.Path,
                    "LSAN_OPTIONS=suppressions=" + Game.ErrPath + ".lsan:print_suppressions=0"});
  close(err);
  ASSERT_GT(Game.Pid, 0);
  ASSERT_TRUE(WaitForLine("Vorlumen: video driver")) << Log();
  EXPECT_EQ(EndSession(Ending::Sigterm), 0) << Log();
  ExpectNothingLeft();
  const Bytes save = ReadBytes(Folder.File("save"));
  ASSERT_GE(save.size(), sizeof(SaveBlock)) << Log();
  EXPECT_EQ(U32At(save, LanguageAt), 1u) << "the settings were written in English";
}

// The look (GameLook.h) by F12, which the game binds to nothing. A long
// walk on the first floor meets its monsters, which the walk does not
// fight: each look gives a living player its life back, so that the run
// ends only as the test ends it.
int SDLCALL LookOnKey(void*, SDL_Event* event) {
  if (event->type != SDL_KEYDOWN || event->key.repeat || event->key.keysym.scancode != SDL_SCANCODE_F12) return 0;
  if (std::this_thread::get_id() == LookThread) {
    CCharacterPlayer* player = GetGameMain()->Player;
    if (player && player->hp > 0) player->hp = player->GetMaxHP();
  }
  SayWhatTheGameShows();
  return 0;
}

// The game as its own program would run, in this process, on the folder
// VORLUMEN_KEYS_GAME_DIR, with the first level open as after the tutorial.
TEST(SessionEndGame, DISABLED_TheGameWithALookKey) {
  const char* folder = std::getenv("VORLUMEN_KEYS_GAME_DIR");
  ASSERT_NE(folder, nullptr);
  SaveBlock& block = GetGameMain()->Settings.Block;
  block.DungeonClearedFlags[0] = 1;
  std::memset(block.DungeonOpenNoticeShown, 1, sizeof block.DungeonOpenNoticeShown);
  LookThread = std::this_thread::get_id();
  SDL_AddEventWatch(LookOnKey, nullptr);
  RunInProcessGame(folder);
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
