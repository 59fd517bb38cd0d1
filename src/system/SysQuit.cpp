// The end of the session: the signals that ask for it, the watch that ends
// a game that cannot get on, and the end after a lost display.
#include "system/SysQuit.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

#include "system/SysFolders.h"

namespace {

// Shared by the signal handlers, the watch's thread and the main thread:
// lock-free atomics only.
std::atomic<int> Stage{static_cast<int>(SysStage::Starting)};
// The status of an end from outside in the stage: nothing is kept yet.
std::atomic<int> EndStatus{1};
// A request the main loop (or start-up) has not taken yet.
std::atomic<bool> QuitRequested{false};
// Stays set once a request came: the bounds count from it.
std::atomic<bool> EverRequested{false};
// The main loop took a request: it is alive and on its way to keeping the
// run, however slowly, and is not bounded any more.
std::atomic<bool> Taken{false};
// Files of the player's being written (SysBeginKeeping).
std::atomic<int> KeepDepth{0};
// Start-up waits within a bound of its own (SysBeginBoundedWait).
std::atomic<int> BoundedWaitDepth{0};
std::atomic<int> TakeBoundMs{SysQuitBounds{}.TakeMs};
std::atomic<int> CleanUpBoundMs{SysQuitBounds{}.CleanUpMs};
// Wakes the watch: a request came, or the stage changed.
std::atomic<int> WakeFd{-1};
std::atomic<SysRunKeeper> Keeper{nullptr};
std::atomic<bool> LostDisplayEnding{false};
// How the keep at the end went (SysKeepRun).
enum class Keep { NotTried, UnderWay, Kept, Failed };
std::atomic<Keep> KeepOutcome{Keep::NotTried};
// The thread the game runs on: the one the watch looks at.
std::atomic<pid_t> MainThread{0};
std::atomic<bool> WatchStarted{false};
// The watch has started and waits: it holds nothing a fork could copy
// locked (SDL forks for its message box, the game for its renderer check,
// and the child may call anything before it execs).
std::atomic<bool> WatchWaiting{false};
// The display's socket the watch looks after (a copy only the watch
// closes), and the display's name; -1 while none.
std::atomic<int> DisplayFd{-1};
std::atomic<const char*> DisplayName{nullptr};
// Set once the watch saw that socket hang up.
std::atomic<const char*> LostDisplay{nullptr};
// Where the game's thread is: in the game, parked inside SDL, or held there
// by the watch (which keeps the run then and ends the game).
enum class Park { InGame, Parked, Held };
std::atomic<Park> ParkState{Park::InGame};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
                  std::atomic<SysRunKeeper>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free &&
                  std::atomic<Keep>::is_always_lock_free && std::atomic<Park>::is_always_lock_free &&
                  std::atomic<const char*>::is_always_lock_free,
              "shared with signal handlers");

SysStage StageNow() { return static_cast<SysStage>(Stage.load()); }

// Only async-signal-safe calls from here to the handler's end.

void Wake() {
  const int fd = WakeFd.load();
  if (fd < 0) return;
  const std::uint64_t one = 1;
  (void)!write(fd, &one, sizeof one);
}

// "/proc/self/task/<pid>/children": the main thread forks every child of
// the game (the renderer check, SDL's message box).
void KillChildren() {
  char path[64] = "/proc/self/task/";
  char digits[16];
  int count = 0;
  for (long pid = getpid(); pid > 0 && count < 15; pid /= 10) digits[count++] = static_cast<char>('0' + pid % 10);
  int at = 16;
  while (count > 0) path[at++] = digits[--count];
  for (const char* tail = "/children"; *tail;) path[at++] = *tail++;
  path[at] = '\0';
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char buffer[4096];
  long pid = 0;
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] >= '0' && buffer[i] <= '9') {
        pid = pid * 10 + (buffer[i] - '0');
      } else {
        if (pid > 0) kill(static_cast<pid_t>(pid), SIGKILL);
        pid = 0;
      }
    }
  }
  if (pid > 0) kill(static_cast<pid_t>(pid), SIGKILL);
  close(fd);
}

