// The Wayland display's socket, read through the library SDL loaded.
#include "system/SysWayland.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

int SysWaylandSocket(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_WAYLAND
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND || !info.info.wl.display)
    return -1;
  // The game does not link libwayland-client: SDL has it loaded already.
  void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (!library) return -1;
  using GetFd = int (*)(wl_display*);
  const auto getFd = reinterpret_cast<GetFd>(dlsym(library, "wl_display_get_fd"));
  const int fd = getFd ? getFd(info.info.wl.display) : -1;
  dlclose(library);
  return fd;
#else
  (void)window;
  return -1;
#endif
}

void SysWaylandWithoutLibdecor() {
  // At SDL's normal priority: the variable, where set, goes before it.
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
}
