// The video's start and end, the main window, the clocks, the message box and the language.
#include "system/SysPlatform.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "system/SysEvents.h"
#include "system/SysLog.h"
#include "system/SysQuit.h"
#include "system/SysRenderDriver.h"
#include "system/SysRenderer.h"
#include "system/SysVideoFacts.h"
#include "system/SysWayland.h"
#include "system/SysWindowFollow.h"
#include "system/SysX11Errors.h"
#include "system/SysX11Manager.h"

namespace {

SDL_Window* MainWindow = nullptr;
bool VideoStarted = false;
// The window manager has this long to show the window before the game goes
// on without it.
constexpr int ShowTimeoutMs = 3000;

// Whether SDL had to fall back to a driver that shows nothing (offscreen,
// dummy) without the player naming it in SDL_VIDEODRIVER: there is no
// display, and a game running unseen is no better than one that cannot
// start. Named, they run as asked (the tests, headless checks).
bool FellBackToUnseenDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0)) return false;
  // The hint is the variable unless a program set it; it may list several.
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const std::size_t length = std::strlen(driver);
  for (const char* name = asked; name && *name;) {
    const char* end = std::strchr(name, ',');
    const std::size_t size = end ? static_cast<std::size_t>(end - name) : std::strlen(name);
    if (size == length && SDL_strncasecmp(name, driver, length) == 0) return false;
    name = end ? end + 1 : name + size;
  }
  return true;
}

// SDL's version as loaded, which may be another than the one built against.
SDL_version RunningSdl() {
  SDL_version version;
  SDL_GetVersion(&version);
  return version;
}

// Whether the driver list names Wayland first.
bool WaylandNamedFirst(const char* drivers) {
  return drivers && SDL_strncasecmp(drivers, "wayland", 7) == 0 && (drivers[7] == '\0' || drivers[7] == ',');
}

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// Whether SDL, left to itself or as asked, may try Wayland.
bool WaylandMayBeTried(const char* drivers) {
  if (!drivers || !*drivers) return true;
  for (const char* at = drivers; *at; ++at)
    if (SDL_strncasecmp(at, "wayland", 7) == 0) return true;
  return false;
}

// SDL before 2.28 crashes in SDL_Init on some Wayland compositors. With no
// X server beside it, it would try Wayland: the game does not start, and
// says why.
bool OldSdlOnlyOnWayland() {
  if (!SysSdlBefore228() || Named("DISPLAY") || !Named("WAYLAND_DISPLAY") ||
      !WaylandMayBeTried(SDL_GetHint(SDL_HINT_VIDEODRIVER)))
    return false;
  const SDL_version running = RunningSdl();
  char line[200];
  std::snprintf(line, sizeof line,
                "Vorlumen: SDL %d.%d.%d cannot start on Wayland here; an X server (XWayland) or a newer SDL is needed\n",
                running.major, running.minor, running.patch);
  SysReportProblem(line);
  return true;
}

// Asked for Wayland where there is an X server too, an old SDL starts on
// X11 (XWayland). Left to itself SDL 2 tries X11 first anyway.
void AvoidWaylandOnOldSdl() {
  if (!SysSdlBefore228() || !Named("DISPLAY") || !WaylandNamedFirst(SDL_GetHint(SDL_HINT_VIDEODRIVER))) return;
  const SDL_version running = RunningSdl();
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  char line[160];
  std::snprintf(line, sizeof line, "Vorlumen: SDL %d.%d.%d is not used on Wayland; starting on X11 instead\n", running.major,
                running.minor, running.patch);
  SysDebugOutput(line);
}

// SDL's own words are the game's debug lines: a player sees them under
// --verbose, not beside the game's own lines (SDL3 writes its errors by
// default, as a lost Wayland connection's).
void SDLCALL SayForSdl(void*, int, SDL_LogPriority, const char* message) {
  char line[512];
  std::snprintf(line, sizeof line, "SDL: %s\n", message ? message : "");
  SysDebugOutput(line);
}

}  // namespace

