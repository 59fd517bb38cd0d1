#pragma once
// The X server behind SDL's window, asked for what SDL does not say: here
// whether a window is an X11 one and how X serials compare; the window
// manager in SysX11Manager.h, the displays in SysX11Screens.h, errors and
// the window's end in SysX11Errors.h. Every function answers false (or
// nothing) where the window is not an X11 one (Wayland, the dummy driver)
// or the build has no X11.
struct SDL_Window;

// Whether the window is an X11 one.
bool SysX11Is(SDL_Window* window);

// Whether the X serial `serial` is that of `request` or later.
bool SysX11SerialReached(unsigned long serial, unsigned long request);
