#pragma once
// The displays as the X server has them now, and a watch that hears them
// change, for an SDL that reads them only at start-up. False (or nothing)
// where the window is not an X11 one or the build has no X11.
#include "system/SysPicture.h"

struct SDL_Window;

// The displays as the X server has them now (SDL before 2.28 reads them
// once, at start-up): each monitor's bounds, the primary one first, and
// the work area the window manager gives (_NET_WORKAREA; false where none).
constexpr int SysX11MaxDisplays = 16;
struct SysX11Displays {
  SysRect Bounds[SysX11MaxDisplays];
  int Count = 0;
  bool HasWorkArea = false;
  SysRect WorkArea;
};
bool SysX11ReadDisplays(SDL_Window* window, SysX11Displays& displays);

// The screen watch: a connection of its own that hears the X server's
// screen changes (RandR) and changes of the work area. Opened for the
// window's display; polled once a frame; true when something changed
// since the last poll.
bool SysX11WatchScreens(SDL_Window* window);
bool SysX11ScreensChanged();
void SysX11StopWatchingScreens();
