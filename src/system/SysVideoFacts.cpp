// The main window's handle, the video driver and SDL's version, as asked.
#include "system/SysVideoFacts.h"

#include <SDL.h>

#include <cstring>

namespace {

void* MainWindow = nullptr;

}  // namespace

void* SysMainWindowHandle() { return MainWindow; }

void SysSetMainWindowHandle(void* window) { MainWindow = window; }

bool SysVideoIsDummy() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "dummy") == 0;
}

bool SysSdlBefore228() {
  // As loaded, which may be another than the one built against.
  SDL_version running;
  SDL_GetVersion(&running);
  return SDL_VERSIONNUM(running.major, running.minor, running.patch) < SDL_VERSIONNUM(2, 28, 0);
}
