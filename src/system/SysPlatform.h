#pragma once
// The thin layer between the game and SDL2. Nothing outside src/system/
// includes an SDL header; the game speaks Windows virtual-key codes and
// millisecond ticks here, as it always has.
#include <cstdint>
#include <string>

#include "system/SysFolders.h"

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

// The folder that holds the player's files ("save", "keyconfig", the
// rankings): the program's own folder unless set. Set to "" it names no
// folder and no file is read or written.
void SysSetGameFolder(const std::string& folder);
const std::string& SysGameFolder();
// The file `name` in the game folder; "" when there is none.
std::string SysGameFilePath(const char* name);
// False when the folders chosen at start-up can take no file: the game
// then reads what it finds and writes nothing (said once at start-up).
bool SysGameFilesKept();

// Chooses the folders once at start-up (SysFolders.h) from --game-dir
// (empty: not given), the program's own folder and the environment, and
// makes them the game folder and the module to read.
GameFolders SysChooseGameFolders(const std::string& gameDir);
// The Resource.dll to read: the chosen one, else the game folder's.
std::string SysResourceModulePath();
