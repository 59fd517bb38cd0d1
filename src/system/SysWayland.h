#pragma once
// What the game asks of a Wayland display itself, where SDL does not say:
// whether its connection is gone. False where the window is not a Wayland
// one.
struct SDL_Window;

// SDL ends a session whose compositor went away with a quit event, as if
// the window were closed: this tells the two apart.
bool SysWaylandConnectionLost(SDL_Window* window);
