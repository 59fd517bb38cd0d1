#pragma once
// How the game meets the end of its session: a request to end (SIGINT,
// SIGTERM, SIGHUP), a display that is lost, and a game that cannot get on.
// In play a request becomes a quit event and the game ends as on a close,
// keeping the run. Only a game that cannot get on is ended from outside:
// one whose main loop (or start-up) has not taken the request after 5 s of
// its own time; a stall of the whole machine or process does not count,
// and the writing of the player's files is never cut short.

enum class SysStage {
  Starting,  // until the main loop runs: start-up stops at its next step and keeps what it read
  Playing,   // the main loop takes the request as a quit
  Keeping,   // the run is being written at the end: never cut short
  Ending,    // the keep is over: a request ends the game at once, and so does a clean-up that hangs
  Telling,   // a failed start is shown to the player for as long as they look: a request ends it at once
  Ended,     // about to return from main: a request ends the game at once
};

// From here on SIGINT, SIGTERM and SIGHUP are the game's (SDL leaves
// handlers it did not install alone), and a write to a closed pipe fails
// instead of ending the game. The stage is Starting, with status 1.
void SysCatchQuitSignals();
// The stage the game is in; `status` is the exit status should the game be
// ended from outside in it (a request, the clean-up's bound): once the run
// could not be written at the end, never 0.
void SysEnterStage(SysStage stage, int status);
// Whether a request to end came and is not taken yet: start-up looks
// between its steps.
bool SysQuitRequested();
// Whether a request to end came since the last call (the main loop's quit).
bool SysTakeQuitRequest();

// A block between a pair of the calls below.
template <void (*Begin)(), void (*End)()>
class SysScope {
public:
  SysScope() { Begin(); }
  ~SysScope() { End(); }
  SysScope(const SysScope&) = delete;
  SysScope& operator=(const SysScope&) = delete;
};

// Between the two, the player's files are being written: whatever the
// stage, the game is not ended from outside (a request waits for it).
// They nest; the scope brackets a block.
void SysBeginKeeping();
void SysEndKeeping();
using SysKeepScope = SysScope<SysBeginKeeping, SysEndKeeping>;

// Between the two, start-up waits in a step that has a bound of its own
// and cannot look for a request meanwhile (the renderer check's answer):
// that time does not count against the bound for taking a request. Only
// for a wait that ends by itself: a step that may hang is counted.
void SysBeginBoundedWait();
void SysEndBoundedWait();
using SysBoundedWaitScope = SysScope<SysBeginBoundedWait, SysEndBoundedWait>;

// Writes the player's files as a close does (reading them first where
// start-up has not yet); false when they could not be written.
using SysRunKeeper = bool (*)();
void SysSetRunKeeper(SysRunKeeper keeper);
// The run kept at the end: the keeper, in the Keeping stage (status 1).
// Whether it wrote the files; a display lost later says so.
bool SysKeepRun();
// The end of a game that ran: the run kept (SysKeepRun), then the Ending
// stage with the status the game returns, which this returns too: 0 only
// where the files were written, or the game keeps none this time on
// purpose. From there a second request or the clean-up's bound ends the
// game with that status. Where the display was found lost meanwhile, the
// game ends there as SysEndOnLostDisplay says.
int SysKeepRunAndEnd();
// The connection to the display is gone (`display` names it: "X",
// "Wayland"): nothing more can be drawn. The run is kept where it is not
// yet, one line says whether it is (as the keep ended, waited for when it
// is under way), and the game ends with status 1.
[[noreturn]] void SysEndOnLostDisplay(const char* display);

// The watch looks after the display's socket `fd` itself (a copy of it,
// read by nobody), where the libraries under SDL may never return once the
// other end is gone: its hang-up is the display lost. -1 stops it; the
// video's end does that before SDL lets go of the socket.
void SysWatchDisplayConnection(int fd, const char* display);
// The display whose connection is gone, as the watch or a look at its
// socket finds it now (without any library's lock); null while it is not.
const char* SysLostDisplay();

// Between the two, the game's thread is inside SDL (its event pump, the
// present), between frames: nothing of the game's is half changed. Should
// the display be lost meanwhile, the watch keeps the run itself and ends
// the game, and the thread never comes back out of the scope. They do not
// nest.
void SysBeginParked();
void SysEndParked();
using SysParkedScope = SysScope<SysBeginParked, SysEndParked>;
// Game code that SDL calls back on the game's thread (an event watch) is
// in the game while it runs, parked or not around it: the watch never keeps
// the run meanwhile, and a thread it holds stays held.
class SysInGameScope {
public:
  SysInGameScope();
  ~SysInGameScope();
  SysInGameScope(const SysInGameScope&) = delete;
  SysInGameScope& operator=(const SysInGameScope&) = delete;

private:
  bool WasParked;
};

// How long the game's own time may run, in milliseconds: from a request to
// its taking, and for the clean-up once the run is kept. Tests set shorter.
struct SysQuitBounds {
  int TakeMs = 5000;
  int CleanUpMs = 1500;
};
void SysSetQuitBounds(const SysQuitBounds& bounds);

// What the watch sees at one look. It counts the game's own time towards
// a bound: each step for at most two ticks (a process stopped or a machine
// stalled for seconds counts as a moment), and nothing while the player's
// files are written, start-up waits within a bound of its own, or the
// game's thread is stopped or waits on the disk (the machine is slow, not
// the game stuck).
struct SysWatchLook {
  int StepMs = 0;           // the clock since the last look
  SysStage Stage = SysStage::Starting;
  bool Requested = false;   // a request came, taken or not
  bool Taken = false;       // the main loop took it
  bool Keeping = false;     // the player's files are being written
  bool BoundedWait = false; // start-up waits within a bound of its own
  char ThreadState = 'R';   // the game's thread as /proc has it ('R', 'S', 'D', 'T', ...)
  bool DisplayLost = false; // the display's socket hung up: a request, and more
  bool Parked = false;      // the game's thread is parked inside SDL (SysParkedScope)
  SysQuitBounds Bounds;
};
// What the watch has counted so far.
struct SysWatchCount {
  bool Counting = false;  // a bound runs, or a parked thread is awaited: the watch looks again within a tick
  int RequestMs = 0;      // towards the take's bound
  int CleanUpMs = 0;      // towards the clean-up's bound
};
enum class SysWatchEnd {
  None,
  NotGettingOn,  // the request was not taken within its bound: status 1, with a line
  CleanUpOver,   // the clean-up outlasted its bound: the stage's status
  HoldAndKeep,   // the display is lost and the game's thread parked: held there, the watch keeps the run and ends the game
  LostDisplay,   // the display is lost and the run's keep is over: its line, status 1
};
struct SysWatchStep {
  SysWatchCount Count;
  SysWatchEnd End = SysWatchEnd::None;
};
// The watch's tick for `bounds`: how long it sleeps between looks while a
// bound runs.
int SysWatchTickMs(const SysQuitBounds& bounds);
// One look of the watch: what it counts and whether the game ends.
SysWatchStep SysStepWatch(const SysWatchCount& count, const SysWatchLook& look);
// The state letter of a thread's /proc stat line; '\0' where it has none.
char SysThreadStateOf(const char* statLine);

// Ends the process now with `status`, after its children.
[[noreturn]] void SysEndAtOnce(int status);
