// What is seen of the main window fed to its one state, and what the state
// asks for carried out through SDL and the X server.
#include "system/SysWindowFollow.h"

#include <SDL.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "system/SysLog.h"
#include "system/SysVideoFacts.h"
#include "system/SysX11.h"
#include "system/SysX11Manager.h"

namespace {

SysWindowState State;
// On X11 the manager's state is read from the server whenever it writes
// it; before SDL 2.28 the window's configures are read there too, since
// SDL says nothing of what the manager did.
bool X11Notices = false, X11Configures = false;
// The manager's state changed and is yet to be read; Written: it wrote
// it itself (the property), after the X request Serial.
bool StateNoticed = false, StateWritten = false;
unsigned long WrittenSerial = 0;
// Events made on another thread are not the window's.
SDL_threadID FollowingThread = 0;
// The events SDL has made on the following thread, counted as it makes
// them; what a step judged inside SDL's pump (InWatch) asks for is said at
// once and carried out at the next step outside it, where SDL may be
// called again.
std::uint32_t EventsSeen = 0;
bool InWatch = false;
std::vector<SysWindowRequests> Owed;
// The manager said the window's frame changed; and the windowed frame the
// game was last told of.
bool FrameNoticed = false;
SysBorders FrameTold;

SDL_Window* Window() { return static_cast<SDL_Window*>(SysMainWindowHandle()); }

// The window's state as SDL's flags have it.
SysManagerState SdlStateOf(SDL_Window* window) {
  const Uint32 flags = SDL_GetWindowFlags(window);
  return SysManagerState{(flags & SDL_WINDOW_FULLSCREEN) != 0, (flags & SDL_WINDOW_MAXIMIZED) != 0};
}

SysWindowFacts FactsOf(SDL_Window* window, bool askManager) {
  SysWindowFacts facts;
  const SysManagerState sdl = SdlStateOf(window);
  facts.NowMs = SDL_GetTicks();
  facts.X11 = SysX11Is(window);
  facts.X11Follower = X11Configures;
  // Asked of the server only where an answer is awaited: it costs a round trip.
  if (askManager) facts.ManagerRuns = facts.X11 ? SysX11WindowManagerRuns(window) : !SysVideoIsDummy();
  facts.SdlFullscreen = sdl.Fullscreen;
  facts.SdlMaximised = sdl.Maximised;
  facts.NextSerial = SysX11NextRequest(window);
  facts.EventsSeen = EventsSeen;
  return facts;
}

void SayWithSize(const char* before, const char* after) {
  int width = 0, height = 0;
  SysWindowRealSize(width, height);
  char line[160];
  std::snprintf(line, sizeof line, "window: %s%d x %d%s\n", before, width, height, after);
  SysDebugOutput(line);
}

void Say(SysWindowSay say) {
  switch (say) {
    case SysWindowSay::Nothing: return;
    case SysWindowSay::FullscreenAskedFor: return SysDebugOutput("window: full screen asked for\n");
    case SysWindowSay::FullscreenNoManager: return SayWithSize("full screen with no window manager at ", "");
    case SysWindowSay::FullscreenGranted: return SayWithSize("full screen granted at ", "");
    case SysWindowSay::FullscreenNotGranted: return SysDebugOutput("window: full screen not granted, windowed\n");
    case SysWindowSay::FullscreenLateAskedBack: return SysDebugOutput("window: full screen given late, asked back\n");
    case SysWindowSay::Windowed: return SysDebugOutput("window: windowed\n");
    case SysWindowSay::NoLongerMaximised: return SysDebugOutput("window: no longer maximised\n");
    case SysWindowSay::SizeHeldMaximised: return SayWithSize("size held at ", " (maximised)");
    case SysWindowSay::SizeHeldAnswered: return SayWithSize("size held at ", ", as the window manager answered");
    case SysWindowSay::SizeHeldNoAnswer: return SayWithSize("size held at ", ", no answer came");
    case SysWindowSay::KeptWhereItIs: return SysDebugOutput("window: kept where it is\n");
    case SysWindowSay::SizedFromOutside: return SayWithSize("full screen sized from outside, windowed at ", "");
    case SysWindowSay::HeldByManager: return SysDebugOutput("window: full screen held by the window manager\n");
    case SysWindowSay::ManagersLeftOver:
      return SysDebugOutput("window: windowed, though the window manager still says full screen\n");
  }
}

void Place(SDL_Window* window, bool again);

// What the state asked for, in its order.
void Carry(SDL_Window* window, const SysWindowRequests& requests) {
  if (requests.Fill) SysFillDisplay(true);
  if (requests.Unfill) SysFillDisplay(false);
  if (requests.FreeSize) SysX11FreeSize(window);
  if (requests.SdlFullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (requests.SdlWindowed) SDL_SetWindowFullscreen(window, 0);
  if (requests.EndManagersFullscreen) SysX11EndFullscreen(window);
  bool told = true;
  if (requests.TellSize) {
    // Told without a request of its own: a manager slow to answer then
    // still grants the game's (SDL follows that), and the size the window
    // takes when let go (floated, no longer maximised) stays the game's.
    int width = 0, height = 0, realWidth = 0, realHeight = 0;
    SDL_GetWindowSize(window, &width, &height);
    SysWindowRealSize(realWidth, realHeight);
    const bool same = width == realWidth && height == realHeight;
    told = same || SysX11TellSize(window, width, height, realWidth, realHeight);
    if (told && !same) SDL_PumpEvents();
  }
  for (const SysWindowSay say : requests.Say)
    if (told || (say != SysWindowSay::SizeHeldAnswered && say != SysWindowSay::SizeHeldNoAnswer)) Say(say);
  if (requests.TakeAskedSize) SysSetWindowClientSize(State.AskedWidth, State.AskedHeight);
  if (requests.PlaceAgain) Place(window, true);
}

SysWindowRequests Apply(SDL_Window* window, const SysWindowEvent& event, bool askManager = false) {
  const SysWindowStep step = SysStepWindow(State, event, FactsOf(window, askManager));
  State = step.State;
  if (InWatch) {
    SysWindowRequests later = step.Requests;
    for (SysWindowSay& say : later.Say) Say(std::exchange(say, SysWindowSay::Nothing));
    Owed.push_back(later);
    return step.Requests;
  }
  for (const SysWindowRequests& owed : std::exchange(Owed, {})) Carry(window, owed);
  Carry(window, step.Requests);
  return step.Requests;
}

// The frame the window has now, as the state keeps it (not while a change
// of state is yet to be read: it may be one to full screen).
SysBorders ReadBorders(SDL_Window* window, bool pump) {
  const SysBorders borders = SysWindowBorders(pump);
  SysWindowEvent event(SysWindowEventKind::BordersRead);
  event.Borders = borders;
  event.StatePending = StateNoticed;
  Apply(window, event);
  return borders;
}

// The window placed for the client the game asked for; the manager's
// answer to the move is waited for.
void Place(SDL_Window* window, bool again) {
  const SysBorders borders = ReadBorders(window, true);
  SysWindowEvent placed(SysWindowEventKind::Placed);
  placed.Serial = SysX11NextRequest(window);
  placed.Borders = borders;
  placed.Again = again;
  Apply(window, placed);
  SysPlaceWindow(State.AskedWidth, State.AskedHeight, borders);
}

// Whether the window is as large as its display, as a full screen covers it.
bool CoversDisplay() {
  int width = 0, height = 0;
  SysWindowRealSize(width, height);
  SysDisplay display;
  return SysWindowDisplay(display) && width == display.Bounds.W && height == display.Bounds.H;
}

// A size seen, judged as it comes: it may end the game's own full screen.
void SeeSize(SDL_Window* window, SysWindowEvent event) {
  event.Covers = SysWindowStateAsksCover(State) && CoversDisplay();
  Apply(window, event);
}

// One event as SDL makes it.
void NoticeWindowEvent(SDL_Window* window, const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT && !X11Configures) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED: {
        SysWindowEvent resized(SysWindowEventKind::Resized);
        resized.Width = event.window.data1;
        resized.Height = event.window.data2;
        SeeSize(window, resized);
        [[fallthrough]];
      }
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MOVED:
        // What the manager did comes with a change SDL reports; on X11 its
        // state is read then (SDL 2 never says its full screen).
        StateNoticed = true;
        break;
      default:
        break;
    }
  }
  if (event.type != SDL_SYSWMEVENT || !X11Notices) return;
  const SysX11Event seen = SysX11NoticeOf(event.syswm.msg, window);
  switch (seen.Notice) {
    case SysX11Notice::Configured:
      if (X11Configures) {
        SysWindowEvent configured(SysWindowEventKind::Configured);
        configured.Sent = seen.Sent;
        configured.Ours = seen.Ours;
        configured.Serial = seen.Serial;
        configured.Width = seen.Width;
        configured.Height = seen.Height;
        SeeSize(window, configured);
      }
      break;
    case SysX11Notice::StateChanged:
      StateNoticed = StateWritten = true;
      WrittenSerial = seen.Serial;
      break;
    case SysX11Notice::FrameChanged:
      // SDL reads the frame after this: it is taken at the next frame.
      FrameNoticed = true;
      break;
    case SysX11Notice::Nothing:
      break;
  }
}