extern "C" void OnQuitSignal(int) {
  const int saved = errno;
  EverRequested = true;
  switch (StageNow()) {
    case SysStage::Ending:
    case SysStage::Telling:
    case SysStage::Ended:
      SysEndAtOnce(EndStatus.load());
    default:
      QuitRequested = true;
      Wake();
  }
  errno = saved;
}

// End of the async-signal-safe part.

// A line on standard error that never waits: a full pipe nobody reads
// must not hold up the end.
void Say(const char* line) {
  pollfd writable{STDERR_FILENO, POLLOUT, 0};
  if (poll(&writable, 1, 0) != 1 || !(writable.revents & POLLOUT)) return;
  (void)!write(STDERR_FILENO, line, std::strlen(line));
}

long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

// The game's thread's state letter; '\0' where it cannot be read.
char MainThreadState() {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", static_cast<int>(MainThread.load()));
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return '\0';
  char stat[512];
  const ssize_t n = read(fd, stat, sizeof stat - 1);
  close(fd);
  if (n <= 0) return '\0';
  stat[n] = '\0';
  return SysThreadStateOf(stat);
}

void SayNotGettingOn(int boundMs) {
  char line[160];
  if (boundMs % 1000 == 0)
    std::snprintf(line, sizeof line, "Vorlumen: the game did not get on within %d s of the request to end; it ends without writing the player's files\n", boundMs / 1000);
  else
    std::snprintf(line, sizeof line, "Vorlumen: the game did not get on within %d ms of the request to end; it ends without writing the player's files\n", boundMs);
  Say(line);
}

// Whether the socket's other end is gone; no library is asked.
bool HungUp(int fd) {
  pollfd socket{fd, 0, 0};
  return fd >= 0 && poll(&socket, 1, 0) == 1 && (socket.revents & (POLLHUP | POLLERR)) != 0;
}

// The display found lost: a request to end like any other, and the watch
// looks for the game's thread parked inside SDL from now on.
void MarkDisplayLost(const char* display) {
  if (LostDisplay.exchange(display)) return;
  EverRequested = true;
  QuitRequested = true;
}

void Watch() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  long long last = NowMs();
  WatchWaiting = true;
  SysWatchCount count;
  // The copy of the display's socket this thread has taken over and closes.
  int watched = -1;
  for (;;) {
    const SysQuitBounds bounds{TakeBoundMs, CleanUpBoundMs};
    const int display = DisplayFd.load();
    if (display != watched) {
      if (watched >= 0) close(watched);
      watched = display;
    }
    // A socket that hung up is not looked at again: it would wake every time.
    const bool lookAtDisplay = watched >= 0 && !LostDisplay.load();
    pollfd fds[2] = {{WakeFd.load(), POLLIN, 0}, {watched, 0, 0}};
    if (poll(fds, lookAtDisplay ? 2 : 1, count.Counting ? SysWatchTickMs(bounds) : -1) > 0 && (fds[0].revents & POLLIN)) {
      std::uint64_t woken = 0;
      (void)!read(fds[0].fd, &woken, sizeof woken);
    }
    if (lookAtDisplay && (fds[1].revents & (POLLHUP | POLLERR))) MarkDisplayLost(DisplayName.load());
    const long long now = NowMs();
    SysWatchLook look;
    look.StepMs = static_cast<int>(std::clamp(now - last, 0LL, 1LL << 30));
    last = now;
    look.Stage = StageNow();
    look.Requested = EverRequested;
    look.Taken = Taken;
    look.Keeping = KeepDepth.load() > 0;
    look.BoundedWait = BoundedWaitDepth.load() > 0;
    look.ThreadState = count.Counting ? MainThreadState() : '\0';
    look.DisplayLost = LostDisplay.load() != nullptr;
    look.Parked = ParkState.load() == Park::Parked;
    look.Bounds = bounds;
    const SysWatchStep step = SysStepWatch(count, look);
    count = step.Count;
    switch (step.End) {
      case SysWatchEnd::None:
        break;
      case SysWatchEnd::NotGettingOn:
        SayNotGettingOn(bounds.TakeMs);
        SysEndAtOnce(1);
      case SysWatchEnd::CleanUpOver:
        SysEndAtOnce(EndStatus.load());
      case SysWatchEnd::HoldAndKeep: {
        // Unless it came out just now: then it looks itself, or is looked
        // for again within a tick.
        Park parked = Park::Parked;
        if (!ParkState.compare_exchange_strong(parked, Park::Held)) break;
        SysEndOnLostDisplay(LostDisplay.load());
      }
      case SysWatchEnd::LostDisplay:
        SysEndOnLostDisplay(LostDisplay.load());
    }
  }
}

}  // namespace

