#pragma once
// What the rest of the system layer asks of the video as it runs: the main
// window, the driver and the SDL loaded. Set by the video start-up
// (SysPlatform.h), read everywhere else without reaching back into it.

// Opaque SDL_Window* of the one main window; null while there is none.
void* SysMainWindowHandle();
// Told by the code that makes and destroys the main window.
void SysSetMainWindowHandle(void* window);
// Whether SDL's video runs on its dummy driver (the tests, headless runs).
bool SysVideoIsDummy();
// Whether the SDL loaded is SDL 2 before 2.28, which reads the displays
// only at start-up, takes a window to be the size it asked for, says
// nothing of what an X11 manager did, and may crash starting on Wayland.
bool SysSdlBefore228();