// Called by SDL as it reads each event, before it acts on it itself.
int SDLCALL NoticeWindowEvents(void*, SDL_Event* event) {
  if (event->type == SDL_DISPLAYEVENT) SysNoteScreenChange();
  SDL_Window* window = Window();
  if (!window || SDL_ThreadID() != FollowingThread) return 0;
  ++EventsSeen;
  InWatch = true;
  NoticeWindowEvent(window, *event);
  InWatch = false;
  return 0;
}

// The manager's state, read when it changed: from the X server, or from
// SDL's flags where SDL follows the window itself (a compositor).
void ReadManager(SDL_Window* window) {
  if (!X11Notices) {
    const SysManagerState sdl = SdlStateOf(window);
    SysWindowEvent said(SysWindowEventKind::SdlSaid);
    said.Fullscreen = sdl.Fullscreen;
    said.Maximised = sdl.Maximised;
    Apply(window, said);
    return;
  }
  // Another part of SDL starting may have turned the events off.
  if (SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY) != SDL_ENABLE) {
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    StateNoticed = true;
  }
  // Taken before anything below pumps events, which may notice it again.
  if (!StateNoticed) return;
  SysWindowEvent said(SysWindowEventKind::ManagerSaid);
  said.Written = StateWritten;
  said.Serial = WrittenSerial;
  StateNoticed = StateWritten = false;
  if (SysX11WindowState(window, said.Fullscreen, said.Maximised)) Apply(window, said);
}