void SysEndAtOnce(int status) {
  KillChildren();
  _exit(status);
}

void SysCatchQuitSignals() {
  MainThread = gettid();
  if (!WatchStarted.exchange(true)) {
    WakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (WakeFd.load() >= 0) {
      std::thread(Watch).detach();
      while (!WatchWaiting) std::this_thread::yield();
    }
  }
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  // A call the signal breaks into goes on, as if it had not come.
  action.sa_flags = SA_RESTART;
  action.sa_handler = OnQuitSignal;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
  // A hang-up may close the pipe standard error goes to: writing there
  // fails then instead of ending the game before it keeps the run.
  action.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &action, nullptr);
}

int SysWatchTickMs(const SysQuitBounds& bounds) {
  return std::clamp(std::min(bounds.TakeMs, bounds.CleanUpMs) / 10, 5, 100);
}

SysWatchStep SysStepWatch(const SysWatchCount& count, const SysWatchLook& look) {
  // Time since a look that had nothing to count was idle, not the game's.
  int step = count.Counting ? std::clamp(look.StepMs, 0, 2 * SysWatchTickMs(look.Bounds)) : 0;
  const bool stopped = look.ThreadState == 'T' || look.ThreadState == 't';
  const bool onDisk = look.ThreadState == 'D';
  if (look.Keeping || look.BoundedWait || stopped || onDisk) step = 0;
  const bool inPlay = look.Stage == SysStage::Starting || look.Stage == SysStage::Playing;
  // A lost display asks as a request does, whatever became of the signal's.
  const bool requested = look.Requested || look.DisplayLost;
  const bool awaitingTake = requested && !look.Taken && inPlay;
  // Left alone, the process's own exit is not cut short; asked to end, it
  // has what is left of the clean-up's bound.
  const bool cleaningUp = look.Stage == SysStage::Ending || (look.Stage == SysStage::Ended && requested);
  // Once the run's keep is over or never to come, nothing is left to wait for.
  const bool keepOver = look.Stage == SysStage::Ending || look.Stage == SysStage::Telling || look.Stage == SysStage::Ended;
  SysWatchStep next;
  // A thread that parks later is looked for within a tick.
  next.Count.Counting = awaitingTake || cleaningUp || (look.DisplayLost && inPlay);
  next.Count.RequestMs = awaitingTake ? count.RequestMs + step : 0;
  next.Count.CleanUpMs = cleaningUp ? count.CleanUpMs + step : 0;
  if (look.DisplayLost && inPlay && look.Parked)
    next.End = SysWatchEnd::HoldAndKeep;
  else if (look.DisplayLost && keepOver)
    next.End = SysWatchEnd::LostDisplay;
  else if (awaitingTake && next.Count.RequestMs >= look.Bounds.TakeMs)
    next.End = SysWatchEnd::NotGettingOn;
  else if (cleaningUp && next.Count.CleanUpMs >= look.Bounds.CleanUpMs)
    next.End = SysWatchEnd::CleanUpOver;
  return next;
}

char SysThreadStateOf(const char* statLine) {
  // The state follows the name, which is in parentheses and may hold any.
  const char* close = std::strrchr(statLine, ')');
  return close && close[1] == ' ' ? close[2] : '\0';
}

