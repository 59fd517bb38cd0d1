// The events the main loop takes: SDL's translated into the game's terms,
// and the key and focus events handed to the input observer as SDL makes
// them.
#include "system/SysEvents.h"

#include <SDL.h>

#include <iterator>

#include "system/SysInput.h"
#include "system/SysKeys.h"
#include "system/SysLog.h"
#include "system/SysQuit.h"
#include "system/SysVideoFacts.h"
#include "system/SysX11Errors.h"

namespace {

bool VideoStarted = false;
// Drivers with no events of their own (dummy, offscreen) would only poll
// every millisecond inside SDL's wait: the wait sleeps the whole time there.
bool VideoHasEvents = false;
SysInputObserver InputObserver = nullptr;
// A window destroyed from outside is a close, said once.
bool WindowGoneTold = false;
// The observer runs on the main thread only: the game's input is counted
// there, whichever thread pushed the event.
SDL_threadID MainThread = 0;

SDL_Window* MainWindow() { return static_cast<SDL_Window*>(SysMainWindowHandle()); }

// What tells one key or focus event from another, so that the one the
// observer had in SDL's pump is known again when it comes out of the queue.
struct InputMark {
  Uint32 Type = 0;
  Uint32 Timestamp = 0;
  Uint32 WindowId = 0;
  Sint32 Code = 0;  // scancode, or the window event
  Sint32 Key = 0;
  Uint16 Mod = 0;
  Uint8 Repeat = 0;
  bool Live = false;
  bool operator==(const InputMark&) const = default;
};
// Events handed over and not yet out of the queue; the oldest make way
// when the loop falls this far behind.
InputMark Marks[1024];
std::size_t NextMark = 0;

InputMark MarkOf(const SDL_Event& event) {
  InputMark mark;
  mark.Type = event.type;
  mark.Timestamp = event.common.timestamp;
  mark.Live = true;
  if (event.type == SDL_WINDOWEVENT) {
    mark.WindowId = event.window.windowID;
    mark.Code = event.window.event;
  } else {
    mark.WindowId = event.key.windowID;
    mark.Code = event.key.keysym.scancode;
    mark.Key = event.key.keysym.sym;
    mark.Mod = event.key.keysym.mod;
    mark.Repeat = event.key.repeat;
  }
  return mark;
}

void Mark(const SDL_Event& event) {
  Marks[NextMark] = MarkOf(event);
  NextMark = (NextMark + 1) % std::size(Marks);
}

// Whether the observer had this event; each mark is taken once.
bool TakeMark(const SDL_Event& event) {
  const InputMark wanted = MarkOf(event);
  for (std::size_t i = 0; i < std::size(Marks); ++i) {
    InputMark& mark = Marks[(NextMark + i) % std::size(Marks)];
    if (mark == wanted) {
      mark.Live = false;
      return true;
    }
  }
  return false;
}

// Events that are polled elsewhere (pads, text) or that the game never uses.
bool IsDrainedEvent(Uint32 type) {
  switch (type) {
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_KEYMAPCHANGED:
    case SDL_JOYAXISMOTION:
    case SDL_JOYBALLMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERTOUCHPADDOWN:
    case SDL_CONTROLLERTOUCHPADMOTION:
    case SDL_CONTROLLERTOUCHPADUP:
    case SDL_CONTROLLERSENSORUPDATE:
    case SDL_SENSORUPDATE:
    case SDL_AUDIODEVICEADDED:
    case SDL_AUDIODEVICEREMOVED:
    case SDL_MOUSEWHEEL:
    case SDL_POLLSENTINEL:
    case SDL_SYSWMEVENT:  // read as SDL makes them (SysWindowFollow)
      return true;
    default:
      return false;
  }
}

void TranslateKey(const SDL_KeyboardEvent& key, bool down, SysEvent& out) {
  out.VirtualKey = SysTranslateKey(key.keysym.sym, key.keysym.scancode);
  const bool system = (key.keysym.mod & KMOD_ALT) != 0 || key.keysym.sym == SDLK_F10 ||
                      key.keysym.sym == SDLK_LALT || key.keysym.sym == SDLK_RALT;
  if (system)
    out.Kind = down ? SysEventKind::SystemKeyDown : SysEventKind::SystemKeyUp;
  else
    out.Kind = down ? SysEventKind::KeyDown : SysEventKind::KeyUp;
}

// The key and focus events an input observer is handed; false for others.
bool TranslateInputEvent(const SDL_Event& event, SysEvent& out) {
  out = SysEvent{};
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(event.key, event.type == SDL_KEYDOWN, out);
      out.Repeat = event.type == SDL_KEYDOWN && event.key.repeat != 0;
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        out.Kind = SysEventKind::FocusGained;
        return true;
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        out.Kind = SysEventKind::FocusLost;
        return true;
      }
      return false;
    default:
      return false;
  }
}

