#pragma once
// The Xlib pieces the SysX11 sources share, and only they include, after
// SDL's headers: the X connection and window behind an SDL window, the
// atoms asked for once per connection, a property read, and an event put
// back on SDL's own queue.
#ifdef VORLUMEN_HAVE_X11
#include <X11/Xlib.h>

struct SDL_Window;

namespace x11 {

// False where the window is not an X11 one.
bool X11Of(SDL_Window* window, Display*& display, Window& x11Window);

// Atoms asked for once per connection, so that no connection asks the
// server again every frame. They are the server's: the names are the same
// on every one, the numbers not, and a connection opened once another
// closed may have its address and another server. So each connection's are
// forgotten as it closes.
struct Atoms {
  Display* Of = nullptr;
  Atom State = None, Fullscreen = None, MaximisedAcross = None, MaximisedDown = None, FrameExtents = None,
       WorkArea = None, CurrentDesktop = None, ManagerCheck = None;
};
Atoms AtomsOf(Display* display);

// Up to `most` 32-bit items of a property; how many were read.
int ReadLongs(Display* display, Window of, Atom property, Atom kind, unsigned long* out, int most);

// An event for `window`, put at the head of SDL's own queue as if the
// server had sent it.
void PutBack(Display* display, Window window, int type);

}  // namespace x11
#endif
