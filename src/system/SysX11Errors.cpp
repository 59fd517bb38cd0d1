// X errors that must not end the game, and the window's end heard from the
// X server.
#include "system/SysX11Errors.h"

// Before SDL's window-system header: Xlib's macros (None) would clash.
#include "system/SysLog.h"
#include "system/SysQuit.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef VORLUMEN_HAVE_X11
#include <cstdio>

#include "system/SysX11Xlib.h"

using x11::PutBack;
using x11::X11Of;

namespace {

// The game's window, and whether it was destroyed from outside.
Window OurWindow = None;
bool OurWindowGone = false;
// The connection that hears of its end.
Display* EndWatch = nullptr;
int ErrorsCounted = 0;
bool CountingErrors = false;

int NameError(Display* display, XErrorEvent* error) {
  if (OurWindow != None && error->resourceid == OurWindow &&
      (error->error_code == BadWindow || error->error_code == BadDrawable))
    OurWindowGone = true;
  // What follows the window's end says nothing new.
  if (OurWindowGone) return 0;
  if (CountingErrors) ++ErrorsCounted;
  char text[128] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  char line[256];
  std::snprintf(line, sizeof line, "X error: %s (request %d.%d, resource 0x%lx); play goes on\n", text,
                error->request_code, error->minor_code, error->resourceid);
  SysDebugOutput(line);
  return 0;
}

// Xlib ends the process when this returns. Nothing more can be drawn; the
// run is kept as on a close, from inside the call that found the
// connection gone, and the game ends.
int LoseDisplay(Display*) { SysEndOnLostDisplay("X"); }

}  // namespace

void SysX11KeepPlayingAfterErrors() {
  XSetErrorHandler(NameError);
  XSetIOErrorHandler(LoseDisplay);
  CountingErrors = true;
}

int SysX11StopCountingErrors() {
  CountingErrors = false;
  const int counted = ErrorsCounted;
  ErrorsCounted = 0;
  return counted;
}

void SysX11WatchWindowEnd(SDL_Window* window) {
  SysX11StopWatchingWindowEnd();
  Display* display = nullptr;
  Window x11Window = None;
  if (!X11Of(window, display, x11Window)) return;
  OurWindow = x11Window;
  OurWindowGone = false;
  EndWatch = XOpenDisplay(DisplayString(display));
  if (!EndWatch) return;
  XSelectInput(EndWatch, x11Window, StructureNotifyMask);
  XFlush(EndWatch);
}

bool SysX11WindowGone() {
  while (EndWatch && !OurWindowGone && XPending(EndWatch) > 0) {
    XEvent event;
    XNextEvent(EndWatch, &event);
    if (event.type == DestroyNotify && event.xdestroywindow.window == OurWindow) OurWindowGone = true;
  }
  return OurWindowGone;
}

void SysX11LetGoneWindowGo(SDL_Window* window) {
  Display* display = nullptr;
  Window x11Window = None;
  if (!OurWindowGone || !X11Of(window, display, x11Window)) return;
  // One for SDL's wait, one more should its event pump take the first.
  PutBack(display, x11Window, UnmapNotify);
  PutBack(display, x11Window, UnmapNotify);
}

void SysX11StopWatchingWindowEnd() {
  if (EndWatch) XCloseDisplay(EndWatch);
  EndWatch = nullptr;
}

#else

void SysX11KeepPlayingAfterErrors() {}
int SysX11StopCountingErrors() { return 0; }
void SysX11WatchWindowEnd(SDL_Window*) {}
bool SysX11WindowGone() { return false; }
void SysX11LetGoneWindowGo(SDL_Window*) {}
void SysX11StopWatchingWindowEnd() {}

#endif
