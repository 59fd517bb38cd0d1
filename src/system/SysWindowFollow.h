#pragma once
// Following the window as the system has it: the game's requests (a size,
// full screen) judged by what became of them, and what a window manager or
// compositor did by itself (maximised, tiled, its own full screen). What is
// seen feeds the window's one state (SysWindowState.h); SDL's window events
// and flags say it where SDL reports them (2.28 and later, SDL3, Wayland),
// and on X11 the server is asked too.
#include <cstdint>

#include "system/SysWindow.h"
#include "system/SysWindowState.h"

// A window of width x height client pixels, placed inside the usable area
// of its display. A window the manager holds (maximised, full screen) is
// asked nothing: the size is kept for when it is let go, and the picture
// follows the size it has. Where the manager holds a size it was asked
// for (tiled), SDL is made to take the size the window kept. Kept where it
// is when asked, a window whose frame still lies wholly in the usable area
// at that size is not moved, and one that has that size already is not
// touched at all (not raised over the player's other windows).
enum class SysPlacing { Centred, KeptWhereItFits };
void SysSetWindowClientSize(int width, int height, SysPlacing placing = SysPlacing::Centred);

// Full screen on the display as it is, or windowed again. Where no window
// manager runs, the window itself covers the display, frameless; sized
// from outside then (a script, a tool), it is a window at that size.
void SysSetFullscreenDesktop(bool on);

// Whether the window is in full screen and frameless: the game's (asked
// for, granted, taken on, or covering the display itself) or the
// manager's own not taken on yet. The one answer for the whole game.
bool SysWindowFrameless();

// Where a window may go: the usable area of the window's display and what
// its decorations add across and down when windowed, whatever its state
// now (a full-screen window has none; the frame it had windowed is kept).
// False where that is not known.
bool SysGetWindowRoom(int& usableWidth, int& usableHeight, int& borderWidth, int& borderHeight);

// Once per drawn frame, before drawing: judges the game's open requests
// (one look each), follows what the manager or compositor did, places the
// window again when its frame turns out other than it was taken to be, and
// reads the displays again when they changed. Writes what it judged as
// debug lines.
struct SysFollowed {
  SysWindowChange Change = SysWindowChange::None;
  bool ScreensChanged = false;
  bool FrameChanged = false;  // the frame the window has windowed, learnt or changed since the last frame
};
SysFollowed SysFollowWindow();

// The events SDL has made since the game started, counted as it makes
// them: read as a key is handed over, it tells which of the window's
// changes came before the key.
std::uint32_t SysWindowEventsSeen();
// The change SysFollowWindow would tell, if it came before the
// `eventsSeen`th event: told now, so that a key pressed after it acts on
// the window as it then was. None otherwise.
SysWindowChange SysTakeWindowChangeBefore(std::uint32_t eventsSeen);

// For the main window's life.
void SysStartFollowingWindow();
void SysStopFollowingWindow();
