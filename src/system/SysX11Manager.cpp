// What the window manager did with the window and what the game asks of
// it, read from and sent to the X server itself.
#include "system/SysX11Manager.h"

// Before SDL's window-system header: Xlib's macros (None) would clash.
#include "system/SysQuit.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef VORLUMEN_HAVE_X11
#include <poll.h>

#include <algorithm>
#include <chrono>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "system/SysX11Xlib.h"

using x11::Atoms;
using x11::AtomsOf;
using x11::PutBack;
using x11::ReadLongs;
using x11::X11Of;

namespace {

// A stale check window (its window manager gone) answers BadWindow, which
// must not reach the handler that ends the program.
bool QueryFailed = false;
int NoteQueryError(Display*, XErrorEvent*) {
  QueryFailed = true;
  return 0;
}

// Looks at every event SDL's connection has queued and takes none.
Window MapAwaited = None;
Bool SeeMap(Display*, XEvent* event, XPointer seen) {
  if (event->type == MapNotify && event->xmap.window == MapAwaited) *reinterpret_cast<bool*>(seen) = true;
  return False;
}

// The window named by `of`'s _NET_SUPPORTING_WM_CHECK, or None.
Window CheckWindowOf(Display* display, Window of, Atom check) {
  unsigned long named = None;
  return ReadLongs(display, of, check, XA_WINDOW, &named, 1) == 1 ? static_cast<Window>(named) : None;
}

}  // namespace

bool SysX11ShowWithin(SDL_Window* window, int timeoutMs) {
  Display* display = nullptr;
  Window x11Window = None;
  if (!X11Of(window, display, x11Window)) return true;
  XMapRaised(display, x11Window);
  XFlush(display);
  MapAwaited = x11Window;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool mapped = false;
  for (;;) {
    XEvent unused;
    XCheckIfEvent(display, &unused, SeeMap, reinterpret_cast<XPointer>(&mapped));
    // A request to end stops the wait too: the start-up ends at its next
    // step. It may come on another thread, so the wait looks in slices.
    if (mapped || SysQuitRequested()) break;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd readable{ConnectionNumber(display), POLLIN, 0};
    poll(&readable, 1, static_cast<int>(std::min<long long>(left, 50)));
  }
  if (mapped) return true;
  PutBack(display, x11Window, MapNotify);
  return SysQuitRequested();
}

