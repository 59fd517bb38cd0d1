#pragma once
// X errors that must not end the game, and the window's end heard from the
// X server: a window destroyed from outside. Nothing where the build has no
// X11.
struct SDL_Window;

// From now on an X error nobody waits for is counted, named only among the
// debug lines, and play goes on; Xlib's own handler would end the game.
// SDL3 asks about windows that may be gone by then (a parent, at a
// configure event as the game closes). A display that is lost ends the
// game (status 1) with a line that says so. Before SDL starts (SDL puts
// back the handler it found as it ends) and again once its X11 video
// driver started (it puts its own in place).
void SysX11KeepPlayingAfterErrors();
// How many X errors came since then; they are counted no more.
int SysX11StopCountingErrors();

// The window's end, heard on a connection of its own (DestroyNotify), or
// seen in an X error that names the window: a window destroyed from
// outside. Errors that name it are not named once it is gone.
void SysX11WatchWindowEnd(SDL_Window* window);
bool SysX11WindowGone();
// Before SDL destroys a window that is gone: SDL would ask the server
// whether it is mapped (and read an answer that never came) and then wait
// without a bound for it to be unmapped, so it is told it was.
void SysX11LetGoneWindowGo(SDL_Window* window);
void SysX11StopWatchingWindowEnd();
