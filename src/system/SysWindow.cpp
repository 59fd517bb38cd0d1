// The main window's real size, its display, the room it gives and the game's own full screen.
#include "system/SysWindow.h"

#include <SDL.h>

#include <algorithm>

#include "system/SysVideoFacts.h"
#include "system/SysX11Manager.h"
#include "system/SysX11Screens.h"

namespace {

SDL_Window* Window() { return static_cast<SDL_Window*>(SysMainWindowHandle()); }

// The displays as last read, the primary one first.
SysX11Displays Displays;
bool FromServer = false;  // read from the X server, not SDL
bool ScreenNoticed = false;

// Tries the X server first; otherwise rebuilds the list from SDL, capped at SysX11MaxDisplays,
// skipping any display whose bounds SDL fails to give, so Count can end up below SDL's count.
void ReadDisplays() {
  SDL_Window* window = Window();
  FromServer = window && SysX11ReadDisplays(window, Displays);
  if (FromServer) return;
  Displays = SysX11Displays{};
  const int count = std::min(SDL_GetNumVideoDisplays(), SysX11MaxDisplays);
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0) Displays.Bounds[Displays.Count++] = SysRect{bounds.x, bounds.y, bounds.w, bounds.h};
  }
}

// Overlap of two rects, or an empty one when they only touch or are apart: {0,0,100,100} with
// {50,20,100,100} gives right 100, bottom 100, so {50,20,50,80}.
SysRect Intersection(const SysRect& a, const SysRect& b) {
  const int left = std::max(a.X, b.X), top = std::max(a.Y, b.Y);
  const int right = std::min(a.X + a.W, b.X + b.W), bottom = std::min(a.Y + a.H, b.Y + b.H);
  return right > left && bottom > top ? SysRect{left, top, right - left, bottom - top} : SysRect{};
}

// The window's client as the system has it, from the root.
SysRect ClientRect(SDL_Window* window) {
  // Position comes from SDL but size from SysWindowRealSize, so the X server's size is used where
  // there is one.
  SysRect client;
  SDL_GetWindowPosition(window, &client.X, &client.Y);
  SysWindowRealSize(client.W, client.H);
  return client;
}

int DisplayIndexOf(SDL_Window* window) {
  // Any negative result (no display found, or SDL's error) is clamped to display 0, the first one
  // read.
  if (FromServer) return std::max(0, SysDisplayOf(ClientRect(window), Displays.Bounds, Displays.Count));
  return std::max(0, SDL_GetWindowDisplayIndex(window));
}

}  // namespace

// Zeroed first so a missing window reports 0 x 0; SDL's size is used only when the X11 read fails.
void SysWindowRealSize(int& width, int& height) {
  width = height = 0;
  SDL_Window* window = Window();
  if (window && !SysX11WindowSize(window, width, height)) SDL_GetWindowSize(window, &width, &height);
}

void SysGetWindowOutputSize(int& width, int& height) {
  width = height = 0;
  if (SDL_Window* window = Window()) SDL_GetWindowSizeInPixels(window, &width, &height);
}

void SysGetWindowClientSize(int& width, int& height) {
  width = height = 0;
  if (SDL_Window* window = Window()) SDL_GetWindowSize(window, &width, &height);
}

// Without a window x and y are left as given.
void SysMapWindowPoint(int pictureWidth, int pictureHeight, int& x, int& y) {
  SDL_Window* window = Window();
  if (!window) return;
  // Mouse positions come in window points, the picture's place in pixels.
  int points = 0, pointsHigh = 0, pixels = 0, pixelsHigh = 0;
  SDL_GetWindowSize(window, &points, &pointsHigh);
  SysGetWindowOutputSize(pixels, pixelsHigh);
  // Scaled only when points and pixels differ, and never with a zero divisor; 64-bit products keep
  // x * pixels from overflowing. With 800 x 600 points and 1600 x 1200 pixels, x = 100 becomes
  // 200.
  if (points > 0 && pointsHigh > 0 && (points != pixels || pointsHigh != pixelsHigh)) {
    x = static_cast<int>(static_cast<long long>(x) * pixels / points);
    y = static_cast<int>(static_cast<long long>(y) * pixelsHigh / pointsHigh);
  }
  SysMapPointThroughRect(SysPlacePicture(pixels, pixelsHigh).Rect, pictureWidth, pictureHeight, x, y);
}

