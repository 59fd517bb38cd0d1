#pragma once
// The game's lines on standard error: debug lines, which stand in for a
// debugger's output and show only under --verbose, and problems the player
// must read, which always show.

// A debugger line: on stderr only once shown (the player's --verbose).
void SysDebugOutput(const char* text);
void SysShowDebugOutput(bool shown);
bool SysDebugOutputShown();
// A line the player must read (a damaged file, a file not written): always
// on stderr.
void SysReportProblem(const char* text);
