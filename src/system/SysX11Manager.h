#pragma once
// What the window-following code asks of the X server itself: whether a
// window manager runs, the window's real size and state, and a patch for
// SDL before 2.28, which took a window to be the size it asked for
// whatever the manager answered. Every function answers false (or nothing)
// where the window is not an X11 one or the build has no X11.
struct SDL_Window;
struct SDL_SysWMmsg;

// Shows the window and waits up to timeoutMs for it to be mapped; false
// when the window manager has not mapped it by then. SDL waits for that map
// without a bound, for ever where a manager still starting loses the
// request: it is told the window is mapped, so that its own show returns at
// once, and the real map follows whenever the manager makes it. True where
// the window is not an X11 one, and when a request to end cut the wait.
bool SysX11ShowWithin(SDL_Window* window, int timeoutMs);

// The window's size as the X server has it.
bool SysX11WindowSize(SDL_Window* window, int& width, int& height);

// Whether a window manager runs on the window's screen: the root window
// names a check window that exists and names itself.
bool SysX11WindowManagerRuns(SDL_Window* window);

// Whether no window holds the X server's input focus (PointerRoot or
// None), as without a window manager: nothing gives focus, and no other
// window is in front.
bool SysX11FocusUnheld(SDL_Window* window);

// What the window manager says of the window (_NET_WM_STATE).
bool SysX11WindowState(SDL_Window* window, bool& fullscreen, bool& maximised);

// Asks the window manager to end the window's full screen (_NET_WM_STATE):
// SDL3 leaves alone a full screen the manager made itself.
bool SysX11EndFullscreen(SDL_Window* window);

// Lets the window manager give the window any size (no fixed size in its
// WM_NORMAL_HINTS), as SDL does when it asks for full screen itself: a
// manager may keep a fixed-size window out of its own full screen.
bool SysX11FreeSize(SDL_Window* window);

// What one of SDL's window-system messages (SDL_SYSWMEVENT) tells of
// `window`: its geometry configured (with the size it now has), its
// window-manager state or its frame changed. `serial` is the X request the
// server had reached when the event came; `sent` marks an event a client
// sent (a window manager's answer to a request it did not carry out);
// `ours` one the game put back on SDL's queue itself (SysX11TellSize).
enum class SysX11Notice { Nothing, Configured, StateChanged, FrameChanged };
struct SysX11Event {
  SysX11Notice Notice = SysX11Notice::Nothing;
  unsigned long Serial = 0;
  bool Sent = false;
  bool Ours = false;
  int Width = 0, Height = 0;
};
SysX11Event SysX11NoticeOf(const SDL_SysWMmsg* message, SDL_Window* window);
// The serial the next X request made for `window` will have; 0 where none.
unsigned long SysX11NextRequest(SDL_Window* window);

// Tells SDL (before 2.28) that the window is width x height, as the X
// server has it, without asking anyone for that size: SDL learnt a size
// only from a configure event whose size differed from the last it saw,
// and a manager that holds the size answers a request with the same size
// again. `believed` is the size SDL takes the window to be: the first of
// the two events put back carries it, which SDL takes as no change, so the
// second, the real size, is the only one SDL acts on.
bool SysX11TellSize(SDL_Window* window, int believedWidth, int believedHeight, int width, int height);