// Whether the window is as large as its display, in SDL's full screen.
bool FullscreenMatches(SDL_Window* window) {
  int width = 0, height = 0;
  SysWindowRealSize(width, height);
  SysDisplay display;
  return SdlStateOf(window).Fullscreen && SysWindowDisplay(display) && width == display.Bounds.W &&
         height == display.Bounds.H;
}

void LookAtSize(SDL_Window* window) {
  if (!State.Size.Open) return;
  int width = 0, height = 0, realWidth = 0, realHeight = 0;
  SDL_GetWindowSize(window, &width, &height);
  SysWindowRealSize(realWidth, realHeight);
  SysWindowEvent look(SysWindowEventKind::SizeLooked);
  look.Matches = X11Configures ? realWidth == width && realHeight == height
                               : realWidth == State.AskedWidth && realHeight == State.AskedHeight;
  Apply(window, look, !SysWindowStateFrameless(State));
}

}  // namespace

bool SysWindowFrameless() { return SysWindowStateFrameless(State); }

bool SysGetWindowRoom(int& usableWidth, int& usableHeight, int& borderWidth, int& borderHeight) {
  usableWidth = usableHeight = borderWidth = borderHeight = 0;
  SDL_Window* window = Window();
  // No window is off the dummy driver's desktop, whatever its size: it is
  // no screen anyone looks at.
  SysDisplay display;
  if (!window || SysVideoIsDummy() || !SysWindowDisplay(display)) return false;
  // Full screen has no frame; the window F5 sizes will have one again.
  ReadBorders(window, true);
  usableWidth = display.Usable.W;
  usableHeight = display.Usable.H;
  borderWidth = State.WindowedBorders.Left + State.WindowedBorders.Right;
  borderHeight = State.WindowedBorders.Top + State.WindowedBorders.Bottom;
  return true;
}

