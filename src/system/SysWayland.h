#pragma once
// What the game asks of a Wayland display itself, where SDL does not say,
// and how SDL is to draw windows there.
struct SDL_Window;

// The descriptor of the socket to the window's Wayland display, read
// without the display's lock; -1 where the window is not a Wayland one.
// SDL, and libdecor under it, may spin for ever on a connection whose
// compositor went away: the game watches its hang-up itself (SysQuit.h).
int SysWaylandSocket(SDL_Window* window);

// SDL draws its Wayland windows without libdecor unless the player asks for
// it (SDL_VIDEO_WAYLAND_ALLOW_LIBDECOR=1 in the environment): libdecor 0.1
// waits for ever, now and then, for a configure it has already handled when
// another thread of SDL's reads the display too (a start that shows
// nothing), and spins on a connection whose compositor went away. Only
// compositors that leave window frames to the program are concerned (GNOME,
// weston): the window has no frame of the program's own there. Before SDL's
// video starts.
void SysWaylandWithoutLibdecor();