bool SysWindowDisplay(SysDisplay& display) {
  SDL_Window* window = Window();
  if (!window) return false;
  // Read lazily: after SysStopWatchingScreens, or if nothing could be read, Count is 0 and every
  // call tries again.
  if (Displays.Count == 0) ReadDisplays();
  if (FromServer) {
    display.Bounds = Displays.Bounds[DisplayIndexOf(window)];
    // An empty work-area intersection, or no work area, falls back to the whole bounds.
    const SysRect usable = Displays.HasWorkArea ? Intersection(display.Bounds, Displays.WorkArea) : SysRect{};
    display.Usable = usable.W > 0 ? usable : display.Bounds;
    return true;
  }
  const int index = DisplayIndexOf(window);
  SDL_Rect bounds, usable;
  if (SDL_GetDisplayBounds(index, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return false;
  // Only the bounds can make this fail; a failed or empty usable area is replaced by the bounds.
  if (SDL_GetDisplayUsableBounds(index, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = bounds;
  display = SysDisplay{{bounds.x, bounds.y, bounds.w, bounds.h}, {usable.x, usable.y, usable.w, usable.h}};
  return true;
}

SysBorders SysWindowBorders(bool pump) {
  SDL_Window* window = Window();
  if (!window) return SysBorders{};
  if (pump) SDL_PumpEvents();
  int top = 0, left = 0, bottom = 0, right = 0;
  // SDL gives top, left, bottom, right; SysBorders takes left, top, right, bottom. Failure means
  // no frame, and negative sizes are clamped to 0.
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return SysBorders{};
  return SysBorders{std::max(0, left), std::max(0, top), std::max(0, right), std::max(0, bottom)};
}

int SysMaxFullscreenScale() {
  SysDisplay display;
  if (SysWindowDisplay(display)) return SysLargestScaleIn(display.Bounds.W, display.Bounds.H);
  SDL_DisplayMode mode;
  // Without the window's display the desktop mode of display 0 is used, and 1 if even that fails.
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 1;
  return SysLargestScaleIn(mode.w, mode.h);
}

void SysRequestWindowSize(int width, int height) {
  if (SDL_Window* window = Window()) SDL_SetWindowSize(window, width, height);
}

void SysPlaceWindow(int width, int height, const SysBorders& borders) {
  SDL_Window* window = Window();
  if (!window) return;
  SysDisplay display;
  if (!SysWindowDisplay(display)) {
    // An unknown display leaves only SDL's own centring.
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return;
  }
  const SysPoint at = SysPlaceClient(display.Usable, borders, width, height);
  SDL_SetWindowPosition(window, at.X, at.Y);
}

bool SysWindowFitsWhereItIs(int width, int height) {
  SDL_Window* window = Window();
  SysDisplay display;
  if (!window || !SysWindowDisplay(display)) return false;
  const SysBorders borders = SysWindowBorders(true);
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  // The frame is the client grown by the borders: a 640 x 360 client at (100, 80) with borders 5,
  // 30, 5, 5 gives {95, 50, 650, 395}, which fits a usable {0, 0, 1920, 1040}.
  const SysRect frame{x - borders.Left, y - borders.Top, width + borders.Left + borders.Right,
                      height + borders.Top + borders.Bottom};
  const SysRect& usable = display.Usable;
  return frame.X >= usable.X && frame.Y >= usable.Y && frame.X + frame.W <= usable.X + usable.W &&
         frame.Y + frame.H <= usable.Y + usable.H;
}

void SysFillDisplay(bool on) {
  SDL_Window* window = Window();
  if (!window) return;
  // Turning it off only restores the frame; position and size are left to the caller.
  if (!on) {
    SDL_SetWindowBordered(window, SDL_TRUE);
    return;
  }
  SysDisplay display;
  if (!SysWindowDisplay(display)) return;
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, display.Bounds.X, display.Bounds.Y);
  SDL_SetWindowSize(window, display.Bounds.W, display.Bounds.H);
}

void SysWatchScreens() {
  // Resets first, so starting again begins from cleared displays and flags.
  SysStopWatchingScreens();
  SysX11WatchScreens(Window());
  ReadDisplays();
}

void SysStopWatchingScreens() {
  SysX11StopWatchingScreens();
  // Emptied so the next SysWindowDisplay reads the displays anew.
  Displays = SysX11Displays{};
  FromServer = ScreenNoticed = false;
}

void SysNoteScreenChange() { ScreenNoticed = true; }

bool SysScreensChanged() {
  const bool changed = SysX11ScreensChanged() || ScreenNoticed;
  // Cleared whether or not anything changed; displays are read again only on a change.
  ScreenNoticed = false;
  if (changed) ReadDisplays();
  return changed;
}