void SysSetWindowClientSize(int width, int height, SysPlacing placing) {
  SDL_Window* window = Window();
  if (!window) return;
  SysWindowEvent asked(SysWindowEventKind::SizeAsked);
  asked.Width = width;
  asked.Height = height;
  SysWindowRealSize(asked.WasWidth, asked.WasHeight);
  if (!Apply(window, asked).SetSize) return;
  const bool stays = placing == SysPlacing::KeptWhereItFits && SysWindowFitsWhereItIs(width, height);
  // SDL sizes a window of fixed size on X11 by moving it back to where it
  // last saw it and raising it over the player's other windows: one kept
  // where it is at the size it has already is asked nothing.
  int sdlWidth = 0, sdlHeight = 0;
  SDL_GetWindowSize(window, &sdlWidth, &sdlHeight);
  const bool sized = asked.WasWidth == width && asked.WasHeight == height && sdlWidth == width && sdlHeight == height;
  if (!stays || !sized) {
    SysRequestWindowSize(width, height);
    // A window manager's answer that came while SDL waited for the window,
    // so that this very frame is drawn for the window as it is.
    SDL_PumpEvents();
  }
  int realWidth = 0, realHeight = 0;
  SysWindowRealSize(realWidth, realHeight);
  // A window the manager answered by keeping its size (a tile) is where
  // the manager keeps it too: asked to move, SDL would wait for that.
  if (stays || SysWindowStateSizeKept(State, realWidth, realHeight)) {
    SysWindowEvent alone(SysWindowEventKind::SizeLeftAlone);
    alone.KeptWhereItIs = stays;
    Apply(window, alone);
  } else {
    Place(window, false);
    SDL_PumpEvents();
  }
  if (State.SizeAnswer.Answered) LookAtSize(window);
}

void SysSetFullscreenDesktop(bool on) {
  SDL_Window* window = Window();
  if (!window) return;
  // The frame the window has as it leaves for full screen, which has
  // none: the window F5 sizes there is to fit the usable area with it.
  if (on) ReadBorders(window, true);
  Apply(window, SysWindowEvent(on ? SysWindowEventKind::FullscreenAsked : SysWindowEventKind::WindowedAsked), on);
}

std::uint32_t SysWindowEventsSeen() { return EventsSeen; }

SysWindowChange SysTakeWindowChangeBefore(std::uint32_t eventsSeen) {
  SDL_Window* window = Window();
  if (!window || !SysWindowChangeCameBefore(State, eventsSeen)) return SysWindowChange::None;
  const SysWindowChange change = State.Untold;
  Apply(window, SysWindowEvent(SysWindowEventKind::ChangeTold));
  return change;
}

SysFollowed SysFollowWindow() {
  SysFollowed followed;
  SDL_Window* window = Window();
  if (!window) return followed;
  ReadManager(window);
  if (FrameNoticed) {
    FrameNoticed = false;
    ReadBorders(window, false);
  }
  SysWindowEvent look(SysWindowEventKind::FullscreenLooked);
  const bool awaited = State.Fullscreen.Open || State.Answering.Open || State.AskingBack.Open;
  look.Matches = State.Fullscreen.Open && FullscreenMatches(window);
  look.Covers = SysWindowStateAsksCover(State) && CoversDisplay();
  Apply(window, look, awaited);
  LookAtSize(window);
  if (State.Placing) {
    SysWindowEvent placing(SysWindowEventKind::PlacingLooked);
    placing.Borders = ReadBorders(window, false);
    Apply(window, placing);
  }
  if (SysScreensChanged()) {
    followed.ScreensChanged = true;
    SysDebugOutput("window: the displays changed\n");
    Apply(window, SysWindowEvent(SysWindowEventKind::ScreensChanged));
  }
  followed.Change = State.Untold;
  if (followed.Change != SysWindowChange::None) Apply(window, SysWindowEvent(SysWindowEventKind::ChangeTold));
  const SysBorders& frame = State.WindowedBorders;
  followed.FrameChanged = frame.Left != FrameTold.Left || frame.Top != FrameTold.Top || frame.Right != FrameTold.Right ||
                          frame.Bottom != FrameTold.Bottom;
  FrameTold = frame;
  return followed;
}

void SysStartFollowingWindow() {
  SysStopFollowingWindow();
  SDL_Window* window = Window();
  if (!window) return;
  FollowingThread = SDL_ThreadID();
  X11Notices = SysX11Is(window);
  // SDL before 2.28 never says what an X11 manager did to the window.
  X11Configures = X11Notices && SysSdlBefore228();
  SDL_AddEventWatch(NoticeWindowEvents, nullptr);
  // Checked again at every frame: a part of SDL started later may turn
  // the events off.
  if (X11Notices) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  if (!SysX11WindowState(window, State.Manager.Fullscreen, State.Manager.Maximised)) State.Manager = SdlStateOf(window);
  SysWatchScreens();
}

void SysStopFollowingWindow() {
  SDL_DelEventWatch(NoticeWindowEvents, nullptr);
  if (X11Notices) SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
  X11Notices = X11Configures = StateNoticed = StateWritten = FrameNoticed = InWatch = false;
  WrittenSerial = 0;
  Owed.clear();
  FrameTold = SysBorders{};
  State = SysWindowState{};
  SysStopWatchingScreens();
}