bool SysX11WindowSize(SDL_Window* window, int& width, int& height) {
  Display* display = nullptr;
  Window x11Window = None;
  XWindowAttributes attributes;
  if (!X11Of(window, display, x11Window) || !XGetWindowAttributes(display, x11Window, &attributes)) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

bool SysX11FocusUnheld(SDL_Window* window) {
  Display* display = nullptr;
  Window x11Window = None;
  if (!X11Of(window, display, x11Window)) return false;
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  return focus == PointerRoot || focus == None;
}

bool SysX11WindowManagerRuns(SDL_Window* window) {
  Display* display = nullptr;
  Window x11Window = None;
  if (!X11Of(window, display, x11Window)) return false;
  const Atom check = AtomsOf(display).ManagerCheck;
  XSync(display, False);
  QueryFailed = false;
  const auto previous = XSetErrorHandler(NoteQueryError);
  XWindowAttributes attributes;
  const Window root = XGetWindowAttributes(display, x11Window, &attributes) ? attributes.root : DefaultRootWindow(display);
  const Window named = CheckWindowOf(display, root, check);
  const bool runs = named != None && CheckWindowOf(display, named, check) == named;
  XSync(display, False);
  XSetErrorHandler(previous);
  return runs && !QueryFailed;
}

bool SysX11WindowState(SDL_Window* window, bool& fullscreen, bool& maximised) {
  fullscreen = maximised = false;
  Display* display = nullptr;
  Window x11Window = None;
  if (!X11Of(window, display, x11Window)) return false;
  const Atoms& atoms = AtomsOf(display);
  unsigned long held[64];
  // No state at all is none of them.
  const int count = ReadLongs(display, x11Window, atoms.State, XA_ATOM, held, 64);
  for (int i = 0; i < count; ++i) {
    fullscreen |= held[i] == atoms.Fullscreen;
    maximised |= held[i] == atoms.MaximisedAcross || held[i] == atoms.MaximisedDown;
  }
  return true;
}

bool SysX11EndFullscreen(SDL_Window* window) {
  Display* display = nullptr;
  Window x11Window = None;
  if (!X11Of(window, display, x11Window)) return false;
  const Atoms& atoms = AtomsOf(display);
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = x11Window;
  event.xclient.message_type = atoms.State;
  event.xclient.format = 32;
  event.xclient.data.l[0] = 0;  // remove
  event.xclient.data.l[1] = static_cast<long>(atoms.Fullscreen);
  event.xclient.data.l[3] = 1;  // from an application
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
  return true;
}

bool SysX11FreeSize(SDL_Window* window) {
  Display* display = nullptr;
  Window x11Window = None;
  if (!X11Of(window, display, x11Window)) return false;
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return false;
  long supplied = 0;
  XGetWMNormalHints(display, x11Window, hints, &supplied);
  hints->flags &= ~(PMinSize | PMaxSize);
  XSetWMNormalHints(display, x11Window, hints);
  XFree(hints);
  XFlush(display);
  return true;
}

SysX11Event SysX11NoticeOf(const SDL_SysWMmsg* message, SDL_Window* window) {
  SysX11Event seen;
  Display* display = nullptr;
  Window x11Window = None;
  if (!message || message->subsystem != SDL_SYSWM_X11 || !X11Of(window, display, x11Window)) return seen;
  const XEvent& event = message->msg.x11.event;
  seen.Serial = event.xany.serial;
  seen.Sent = event.xany.send_event != False;
  if (event.type == ConfigureNotify && event.xconfigure.window == x11Window) {
    seen.Notice = SysX11Notice::Configured;
    seen.Ours = event.xconfigure.above == x11Window;
    seen.Width = event.xconfigure.width;
    seen.Height = event.xconfigure.height;
  } else if (event.type == PropertyNotify && event.xproperty.window == x11Window) {
    const Atoms& atoms = AtomsOf(display);
    if (event.xproperty.atom == atoms.State) seen.Notice = SysX11Notice::StateChanged;
    if (event.xproperty.atom == atoms.FrameExtents) seen.Notice = SysX11Notice::FrameChanged;
  }
  return seen;
}

unsigned long SysX11NextRequest(SDL_Window* window) {
  Display* display = nullptr;
  Window x11Window = None;
  return X11Of(window, display, x11Window) ? NextRequest(display) : 0;
}

bool SysX11TellSize(SDL_Window* window, int believedWidth, int believedHeight, int width, int height) {
  Display* display = nullptr;
  Window x11Window = None;
  XWindowAttributes attributes;
  if (!X11Of(window, display, x11Window) || !XGetWindowAttributes(display, x11Window, &attributes)) return false;
  int x = 0, y = 0;
  Window child = None;
  XTranslateCoordinates(display, x11Window, attributes.root, 0, 0, &x, &y, &child);
  // Put back at the head of SDL's own queue, nothing sent to the server.
  // Sent events give the place from the root.
  XEvent events[2] = {};
  for (int i = 0; i < 2; ++i) {
    XConfigureEvent& configure = events[i].xconfigure;
    configure.type = ConfigureNotify;
    configure.serial = LastKnownRequestProcessed(display);
    configure.send_event = True;
    configure.display = display;
    configure.event = configure.window = x11Window;
    // No window is above itself: the mark that tells the game's own
    // events from the server's and the manager's (SDL reads no sibling).
    configure.above = x11Window;
    configure.x = x;
    configure.y = y;
    configure.width = i == 0 ? believedWidth : width;
    configure.height = i == 0 ? believedHeight : height;
  }
  XPutBackEvent(display, &events[1]);
  XPutBackEvent(display, &events[0]);
  return true;
}

#else

bool SysX11ShowWithin(SDL_Window*, int) { return true; }
bool SysX11WindowSize(SDL_Window*, int&, int&) { return false; }
bool SysX11WindowManagerRuns(SDL_Window*) { return false; }
bool SysX11FocusUnheld(SDL_Window*) { return false; }
bool SysX11EndFullscreen(SDL_Window*) { return false; }
bool SysX11FreeSize(SDL_Window*) { return false; }
bool SysX11WindowState(SDL_Window*, bool& fullscreen, bool& maximised) {
  fullscreen = maximised = false;
  return false;
}
SysX11Event SysX11NoticeOf(const SDL_SysWMmsg*, SDL_Window*) { return SysX11Event{}; }
unsigned long SysX11NextRequest(SDL_Window*) { return 0; }
bool SysX11TellSize(SDL_Window*, int, int, int, int) { return false; }

#endif
