#pragma once
// SDL's video started and ended, the one main window, the clocks, the
// message box and the player's language. Nothing outside src/system/
// includes an SDL header; the game speaks millisecond ticks here, as it
// always has.
#include <cstdint>

// Video start-up: SDL's video subsystem and events. False when no video
// driver can start (the graphics-failure path).
bool SysInitVideo();
void SysShutdown();

// The one main window, titled "Vorlumen". False when it cannot be made.
bool SysCreateMainWindow(int clientWidth, int clientHeight);
void SysDestroyMainWindow();
bool SysHasMainWindow();
// Whether keys and pads are the window's: it has the focus, or no window
// holds the focus (X without a window manager).
bool SysMainWindowHasFocus();
// The window's icon from width x height ARGB pixels; false without a window.
bool SysSetWindowIcon(const std::uint32_t* argb, int width, int height);

// The main loop has ended: X errors that came during play, named only
// under --verbose, are counted on standard error otherwise.
void SysPlayEnded();

// Millisecond clock for pacing; starts near 0.
std::uint32_t SysTicks();
// Wall clock in milliseconds, truncated; seeds the random generator.
std::uint32_t SysWallClockMs();

// A message box where there is a display, and always the text on stderr.
void SysMessageBox(const char* utf8Text);

// 0x411 when the locale says Japanese, else 0x409.
std::uint16_t SysUserDefaultLangId();
