// X errors and atoms on real X servers (Xvfb).
#include <gtest/gtest.h>

#ifdef VORLUMEN_HAVE_X11
#include <SDL.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "Needs.h"
#include "app/DesktopSupport.h"
#include "system/SysLog.h"
#include "system/SysX11Errors.h"
#include "system/SysX11Manager.h"

// After the test's own headers: Xlib's macros (None, Window) would clash.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A request about a window that is gone, as SDL3 makes at times while the
// game closes: Xlib's own handler would end this process here. The error is
// counted, and named only among the debug lines (--verbose).
TEST(X11Errors, AnErrorNobodyWaitsForIsCountedNamedOnlyWhenAskedAndPlayGoesOn) {
  VORLUMEN_NEED(desktop::MissingOf({desktop::Xvfb}));
  desktop::XServer x;
  ASSERT_TRUE(x.Start(320, 180)) << "Xvfb did not start";
  Display* display = XOpenDisplay(x.Display.c_str());
  ASSERT_NE(display, nullptr);
  const auto before = XSetErrorHandler(nullptr);
  const auto lost = XSetIOErrorHandler(nullptr);
  for (const bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "--verbose" : "quiet");
    SysShowDebugOutput(verbose);
    SysX11KeepPlayingAfterErrors();
    testing::internal::CaptureStderr();
    int left = 0, top = 0;
    Window child = None;
    const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
    XDestroyWindow(display, gone);
    XTranslateCoordinates(display, gone, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    XSync(display, False);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(SysX11StopCountingErrors(), 1);
    EXPECT_EQ(said.find("X error: BadWindow") != std::string::npos, verbose) << said;
    EXPECT_EQ(said.find("play goes on") != std::string::npos, verbose) << said;
  }
  SysShowDebugOutput(false);
  XSetErrorHandler(before);
  XSetIOErrorHandler(lost);
  XCloseDisplay(display);
}

// Whether the game reads the full screen a window's state names, with SDL's
// X11 video started on `server` for the while; `connection` is where SDL's
// connection to it lay.
bool StateReadOnServer(const std::string& server, const void*& connection) {
  connection = nullptr;
  setenv("DISPLAY", server.c_str(), 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  bool fullscreen = false, maximised = false;
  SDL_Window* window = SDL_CreateWindow("atoms", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    Display* x = info.info.x11.display;
    connection = x;
    const Atom full = XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(x, info.info.x11.window, XInternAtom(x, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&full), 1);
    XSync(x, False);
    SysX11WindowState(window, fullscreen, maximised);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return fullscreen;
}

// Whether a connection gets the address of the one before is the
// allocator's choice: a round where none did shows nothing.
constexpr int NoAddressRecurred = 10;

// 0 when the state is read on two servers in turn, a connection to each
// made as the one before closed, one of them at the address of the one
// before; else the round that read nothing (9: no server), or
// NoAddressRecurred.
int ReadStateOnServersInTurn() {
  desktop::XServer first, second;
  if (!first.Start(320, 180) || !second.Start(320, 180)) return 9;
  // Names asked for on the second server before SDL's: every atom SDL asks
  // for there has another number than on the first.
  Display* shift = XOpenDisplay(second.Display.c_str());
  if (!shift) return 9;
  for (int i = 0; i < 16; ++i) XInternAtom(shift, ("VORLUMEN_TEST_" + std::to_string(i)).c_str(), False);
  XCloseDisplay(shift);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  const void* last = nullptr;
  bool recurred = false;
  for (int round = 1; round <= 6; ++round) {
    const void* connection = nullptr;
    if (!StateReadOnServer((round % 2 ? first : second).Display, connection)) return round;
    recurred = recurred || (connection && connection == last);
    last = connection;
  }
  return recurred ? 0 : NoAddressRecurred;
}

// Atoms are the server's, numbered as its clients first asked for them: a
// connection that follows a closed one (at the same address, as likely as
// not) may be to another server, whose numbers differ.
TEST(X11Atoms, AreAskedAgainOfEachConnection) {
  VORLUMEN_NEED(desktop::MissingOf({desktop::Xvfb}));
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  int code = -1;
  EXPECT_EXIT(std::_Exit(ReadStateOnServersInTurn()),
              [&code](int status) {
                code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return code == 0 || code == NoAddressRecurred;
              },
              "")
      << "the round that read nothing: " << code;
  if (code == NoAddressRecurred)
    GTEST_SKIP() << "no connection got the address of the one before (the allocator's choice; the address "
                    "sanitizer holds freed memory back), so nothing showed the atoms asked again";
}

}  // namespace
#endif