// Runs as SDL queues an event, right after it changed its keyboard state.
// An event pushed from another thread waits for the main loop instead.
int SDLCALL WatchInput(void*, SDL_Event* event) {
  SysEvent out;
  const SysInputObserver observer = InputObserver;
  if (!observer || SDL_ThreadID() != MainThread || !TranslateInputEvent(*event, out)) return 0;
  Mark(*event);
  out.Observed = true;
  // Often from inside SDL's pump: the observer changes the game.
  const SysInGameScope inGame;
  observer(out);
  return 0;
}

// SDL's pump, where the game's thread is parked between frames.
bool PollSdl(SDL_Event& event) {
  const SysParkedScope parked;
  return SDL_PollEvent(&event) != 0;
}

}  // namespace

void SysEventsStarted(bool driverHasEvents) {
  VideoStarted = true;
  MainThread = SDL_ThreadID();
  // Once only, also after SDL was started again.
  SDL_DelEventWatch(WatchInput, nullptr);
  SDL_AddEventWatch(WatchInput, nullptr);
  VideoHasEvents = driverHasEvents;
}

void SysEventsStopped() { VideoStarted = VideoHasEvents = false; }

void SysEventsWindowMade() { WindowGoneTold = false; }

void SysObserveInput(SysInputObserver observer) { InputObserver = observer; }

bool SysPollEvent(SysEvent& out) {
  out = SysEvent{};
  // Before SDL's pump, which may never come back on a dead connection.
  if (const char* lost = SysLostDisplay()) SysEndOnLostDisplay(lost);
  if (SysTakeQuitRequest()) {
    out.Kind = SysEventKind::Quit;
    return true;
  }
  if (!VideoStarted) return false;
  if (MainWindow() && !WindowGoneTold && SysX11WindowGone()) {
    WindowGoneTold = true;
    SysDebugOutput("Vorlumen: the window was destroyed from outside; the game ends as on a close\n");
    out.Kind = SysEventKind::Quit;
    return true;
  }
  SDL_Event event;
  while (PollSdl(event)) {
    SysInputObserveEvent(event);
    if (IsDrainedEvent(event.type)) continue;
    if (TranslateInputEvent(event, out)) {
      // Queued before the observer came, pushed from another thread, or
      // put in the queue past SDL's watches: the game has yet to count it.
      out.Observed = TakeMark(event);
      return true;
    }
    switch (event.type) {
      case SDL_QUIT:
        // SDL ends a session whose compositor went away as if closed.
        if (const char* lost = SysLostDisplay()) SysEndOnLostDisplay(lost);
        out.Kind = SysEventKind::Quit;
        break;
      case SDL_MOUSEMOTION:
        out.Kind = SysEventKind::MouseMove;
        out.X = event.motion.x;
        out.Y = event.motion.y;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        out.Kind = event.type == SDL_MOUSEBUTTONDOWN ? SysEventKind::MouseButtonDown
                                                     : SysEventKind::MouseButtonUp;
        out.X = event.button.x;
        out.Y = event.button.y;
        out.Button = event.button.button == SDL_BUTTON_LEFT    ? 0
                     : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                               : 2;
        break;
      case SDL_WINDOWEVENT:
        // Focus came above; SDL follows a close with SDL_QUIT for the last window.
        out.Kind = SysEventKind::Other;
        break;
      case SDL_RENDER_TARGETS_RESET:
        out.Kind = SysEventKind::RenderTargetsReset;
        break;
      case SDL_RENDER_DEVICE_RESET:
        out.Kind = SysEventKind::RenderDeviceReset;
        break;
      case SDL_CONTROLLERDEVICEADDED:
        out.Kind = SysEventKind::ControllerAdded;
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        out.Kind = SysEventKind::ControllerRemoved;
        break;
      default:
        out.Kind = SysEventKind::Other;
        break;
    }
    return true;
  }
  return false;
}

void SysWaitEvent(int timeoutMs) {
  if (!VideoHasEvents) {
    SDL_Delay(static_cast<Uint32>(timeoutMs));
  } else if (!SysLostDisplay()) {
    const SysParkedScope parked;
    SDL_WaitEventTimeout(nullptr, timeoutMs);
  }
}

void SysPostQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}
