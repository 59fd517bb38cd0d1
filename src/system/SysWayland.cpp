// The Wayland display's own state, read through the library SDL loaded.
#include "system/SysWayland.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

bool SysWaylandConnectionLost(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_WAYLAND
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND || !info.info.wl.display)
    return false;
  // The game does not link libwayland-client: SDL has it loaded already.
  void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (!library) return false;
  using GetError = int (*)(wl_display*);
  const auto getError = reinterpret_cast<GetError>(dlsym(library, "wl_display_get_error"));
  const bool lost = getError && getError(info.info.wl.display) != 0;
  dlclose(library);
  return lost;
#else
  (void)window;
  return false;
#endif
}
