// The displays as the X server has them now, and the watch that hears
// them change.
#include "system/SysX11Screens.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef VORLUMEN_HAVE_X11
#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include "system/SysX11Xlib.h"

using x11::Atoms;
using x11::AtomsOf;
using x11::ReadLongs;
using x11::X11Of;

namespace {

// The screen watch's own connection.
Display* Watch = nullptr;
// The RandR event numbers on the screen watch's connection.
int RandrEvents = 0;

}  // namespace

// Reads the monitors on SDL's own connection, puts the primary one first, falls back to the root
// window's size where none is named, then adds the work area of the current desktop.
bool SysX11ReadDisplays(SDL_Window* window, SysX11Displays& displays) {
  displays = SysX11Displays{};
  Display* display = nullptr;
  Window x11Window = None;
  if (!X11Of(window, display, x11Window)) return false;
  const Window root = DefaultRootWindow(display);
  int events = 0, errors = 0, count = 0;
  // With True, RandR lists only the monitors that are active.
  XRRMonitorInfo* monitors = XRRQueryExtension(display, &events, &errors) ? XRRGetMonitors(display, root, True, &count)
                                                                           : nullptr;
  // Monitors past the sixteenth are dropped; a primary among them is then not put first.
  for (int i = 0; monitors && i < count && displays.Count < SysX11MaxDisplays; ++i) {
    const SysRect bounds{monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height};
    // A monitor with no width or no height is not a display.
    if (bounds.W <= 0 || bounds.H <= 0) continue;
    // A primary found later swaps with the first slot: for A then primary B, A goes to slot 1 and
    // B to slot 0, so {B, A}.
    if (monitors[i].primary && displays.Count > 0) {
      displays.Bounds[displays.Count++] = displays.Bounds[0];
      displays.Bounds[0] = bounds;
    } else {
      displays.Bounds[displays.Count++] = bounds;
    }
  }
  if (monitors) XRRFreeMonitors(monitors);
  if (displays.Count == 0) {
    // No monitors named: the screen is one display.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes)) return false;
    displays.Bounds[displays.Count++] = SysRect{0, 0, attributes.width, attributes.height};
  }
  const Atoms& atoms = AtomsOf(display);
  unsigned long desktop = 0, area[4 * 32];
  // The buffer holds four longs for each of 32 desktops, so a desktop that cannot be read, or one
  // past that, counts as the first.
  if (ReadLongs(display, root, atoms.CurrentDesktop, XA_CARDINAL, &desktop, 1) != 1 || desktop >= 32) desktop = 0;
  const int read = ReadLongs(display, root, atoms.WorkArea, XA_CARDINAL, area, 4 * 32);
  // The current desktop's rectangle starts at four times its number, where the property is that
  // long: desktop 2 with 12 longs read gives 8; with only 8 read, 0.
  const unsigned long at = read >= static_cast<int>(4 * (desktop + 1)) ? 4 * desktop : 0;
  if (read >= 4) {
    displays.HasWorkArea = true;
    // Place is signed, read through long; the size is not.
    displays.WorkArea = SysRect{static_cast<int>(static_cast<long>(area[at])), static_cast<int>(static_cast<long>(area[at + 1])),
                                static_cast<int>(area[at + 2]), static_cast<int>(area[at + 3])};
  }
  return true;
}

bool SysX11WatchScreens(SDL_Window* window) {
  // A second watch closes the first rather than leaving it open.
  SysX11StopWatchingScreens();
  Display* display = nullptr;
  Window x11Window = None;
  if (!X11Of(window, display, x11Window)) return false;
  int errors = 0;
  // A connection of its own, so SDL's queue loses nothing to these events.
  Watch = XOpenDisplay(DisplayString(display));
  if (!Watch) return false;
  const Window root = DefaultRootWindow(Watch);
  if (XRRQueryExtension(Watch, &RandrEvents, &errors))
    XRRSelectInput(Watch, root, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  else
    RandrEvents = -1;
  // The root's own size, and the work area a window manager sets on it.
  XSelectInput(Watch, root, StructureNotifyMask | PropertyChangeMask);
  XFlush(Watch);
  return true;
}

bool SysX11ScreensChanged() {
  if (!Watch) return false;
  const Atom workArea = AtomsOf(Watch).WorkArea;
  bool changed = false;
  // Takes every queued event without waiting, so a poll once a frame never blocks.
  while (XPending(Watch) > 0) {
    XEvent event;
    XNextEvent(Watch, &event);
    // The screen change and RRNotify numbers count up from the base; updating Xlib keeps its
    // screen sizes current.
    if (RandrEvents >= 0 && event.type >= RandrEvents && event.type <= RandrEvents + RRNotify) {
      XRRUpdateConfiguration(&event);
      changed = true;
    } else if (event.type == ConfigureNotify) {
      changed = true;
    } else if (event.type == PropertyNotify && event.xproperty.atom == workArea) {
      changed = true;
    }
  }
  return changed;
}

void SysX11StopWatchingScreens() {
  if (Watch) XCloseDisplay(Watch);
  Watch = nullptr;
}

#else

bool SysX11ReadDisplays(SDL_Window*, SysX11Displays& displays) {
  displays = SysX11Displays{};
  return false;
}
bool SysX11WatchScreens(SDL_Window*) { return false; }
bool SysX11ScreensChanged() { return false; }
void SysX11StopWatchingScreens() {}

#endif
