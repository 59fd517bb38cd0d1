// The debug lines and the problems, written to standard error.
#include "system/SysLog.h"

#include <cstdio>

namespace {

// Debug lines stand in for a debugger's output, which players never see.
bool DebugOutputShown = false;

}  // namespace

void SysShowDebugOutput(bool shown) { DebugOutputShown = shown; }

bool SysDebugOutputShown() { return DebugOutputShown; }

void SysDebugOutput(const char* text) {
  if (DebugOutputShown) SysReportProblem(text);
}

void SysReportProblem(const char* text) {
  std::fputs(text, stderr);
  std::fflush(stderr);
}