bool SysInitVideo() {
  if (VideoStarted) return true;
  if (OldSdlOnlyOnWayland()) return false;
  AvoidWaylandOnOldSdl();
  // Before SDL starts too: SDL puts back the handler it found when it ends,
  // and errors still on their way then (a window destroyed from outside)
  // would reach Xlib's own, which ends the game with status 1.
  SysX11KeepPlayingAfterErrors();
  SDL_LogSetOutputFunction(SayForSdl, nullptr);
  SysWaylandWithoutLibdecor();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  if (FellBackToUnseenDriver()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  VideoStarted = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  SysEventsStarted(driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0);
  const SDL_version running = RunningSdl();
  char line[160];
  std::snprintf(line, sizeof line, "Vorlumen: video driver %s (SDL %d.%d.%d)\n", driver ? driver : "?", running.major,
                running.minor, running.patch);
  SysDebugOutput(line);
  // Again over the one SDL put in its place.
  if (driver && std::strcmp(driver, "x11") == 0) SysX11KeepPlayingAfterErrors();
  SDL_StopTextInput();
  return true;
}

void SysShutdown() {
  SysAbandonRenderDriverCheck();
  SysDestroyMainWindow();
  if (VideoStarted) SDL_Quit();
  VideoStarted = false;
  SysEventsStopped();
}

bool SysCreateMainWindow(int clientWidth, int clientHeight) {
  if (!VideoStarted) return false;
  if (MainWindow) return true;
  SysChooseRenderDriver();
  // Made at once as the renderer needs it, so that it is never remade.
  const Uint32 rendererFlags = SysRendererWindowFlags();
  // Made hidden and shown here: SDL would wait for the show without a bound.
  for (Uint32 flags : {SDL_WINDOW_HIDDEN | rendererFlags, Uint32{SDL_WINDOW_HIDDEN}}) {
    MainWindow = SDL_CreateWindow("Vorlumen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, clientWidth,
                                  clientHeight, flags);
    // Without GL the renderer falls back to another driver.
    if (MainWindow || flags == SDL_WINDOW_HIDDEN) break;
  }
  if (!MainWindow) return false;
  SysSetMainWindowHandle(MainWindow);
  SysEventsWindowMade();
  SysX11WatchWindowEnd(MainWindow);
  // Before the show, which waits on the compositor.
  SysWatchDisplayConnection(SysWaylandSocket(MainWindow), "Wayland");
  if (!SysX11ShowWithin(MainWindow, ShowTimeoutMs))
    SysReportProblem("Vorlumen: the window manager has not shown the window yet; the game goes on and shows it when it does\n");
  SDL_ShowWindow(MainWindow);
  SysStartFollowingWindow();
  return true;
}

void SysDestroyMainWindow() {
  SysWatchDisplayConnection(-1, nullptr);
  if (MainWindow) {
    SysStopFollowingWindow();
    if (SysX11WindowGone()) SysX11LetGoneWindowGo(MainWindow);
    SDL_DestroyWindow(MainWindow);
    SysX11StopWatchingWindowEnd();
  }
  MainWindow = nullptr;
  SysSetMainWindowHandle(nullptr);
}

void SysPlayEnded() {
  const int errors = SysX11StopCountingErrors();
  if (errors == 0 || SysDebugOutputShown()) return;
  char line[160];
  std::snprintf(line, sizeof line, "Vorlumen: %d X error%s during play (--verbose names them)\n", errors,
                errors == 1 ? "" : "s");
  SysReportProblem(line);
}

bool SysHasMainWindow() { return MainWindow != nullptr; }

bool SysMainWindowHasFocus() {
  if (!MainWindow) return false;
  if (SDL_GetWindowFlags(MainWindow) & SDL_WINDOW_INPUT_FOCUS) return true;
  // SDL sees no focus where nobody gives it (X without a window manager),
  // yet keys reach the window and nothing is in front of it.
  return SysX11FocusUnheld(MainWindow);
}

bool SysSetWindowIcon(const std::uint32_t* argb, int width, int height) {
  if (!MainWindow || argb == nullptr || width <= 0 || height <= 0) return false;
  // SDL copies the pixels, so the surface may wrap the caller's buffer.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(argb), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return false;
  SDL_SetWindowIcon(MainWindow, icon);
  SDL_FreeSurface(icon);
  return true;
}

std::uint32_t SysTicks() { return SDL_GetTicks(); }

std::uint32_t SysWallClockMs() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SysMessageBox(const char* utf8Text) {
  std::fprintf(stderr, "%s\n", utf8Text);
  std::fflush(stderr);
  // A box needs a display; without one (tests, CI, a server) stderr is all.
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((display && *display) || (wayland && *wayland))
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "", utf8Text, MainWindow);
}

std::uint16_t SysUserDefaultLangId() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return std::strncmp(value, "ja", 2) == 0 ? 0x411 : 0x409;
  }
  return 0x409;
}
