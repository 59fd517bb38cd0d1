// The X11 window behind an SDL window, and the Xlib pieces the SysX11
// sources share.
#include "system/SysX11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef VORLUMEN_HAVE_X11
#include <vector>

#include "system/SysX11Xlib.h"
// Last: it defines min and max.
#include <X11/Xlibint.h>

namespace x11 {

bool X11Of(SDL_Window* window, Display*& display, Window& x11Window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  x11Window = info.info.x11.window;
  return display != nullptr;
}

namespace {

std::vector<Atoms> KnownAtoms;

int ForgetAtoms(Display* display, XExtCodes*) {
  std::erase_if(KnownAtoms, [display](const Atoms& atoms) { return atoms.Of == display; });
  return 0;
}

}  // namespace

Atoms AtomsOf(Display* display) {
  for (const Atoms& atoms : KnownAtoms)
    if (atoms.Of == display) return atoms;
  Atoms atoms;
  atoms.Of = display;
  atoms.State = XInternAtom(display, "_NET_WM_STATE", False);
  atoms.Fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  atoms.MaximisedAcross = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  atoms.MaximisedDown = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  atoms.FrameExtents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  atoms.WorkArea = XInternAtom(display, "_NET_WORKAREA", False);
  atoms.CurrentDesktop = XInternAtom(display, "_NET_CURRENT_DESKTOP", False);
  atoms.ManagerCheck = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  // Xlib runs an extension's close hook as the connection closes: one of
  // the game's own, on this connection only, says when. Without it nothing
  // is kept, and the atoms are asked for again next time.
  if (XExtCodes* codes = XAddExtension(display)) {
    XESetCloseDisplay(display, codes->extension, ForgetAtoms);
    KnownAtoms.push_back(atoms);
  }
  return atoms;
}

int ReadLongs(Display* display, Window of, Atom property, Atom kind, unsigned long* out, int most) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  int read = 0;
  if (XGetWindowProperty(display, of, property, 0, most, False, kind, &type, &format, &count, &after, &data) == Success &&
      type == kind && format == 32 && data) {
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    for (; read < most && static_cast<unsigned long>(read) < count; ++read) out[read] = items[read];
  }
  if (data) XFree(data);
  return read;
}

void PutBack(Display* display, Window window, int type) {
  XEvent event = {};
  event.xany.type = type;
  event.xany.serial = LastKnownRequestProcessed(display);
  event.xany.send_event = True;
  event.xany.display = display;
  if (type == MapNotify) {
    event.xmap.event = event.xmap.window = window;
  } else {
    event.xunmap.event = event.xunmap.window = window;
  }
  XPutBackEvent(display, &event);
}

}  // namespace x11

bool SysX11Is(SDL_Window* window) {
  Display* display = nullptr;
  Window x11Window = None;
  return x11::X11Of(window, display, x11Window);
}

#else

bool SysX11Is(SDL_Window*) { return false; }

#endif

bool SysX11SerialReached(unsigned long serial, unsigned long request) {
  // Serials count up and wrap.
  return static_cast<long>(serial - request) >= 0;
}
