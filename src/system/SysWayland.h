#pragma once
// What the game asks of a Wayland display itself, where SDL does not say.
struct SDL_Window;

// The descriptor of the socket to the window's Wayland display, read
// without the display's lock; -1 where the window is not a Wayland one.
// SDL, and libdecor under it, may spin for ever on a connection whose
// compositor went away: the game watches its hang-up itself (SysQuit.h).
int SysWaylandSocket(SDL_Window* window);