void SysEnterStage(SysStage stage, int status) {
  EndStatus = status;
  Stage = static_cast<int>(stage);
  Wake();
}

bool SysQuitRequested() { return QuitRequested.load(); }

bool SysTakeQuitRequest() {
  if (!QuitRequested.exchange(false)) return false;
  if (StageNow() == SysStage::Playing) Taken = true;
  Wake();
  return true;
}

void SysBeginKeeping() { ++KeepDepth; }

void SysEndKeeping() {
  if (--KeepDepth == 0) Wake();
}

void SysBeginBoundedWait() { ++BoundedWaitDepth; }

void SysEndBoundedWait() {
  if (--BoundedWaitDepth == 0) Wake();
}

void SysSetRunKeeper(SysRunKeeper keeper) { Keeper = keeper; }

bool SysKeepRun() {
  KeepOutcome = Keep::UnderWay;
  SysEnterStage(SysStage::Keeping, 1);
  const SysRunKeeper keeper = Keeper;
  const bool kept = keeper && keeper();
  KeepOutcome = kept ? Keep::Kept : Keep::Failed;
  return kept;
}

int SysKeepRunAndEnd() {
  const bool kept = SysKeepRun();
  // A display lost on the way here (a start that its loss stopped) ends as
  // a lost display does, not as the close the request looked like.
  if (const char* lost = SysLostDisplay()) SysEndOnLostDisplay(lost);
  // Never success where the run was not written (the write named why).
  const int status = kept || !SysGameFilesKept() ? 0 : 1;
  SysEnterStage(SysStage::Ending, status);
  return status;
}

void SysEndOnLostDisplay(const char* display) {
  // Once: a second thread to find the connection gone waits for the first.
  if (LostDisplayEnding.exchange(true))
    for (;;) pause();
  const SysStage stage = StageNow();
  if (stage == SysStage::Starting || stage == SysStage::Playing) {
    SysKeepRun();
  } else if (gettid() != MainThread) {
    // The game's thread may be writing the run: its outcome is the line's.
    const timespec moment{0, 1'000'000};
    while (KeepOutcome == Keep::UnderWay) nanosleep(&moment, nullptr);
  }
  const Keep keep = KeepOutcome;
  char line[160];
  std::snprintf(line, sizeof line, "Vorlumen: the connection to the %s display was lost; %s\n", display,
                keep == Keep::Kept     ? "the run is kept and the game ends"
                : keep == Keep::Failed ? "the run could not be kept and the game ends"
                : keep == Keep::UnderWay ? "the run may not be kept and the game ends"
                                       : "the game ends");
  Say(line);
  SysEndAtOnce(1);
}

void SysWatchDisplayConnection(int fd, const char* display) {
  const int copy = fd >= 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 3) : -1;
  if (copy >= 0) DisplayName = display;
  DisplayFd = copy;
  Wake();
}

const char* SysLostDisplay() {
  if (const char* lost = LostDisplay.load()) return lost;
  // The game's thread alone names the socket watched, and the watch closes
  // a copy only once it is named no more: this one is open.
  if (HungUp(DisplayFd.load())) MarkDisplayLost(DisplayName.load());
  return LostDisplay.load();
}

void SysBeginParked() { ParkState = Park::Parked; }

void SysEndParked() {
  Park parked = Park::Parked;
  if (ParkState.compare_exchange_strong(parked, Park::InGame)) return;
  // Held: the watch keeps the run and ends the game; nothing of the game's
  // may change meanwhile.
  for (;;) pause();
}

// Only the game's thread moves in and out of the park: what it reads here
// changes only from parked to held.
SysInGameScope::SysInGameScope() : WasParked(ParkState.load() != Park::InGame) {
  if (WasParked) SysEndParked();
}

SysInGameScope::~SysInGameScope() {
  if (WasParked) SysBeginParked();
}

void SysSetQuitBounds(const SysQuitBounds& bounds) {
  TakeBoundMs = std::max(1, bounds.TakeMs);
  CleanUpBoundMs = std::max(1, bounds.CleanUpMs);
  Wake();
}
