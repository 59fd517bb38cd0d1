// The window's state and its one transition function: the cases the
// window tests drive on real desktops, told as the events the follower
// sees, and a seeded random walk through every desktop the follower meets:
// no window manager, one that answers each request (held, refusing, acting
// by itself), one that writes nothing for some requests, one that answers
// late, and SDL following the window itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "system/SysWindowState.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

using Kind = SysWindowEventKind;
using Screen = SysScreen;

const char* NameOf(Screen screen) {
  switch (screen) {
    case Screen::Windowed: return "Windowed";
    case Screen::Asked: return "Asked";
    case Screen::Held: return "Held";
    case Screen::TakenOn: return "TakenOn";
    case Screen::Filling: return "Filling";
    case Screen::Offered: return "Offered";
    case Screen::AskedBack: return "AskedBack";
    case Screen::LateAnswer: return "LateAnswer";
  }
  return "?";
}

const char* NameOf(SysWindowSay say) {
  switch (say) {
    case SysWindowSay::Nothing: return "";
    case SysWindowSay::FullscreenAskedFor: return "asked for";
    case SysWindowSay::FullscreenNoManager: return "no manager";
    case SysWindowSay::FullscreenGranted: return "granted";
    case SysWindowSay::FullscreenNotGranted: return "not granted";
    case SysWindowSay::FullscreenLateAskedBack: return "late, asked back";
    case SysWindowSay::Windowed: return "windowed";
    case SysWindowSay::NoLongerMaximised: return "no longer maximised";
    case SysWindowSay::SizeHeldMaximised: return "held (maximised)";
    case SysWindowSay::SizeHeldAnswered: return "held, answered";
    case SysWindowSay::SizeHeldNoAnswer: return "held, no answer";
    case SysWindowSay::KeptWhereItIs: return "kept where it is";
    case SysWindowSay::SizedFromOutside: return "sized from outside";
    case SysWindowSay::HeldByManager: return "held by the manager";
    case SysWindowSay::ManagersLeftOver: return "left over";
  }
  return "?";
}

// The game around the follower: it follows every change it is told of as
// the renderer does (the manager's full screen taken on, a full screen
// ended made windowed, one sized from outside kept at its size), and keeps
// what was asked and said.
struct World {
  SysWindowState State;
  SysWindowFacts Facts{1000, true, true, true, false, false, 100};
  bool GameFullscreen = false;  // the game's own setting, as saved
  bool Covering = false;        // the window covers its display (the game filled it, nothing sized it since)
  std::string Said;             // the lines, "; " between
  int SdlFullscreenAsks = 0, EndsAsked = 0, SizesTaken = 0, SizesTold = 0, Placings = 0;
  int F5Sized = 0;       // F5s that asked for the window's size
  bool Holding = false;  // in SDL's pump: changes are told when the game next acts
  std::vector<SysWindowRequests> Sent;

  void Step(const SysWindowEvent& event) {
    const SysWindowStep step = SysStepWindow(State, event, Facts);
    State = step.State;
    const SysWindowRequests& r = step.Requests;
    Sent.push_back(r);
    for (const SysWindowSay say : r.Say)
      if (say != SysWindowSay::Nothing) Said += std::string(Said.empty() ? "" : "; ") + NameOf(say);
    SdlFullscreenAsks += r.SdlFullscreen;
    EndsAsked += r.EndManagersFullscreen;
    SizesTaken += r.TakeAskedSize;
    SizesTold += r.TellSize;
    Placings += r.PlaceAgain;
    if (r.Fill) Covering = true;
    if (r.SdlFullscreen) Facts.SdlFullscreen = !Facts.X11Follower ? Facts.SdlFullscreen : true;
    if (r.SdlWindowed && Facts.X11Follower) Facts.SdlFullscreen = false;
    ++Facts.NextSerial;
    if (!Holding) Tell();
  }

  // What the renderer does with a change at the frame's end.
  void Tell() {
    const SysWindowChange change = State.Untold;
    if (change == SysWindowChange::None) return;
    Step({Kind::ChangeTold});
    if (change == SysWindowChange::FullscreenSized) {
      GameFullscreen = false;
    } else if (change == SysWindowChange::FullscreenEntered) {
      GameFullscreen = true;
      Step({Kind::FullscreenAsked});
    } else if (GameFullscreen) {
      GameFullscreen = false;
      Step({Kind::WindowedAsked});
    }
  }

  void F4() {
    GameFullscreen = !GameFullscreen;
    Step({GameFullscreen ? Kind::FullscreenAsked : Kind::WindowedAsked});
  }

  // In the game's full screen F5 keeps the scale for the window to come;
  // windowed it asks for that window.
  void F5() {
    if (GameFullscreen) return;
    SysWindowEvent e(Kind::SizeAsked);
    e.Width = 1280, e.Height = 720, e.WasWidth = 960, e.WasHeight = 540;
    const std::size_t at = Sent.size();
    Step(e);
    F5Sized += Sent[at].SetSize;
  }
};

// The events of a row, with what is true when each comes.
struct Act {
  enum What { Event, F4, F5, Frames, Wait, SdlFlag, OutsideSize, ScreensChange, Covered };
  Act(What what, SysWindowEvent seen = {}, int count = 0, bool flag = false)
      : Do(what), Seen(seen), Count(count), Flag(flag) {}
  What Do;
  SysWindowEvent Seen;
  int Count;  // Frames: how many; Wait: ms
  bool Flag;  // Frames: whether the window matches the request; SdlFlag: the flag
};

Act F4() { return Act(Act::F4); }
Act F5() { return Act(Act::F5); }
// The window covers its display, or no longer (sized by the game, the manager).
Act Cover(bool covers) { return Act(Act::Covered, {}, 0, covers); }
Act Frames(int count, bool matches) { return Act(Act::Frames, {}, count, matches); }
Act Wait(int ms) { return Act(Act::Wait, {}, ms); }
Act Sdl(bool fullscreen) { return Act(Act::SdlFlag, {}, 0, fullscreen); }
Act Seen(SysWindowEvent event) { return Act(Act::Event, event); }
// The window sized from outside (a tool), as SDL reports it: covering its
// display no more.
Act OutsideSize(int w, int h) {
  SysWindowEvent e(Kind::Resized);
  e.Width = w, e.Height = h;
  e.Covers = false;
  return Act(Act::OutsideSize, e);
}
Act ScreensChange() { return Act(Act::ScreensChange, {Kind::ScreensChanged}); }
// The manager's state, read where it wrote it (Written) or on another notice.
Act Manager(bool fullscreen, bool maximised = false, bool written = true) {
  SysWindowEvent e(Kind::ManagerSaid);
  e.Fullscreen = fullscreen;
  e.Maximised = maximised;
  e.Written = written;
  e.Serial = ~0UL >> 1;  // written after anything the game sent
  return Seen(e);
}
Act SdlSays(bool fullscreen, bool maximised = false) {
  SysWindowEvent e(Kind::SdlSaid);
  e.Fullscreen = fullscreen;
  e.Maximised = maximised;
  return Seen(e);
}
Act AskSize(int w, int h, int wasW, int wasH) {
  SysWindowEvent e(Kind::SizeAsked);
  e.Width = w, e.Height = h, e.WasWidth = wasW, e.WasHeight = wasH;
  return Seen(e);
}
Act Placed(unsigned long serial) {
  SysWindowEvent e(Kind::Placed);
  e.Serial = serial;
  return Seen(e);
}
Act Configured(bool sent, unsigned long serial, int w, int h, bool ours = false) {
  SysWindowEvent e(Kind::Configured);
  e.Sent = sent, e.Serial = serial, e.Width = w, e.Height = h, e.Ours = ours;
  return Seen(e);
}
Act SizeLook(bool matches) {
  SysWindowEvent e(Kind::SizeLooked);
  e.Matches = matches;
  return Seen(e);
}
Act Borders(int top, bool pending = false) {
  SysWindowEvent e(Kind::BordersRead);
  e.Borders = SysBorders{1, top, 1, 1};
  e.StatePending = pending;
  return Seen(e);
}

void Play(World& w, const std::vector<Act>& acts) {
  for (const Act& act : acts) {
    switch (act.Do) {
      case Act::Event:
        w.Step(act.Seen);
        break;
      case Act::F4:
        w.F4();
        break;
      case Act::F5:
        w.F5();
        break;
      case Act::Covered:
        w.Covering = act.Flag;
        break;
      case Act::Frames:
        for (int i = 0; i < act.Count; ++i) {
          w.Facts.NowMs += 250;
          SysWindowEvent look(Kind::FullscreenLooked);
          look.Matches = act.Flag;
          look.Covers = w.Covering;
          w.Step(look);
        }
        break;
      case Act::Wait:
        w.Facts.NowMs += static_cast<std::uint32_t>(act.Count);
        break;
      case Act::SdlFlag:
        w.Facts.SdlFullscreen = act.Flag;
        break;
      case Act::OutsideSize:
      case Act::ScreensChange:
        w.Covering = false;
        w.Step(act.Seen);
        break;
    }
  }
}

enum Desk { OldSdlX11, NewSdlX11, NoManager, Compositor };

World WorldOn(Desk desk) {
  World w;
  w.Facts.X11 = desk != Compositor;
  w.Facts.X11Follower = desk == OldSdlX11;
  w.Facts.ManagerRuns = desk != NoManager;
  return w;
}

struct Row {
  const char* Name;
  Desk On;
  std::vector<Act> Acts;
  Screen Ends;
  bool GameFullscreen;
  const char* Said;
  int SdlFullscreenAsks;
  int EndsAsked;
  int F5Sized = -1;    // -1: not checked
  int SizesTold = -1;  // ... SDL told the size the window has
};

TEST(WindowRequestJudgement, WaitsForALateWindowManagerAndTakesItsAnswer) {
  using A = SysWindowAnswer;
  constexpr std::uint32_t Grace = WindowRequestGraceMs;
  constexpr int Looks = WindowRequestGraceLooks;
  const struct {
    const char* Name;
    SysWindowLook Look;
    SysWindowAnswer Expected;
  } cases[] = {
      // A window manager runs.
      {"wm, matching at once", {true, true, false, 0, 0}, A::Granted},
      {"wm, not yet, the request's own frame", {true, false, false, 0, 0}, A::Waiting},
      {"wm, not yet, frames later", {true, false, false, 5, 300}, A::Waiting},
      {"wm, not yet, many frames but little time", {true, false, false, 1000, Grace - 1}, A::Waiting},
      {"wm, not yet, long but few looks (the game stalled)", {true, false, false, Looks - 1, 10 * Grace}, A::Waiting},
      {"wm, matching late, within the grace", {true, true, false, 20, 300}, A::Granted},
      {"wm, matching at the end of the grace", {true, true, false, Looks, Grace}, A::Granted},
      {"wm, never matching", {true, false, false, Looks, Grace}, A::NotGranted},
      // The manager answered with the size it holds (tiled, maximised).
      {"wm, held, answered in the request's own frame", {true, false, true, 0, 0}, A::NotGranted},
      {"wm, held, answered later", {true, false, true, 3, 200}, A::NotGranted},
      {"wm, answered with the size asked for", {true, true, true, 0, 0}, A::Granted},
      // None runs.
      {"no wm, matching at once", {false, true, false, 0, 0}, A::Granted},
      {"no wm, never withdrawn in the request's own frame", {false, false, false, 0, 0}, A::Waiting},
      {"no wm, the next look", {false, false, false, 1, 16}, A::NotGranted},
      {"no wm, matching late", {false, true, false, 3, 50}, A::Granted},
  };
  for (const auto& c : cases) EXPECT_EQ(SysJudgeWindowRequest(c.Look), c.Expected) << c.Name;
}

// The configures a size request meets, in the order they come: the
// manager's answer keeping the size (a tile) is told from its configure
// for a move of the game's and from the size carried out, so that only a
// window truly held is left where it is.
TEST(SizeRequestAnswer, OnlyAManagerKeepingTheSizeHoldsItInTheConfiguresAlone) {
  struct Step {
    bool MoveMade;  // the game placed the window before this configure
    SysConfigureSeen Seen;
  };
  constexpr bool Sent = true, Server = false;
  const struct {
    const char* Name;
    int WasW, WasH, AskedW, AskedH;
    bool MoveOwed;  // the last F5's placement not yet answered
    std::vector<Step> Steps;
    bool Answered, Held, MoveOwedAfter;
  } cases[] = {
      {"openbox: its configure for the last move comes late, then the size carried out",
       960, 540, 1280, 720, true,
       {{false, {Sent, true, true, 960, 540}},
        {false, {Server, true, true, 1280, 720}},
        {false, {Sent, true, true, 1280, 720}},
        {true, {Sent, true, true, 1280, 720}}},
       true, false, false},
      {"openbox: the size carried out, then the window placed and the move answered",
       960, 540, 1280, 720, false,
       {{false, {Server, true, true, 1280, 720}},
        {false, {Sent, true, true, 1280, 720}},
        {false, {Sent, true, true, 1280, 720}},
        {true, {Sent, true, true, 1280, 720}}},
       true, false, false},
      {"openbox: the placement still owed an answer", 960, 540, 1280, 720, false,
       {{false, {Server, true, true, 1280, 720}}, {true, {Sent, true, false, 1280, 720}}}, true, false, true},
      {"i3: the tile kept", 956, 1060, 1280, 720, false,
       {{false, {Sent, true, true, 956, 1060}}, {false, {Sent, true, true, 956, 1060}}}, true, true, false},
      {"i3: a move answered with the tile, then the tile kept", 956, 1060, 1280, 720, true,
       {{false, {Sent, true, true, 956, 1060}}, {false, {Sent, true, true, 956, 1060}}}, true, true, false},
      {"i3: the tile as it was before the request", 956, 1060, 1280, 720, false,
       {{false, {Sent, false, true, 956, 1060}}}, false, false, false},
      {"no manager: the size carried out", 960, 540, 1280, 720, false,
       {{false, {Server, true, true, 1280, 720}}, {true, {Server, true, true, 1280, 720}}}, true, false, false},
      {"SDL's report of the size it found after its own wait", 960, 540, 1280, 720, false,
       {{false, {Server, true, false, 960, 540}}}, false, false, false},
      {"the manager's configure with the size asked, which the window had", 960, 540, 960, 540, false,
       {{false, {Sent, true, true, 960, 540}}}, false, false, false},
  };
  for (const auto& c : cases) {
    SysSizeAnswer answer;
    answer.MoveOwed = c.MoveOwed;
    for (const Step& step : c.Steps) {
      if (step.MoveMade) answer.MoveOwed = true;
      SysJudgeConfigure(answer, step.Seen, c.AskedW, c.AskedH, c.WasW, c.WasH);
    }
    EXPECT_EQ(answer.Answered, c.Answered) << c.Name;
    EXPECT_EQ(answer.Held, c.Held) << c.Name;
    EXPECT_EQ(answer.MoveOwed, c.MoveOwedAfter) << c.Name;
  }
}

// Full screen: the cases the window tests drive on real desktops, and the
// orders of events that went wrong before.
TEST(WindowState, FullScreenFollowsTheGameAndTheManagerAsTheDesktopTestsDrive) {
  // The look in the request's own frame, and the grace's looks after it.
  const int Grace = WindowRequestGraceLooks + 1;
  const Row rows[] = {
      {"F4 granted at once", OldSdlX11, {F4(), Manager(true), Frames(1, true)}, Screen::Held, true,
       "asked for; granted", 1, 0},
      {"F4 granted late (300 ms)", OldSdlX11, {F4(), Frames(1, false), Manager(true), Frames(1, true)}, Screen::Held,
       true, "asked for; granted", 1, 0},
      {"F4 and back", OldSdlX11, {F4(), Manager(true), Frames(1, true), F4(), Manager(false)}, Screen::Windowed, false,
       "asked for; granted; windowed", 1, 0},
      {"F4 and back on SDL 2.28 and later asks the manager too", NewSdlX11,
       {F4(), Sdl(true), Manager(true), Frames(1, true), F4(), Manager(false)}, Screen::Windowed, false,
       "asked for; granted; windowed", 1, 1},
      {"the manager's own full screen is the game's", OldSdlX11, {Manager(true), Frames(1, false)}, Screen::TakenOn, true, "asked for", 0,
       0},
      {"the manager's own, ended by F4", OldSdlX11, {Manager(true), Frames(1, false), F4(), Manager(false)}, Screen::Windowed, false,
       "asked for; windowed", 0, 1},
      {"the manager's own, SDL holding it already", NewSdlX11, {Sdl(true), Manager(true), Frames(1, false)}, Screen::Held, true,
       "asked for", 1, 0},
      // SDL3 keeps its flag until the manager has ended the full screen.
      {"F4 again before the manager ended the last full screen", NewSdlX11,
       {F4(), Sdl(true), Manager(true), Frames(1, true), F4(), F4(), Sdl(false), Manager(false), Frames(1, false),
        Sdl(true), Manager(true), Frames(Grace, true)},
       Screen::Held, true, "asked for; granted; windowed; asked for; granted", 2, 1},
      {"the manager ends the game's full screen: one F4 asks again", OldSdlX11,
       {F4(), Manager(true), Frames(1, true), Manager(false), Frames(Grace, false), F4()}, Screen::Asked, true,
       "asked for; granted; windowed; asked for", 2, 0},
      {"the manager's own full screen of a maximised window", OldSdlX11,
       {Manager(false, true), Manager(true, true), Frames(1, false)}, Screen::TakenOn, true, "asked for", 0, 0},
      {"... ended back to maximised: no letting go", OldSdlX11,
       {Manager(false, true), Manager(true, true), Frames(1, false), Manager(false, true), Frames(1, false)},
       Screen::Windowed, false, "asked for; windowed", 0, 0},
      {"no manager: the window covers the display", NoManager, {F4()}, Screen::Filling, true, "asked for; no manager",
       0, 0},
      {"no manager: and back", NoManager, {F4(), F4()}, Screen::Windowed, false, "asked for; no manager; windowed", 0,
       0},
      // Whatever sized it meant that size: windowed there, F5 at once.
      {"no manager: sized from outside, windowed at that size", NoManager,
       {F4(), Frames(1, false), OutsideSize(800, 600), Frames(1, false)}, Screen::Windowed, false,
       "asked for; no manager; sized from outside", 0, 0},
      {"no manager: sized from outside, then F4 covers the display again", NoManager,
       {F4(), OutsideSize(800, 600), Frames(1, false), F4(), Frames(1, false)}, Screen::Filling, true,
       "asked for; no manager; sized from outside; asked for; no manager", 0, 0},
      {"no manager: the displays changed, covered again", NoManager, {F4(), ScreensChange(), Frames(1, false)},
       Screen::Filling, true, "asked for; no manager", 0, 0},
      {"never granted: windowed and asked back", OldSdlX11, {F4(), Frames(Grace, false)}, Screen::AskedBack, false,
       "asked for; not granted; windowed", 1, 1},
      // SDL before 2.28 takes the window to be as large as its display at
      // once: told the size it has, it draws for that while the manager
      // has not answered.
      {"F4 not answered yet: SDL before 2.28 is told the size the window has", OldSdlX11, {F4(), Frames(3, false)},
       Screen::Asked, true, "asked for", 1, 0, -1, 1},
      {"... SDL 2.28 and later takes it itself", NewSdlX11, {F4(), Frames(3, false)}, Screen::Asked, true, "asked for",
       1, 0, -1, 0},
      // A manager that ignores every request about its full screen: the
      // window the game sized is a window, whatever the manager still
      // says, and F5 sizes it; one the manager keeps covering the display
      // stays full screen, said so.
      {"the manager's own full screen, F4 ignored, the window sized by the game: windowed, F5 sizes it", OldSdlX11,
       {Manager(true), Cover(true), Frames(1, false), F4(), Cover(false), Frames(Grace, false), F5()},
       Screen::Windowed, false, "asked for; windowed; left over", 0, 1, 1},
      {"... and a full screen the manager makes after its word changed is its own again", OldSdlX11,
       {Manager(true), Cover(true), Frames(1, false), F4(), Cover(false), Frames(Grace, false), Manager(false),
        Manager(true), Cover(true), Frames(1, false), F5()},
       Screen::TakenOn, true, "asked for; windowed; left over; asked for", 0, 1, 0},
      {"the manager's own full screen, F4 ignored, the window kept covering: held, and said", NewSdlX11,
       {Sdl(true), Manager(true), Cover(true), Frames(1, false), F4(), Frames(Grace, false)}, Screen::Held, true,
       "asked for; windowed; held by the manager; asked for", 2, 1},
      // A manager that ignored the request may ignore its asking back too
      // and write nothing: the watch ends with the grace, and a full
      // screen the manager makes after is its own.
      {"the asking back ignored: its watch ends with the grace", OldSdlX11, {F4(), Frames(Grace, false), Frames(Grace, false)},
       Screen::Windowed, false, "asked for; not granted; windowed", 1, 1},
      {"the asking back ignored, then the manager's own full screen", OldSdlX11,
       {F4(), Frames(Grace, false), Frames(Grace, false), Manager(true), Frames(1, false)}, Screen::TakenOn, true,
       "asked for; not granted; windowed; asked for", 1, 1},
      {"the asking back ignored, then F4 is judged at once", OldSdlX11,
       {F4(), Frames(Grace, false), Frames(Grace, false), F4(), Manager(true), Frames(1, true)}, Screen::Held, true,
       "asked for; not granted; windowed; asked for; granted", 2, 1},
      {"the late answer's asking back ignored: past the grace the full screen is the manager's", OldSdlX11,
       {F4(), Frames(Grace, false), Manager(true), Frames(Grace, false)}, Screen::TakenOn, true,
       "asked for; not granted; windowed; late, asked back; asked for", 1, 2},
      {"never granted, the late answer asked back and ended", OldSdlX11,
       {F4(), Frames(Grace, false), Manager(true), Manager(false)}, Screen::Windowed, false,
       "asked for; not granted; windowed; late, asked back", 1, 2},
      {"never granted on a compositor: no asking back", Compositor, {F4(), Frames(Grace, false)}, Screen::Windowed,
       false, "asked for; not granted; windowed", 1, 0},
      {"the compositor's own full screen, and its end", Compositor,
       {Sdl(true), SdlSays(true), Frames(1, false), SdlSays(false), Frames(Grace, false)},
       Screen::Windowed, false, "asked for; windowed", 1, 0},
      {"a request the compositor never had", Compositor, {F4(), SdlSays(false), Frames(Grace, false)},
       Screen::Windowed, false, "asked for; not granted; windowed", 1, 0},
      // A manager that refuses answers the asking back with its state and
      // no full screen: one it makes later is its own, taken on.
      {"refused outright, then the manager's own full screen", OldSdlX11,
       {F4(), Frames(Grace, false), Manager(false), Manager(true), Frames(Grace, false)}, Screen::TakenOn, true,
       "asked for; not granted; windowed; asked for", 1, 1},
      // F4 while the late answer's second asking back waits at the manager:
      // the manager coming to it is not its end of the game's new full screen.
      {"F4 while the late answer is asked back", OldSdlX11,
       {F4(), Frames(Grace, false), Manager(true), F4(), Frames(1, true), Manager(false), Manager(true), Frames(Grace, true)},
       Screen::Held, true, "asked for; not granted; windowed; late, asked back; asked for; granted", 2, 2},
      // The state read on another notice (SDL's move, say) says nothing of
      // the manager having come to the asking back.
      {"a state read on another notice keeps the watch", NewSdlX11,
       {F4(), Frames(Grace, false), Manager(false, false, false), Manager(true)}, Screen::LateAnswer, false,
       "asked for; not granted; windowed; late, asked back", 1, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    World w = WorldOn(row.On);
    Play(w, row.Acts);
    EXPECT_EQ(NameOf(w.State.Screen), std::string(NameOf(row.Ends)));
    EXPECT_EQ(w.GameFullscreen, row.GameFullscreen);
    EXPECT_EQ(w.Said, row.Said);
    EXPECT_EQ(w.SdlFullscreenAsks, row.SdlFullscreenAsks);
    EXPECT_EQ(w.EndsAsked, row.EndsAsked);
    if (row.F5Sized >= 0) {
      EXPECT_EQ(w.F5Sized, row.F5Sized);
    }
    if (row.SizesTold >= 0) {
      EXPECT_EQ(w.SizesTold, row.SizesTold);
    }
  }
}

// One frame with no manager: SDL's pump hands the follower what came in
// its order (a size seen as it comes, and the keys, each marked with the
// events seen before it); then the game takes F4 and F5, each acting on
// the window as it was when pressed (the change that came before it told
// first), and looks at the window.
TEST(WindowState, TheEventsOfOneFrameAreJudgedInTheOrderTheyCame) {
  const struct {
    const char* Name;
    std::vector<Act> Pumped;  // OutsideSize, F4 or F5
    Screen Ends;
    bool GameFullscreen;
    int F5Sized;
    const char* Said;
  } rows[] = {
      {"a size, then F5: F5 sizes the window", {OutsideSize(800, 600), F5()}, Screen::Windowed, false, 1,
       "asked for; no manager; sized from outside"},
      {"F5, then a size: F5 keeps the scale for later", {F5(), OutsideSize(800, 600)}, Screen::Windowed, false, 0,
       "asked for; no manager; sized from outside"},
      {"a size, then F4: the display covered again", {OutsideSize(800, 600), F4()}, Screen::Filling, true, 0,
       "asked for; no manager; sized from outside; asked for; no manager"},
      {"a size alone", {OutsideSize(800, 600)}, Screen::Windowed, false, 0, "asked for; no manager; sized from outside"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    World w = WorldOn(NoManager);
    Play(w, {F4(), Frames(1, false)});
    std::vector<std::pair<Act::What, std::uint32_t>> keys;
    w.Holding = true;
    for (const Act& act : row.Pumped) {
      if (act.Do != Act::OutsideSize) keys.emplace_back(act.Do, w.Facts.EventsSeen);
      ++w.Facts.EventsSeen;
      if (act.Do == Act::OutsideSize) Play(w, {act});
    }
    w.Holding = false;
    for (const auto& [key, seen] : keys) {
      if (SysWindowChangeCameBefore(w.State, seen)) w.Tell();
      key == Act::F4 ? w.F4() : w.F5();
    }
    Play(w, {Frames(1, false)});
    EXPECT_EQ(NameOf(w.State.Screen), std::string(NameOf(row.Ends)));
    EXPECT_EQ(w.GameFullscreen, row.GameFullscreen);
    EXPECT_EQ(w.F5Sized, row.F5Sized);
    EXPECT_EQ(w.Said, row.Said);
  }
}

// A maximised window let go takes the game's size; while maximised, a
// size the game asks for is held, not sent.
TEST(WindowState, AMaximisedWindowHoldsTheSizeAndTakesTheGamesWhenLetGo) {
  World w = WorldOn(OldSdlX11);
  Play(w, {AskSize(960, 540, 320, 180), Manager(false, true), AskSize(1280, 720, 1920, 1060)});
  EXPECT_FALSE(w.Sent.back().SetSize);
  EXPECT_FALSE(w.State.Size.Open);
  Play(w, {Manager(false, false)});
  EXPECT_EQ(w.SizesTaken, 1);
  EXPECT_EQ(w.Said, "held (maximised); no longer maximised");
  // Let go into full screen is no letting go.
  World full = WorldOn(OldSdlX11);
  Play(full, {AskSize(960, 540, 320, 180), Manager(false, true), Manager(true, false)});
  EXPECT_EQ(full.SizesTaken, 0);
  // Nor is a full screen asked back and never answered, once its watch is over.
  const int grace = WindowRequestGraceLooks + 1;
  World askedBack = WorldOn(OldSdlX11);
  Play(askedBack, {AskSize(960, 540, 320, 180), F4(), Frames(grace, false), Frames(grace, false),
                   Manager(false, true, false), Manager(false, false, false)});
  EXPECT_EQ(askedBack.SizesTaken, 1);
}

// The configures a size request meets, in the order they come: the
// manager's answer keeping the size (a tile) is told from its configure
// for a move of the game's, from the size carried out, and from the
// configures the game puts back on SDL's queue itself.
TEST(WindowState, OnlyAManagerKeepingTheSizeHoldsIt) {
  constexpr bool Sent = true, Server = false;
  const struct {
    const char* Name;
    std::vector<Act> Acts;
    bool Answered, Held, MoveOwed;
  } rows[] = {
      {"openbox: the size carried out, the window placed and the move answered",
       {AskSize(1280, 720, 960, 540), Configured(Server, 200, 1280, 720), Placed(201), Configured(Sent, 202, 1280, 720)},
       true, false, false},
      {"openbox: the placement still owed an answer",
       {AskSize(1280, 720, 960, 540), Configured(Server, 200, 1280, 720), Placed(201), Configured(Sent, 200, 1280, 720)},
       true, false, true},
      {"i3: the tile kept", {AskSize(1280, 720, 956, 1060), Configured(Sent, 200, 956, 1060)}, true, true, false},
      {"i3: the tile as it was before the request", {AskSize(1280, 720, 956, 1060), Configured(Sent, 50, 956, 1060)},
       false, false, false},
      {"SDL's report of the size it found after its own wait",
       {AskSize(1280, 720, 960, 540), Seen([] {
          SysWindowEvent e(Kind::Resized);
          e.Width = 960, e.Height = 540;
          return e;
        }())},
       false, false, false},
      // Put back by the game (SDL told the size the window has): nothing
      // of the manager's, so the move stays owed and the manager's own
      // configure for it is no size kept.
      {"the game's own configures put back while a move is owed",
       {AskSize(1280, 720, 960, 540), Placed(201), Configured(Sent, 205, 1280, 720, true),
        Configured(Sent, 205, 960, 540, true), AskSize(1280, 720, 960, 540), Configured(Sent, 206, 960, 540)},
       false, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    World w = WorldOn(OldSdlX11);
    w.Facts.NextSerial = 150;
    Play(w, row.Acts);
    EXPECT_EQ(w.State.SizeAnswer.Answered, row.Answered);
    EXPECT_EQ(w.State.SizeAnswer.Held, row.Held);
    EXPECT_EQ(w.State.SizeAnswer.MoveOwed, row.MoveOwed);
  }
}

// A size request judged frame by frame: granted when the window takes it,
// held where the manager answered keeping another size (SDL before 2.28 is
// told the size then), and held after the grace where no answer came.
TEST(WindowState, ASizeRequestIsJudgedByItsAnswer) {
  // The look in the request's own frame, and the grace's looks after it.
  const int Grace = WindowRequestGraceLooks + 1;
  std::vector<Act> lateLooks;
  for (int i = 0; i < Grace; ++i) lateLooks.insert(lateLooks.end(), {Wait(250), SizeLook(false)});
  SysWindowEvent resized(Kind::Resized);
  resized.Width = 956, resized.Height = 1060;
  std::vector<Act> noAnswer{AskSize(1280, 720, 956, 1060), Seen(resized)};
  noAnswer.insert(noAnswer.end(), lateLooks.begin(), lateLooks.end());
  const struct {
    const char* Name;
    Desk On;
    std::vector<Act> Acts;
    const char* Said;
    int Told;
  } rows[] = {
      {"granted", OldSdlX11, {AskSize(1280, 720, 960, 540), Configured(false, 200, 1280, 720), SizeLook(true)}, "", 0},
      {"granted late", OldSdlX11, {AskSize(1280, 720, 960, 540), SizeLook(false), Wait(400), SizeLook(true)}, "", 0},
      {"a tile kept, SDL told", OldSdlX11,
       {AskSize(1280, 720, 956, 1060), Configured(true, 200, 956, 1060), SizeLook(false)}, "held, answered", 1},
      {"a tile on SDL 2.28 and later: no answer it can tell", NewSdlX11, noAnswer, "held, no answer", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    World w = WorldOn(row.On);
    w.Facts.NextSerial = 150;
    Play(w, row.Acts);
    EXPECT_EQ(w.Said, row.Said);
    EXPECT_EQ(w.SizesTold, row.Told);
    EXPECT_FALSE(w.State.Size.Open);
  }
}

// The frame the window has windowed is kept through full screen: read in
// full screen, or with a change of state not yet read, it is not taken.
TEST(WindowState, TheWindowedFrameIsKeptThroughFullScreen) {
  World w = WorldOn(OldSdlX11);
  Play(w, {Borders(20), F4(), Borders(0), Manager(true), Frames(1, true), Borders(0), F4(), Borders(0, true),
          Manager(false), Borders(24)});
  EXPECT_EQ(w.State.WindowedBorders.Top, 24);
  World late = WorldOn(OldSdlX11);
  Play(late, {Borders(20), Manager(true), Borders(0), F4(), Borders(0)});
  EXPECT_EQ(late.State.WindowedBorders.Top, 20);
}

// ---- The random walk.

// The desktops the follower meets.
enum class Desktop {
  NoManager,      // X11 and nobody to answer: the game covers the display itself, tools size the window
  Answers,        // an X11 manager as openbox is: each request answered in order, its state written each time
  WritesNothing,  // ... one that at times takes a request and neither carries it out nor writes a word
  AnswersLate,    // ... one that carries each request only a while after it came, at times past the grace
  SdlFollows,     // SDL follows the window itself (Wayland): its flags are the compositor's state
};

struct WalkCase {
  const char* Name;
  Desktop On;
  bool OldSdl;  // SDL before 2.28: its flag is as it asked, and the game reads the window's configures
};

// Millisecond clocks wrap.
bool Before(std::uint32_t now, std::uint32_t at) { return static_cast<std::int32_t>(now - at) < 0; }

// A window manager (or compositor): it answers requests in the order they
// came, writes the window's state for every state request it carries out
// (even one that changes nothing), may be held (stopped) for a while, may
// refuse full screen, and has a key of its own for it.
struct SimulatedDesk {
  enum Sent { Add, Remove };
  struct Request {
    Sent What;
    std::uint32_t AtMs;   // when it was sent
    bool Press;           // sent for a press of the player's
    std::uint32_t DueMs;  // not carried out before
  };
  std::deque<Request> Queue;
  bool Fullscreen = false;  // the manager's state of the window
  bool Held = false;
  bool Refuses = false;
  std::deque<SysWindowEvent> Notices;  // written states on their way to the game

  void Write(unsigned long serial) {
    SysWindowEvent e(Kind::ManagerSaid);
    e.Fullscreen = Fullscreen;
    e.Written = true;
    e.Serial = serial;
    Notices.push_back(e);
  }
  enum Took { Nothing, Carried, Ignored };
  Took TakeOne(unsigned long serial, std::uint32_t now, bool ignore) {
    if (Held || Queue.empty() || Before(now, Queue.front().DueMs)) return Nothing;
    const Sent request = Queue.front().What;
    Queue.pop_front();
    if (ignore) return Ignored;
    if (request == Add && !Refuses) Fullscreen = true;
    if (request == Remove) Fullscreen = false;
    Write(serial);
    return Carried;
  }
  bool Settled() const { return !Held && Queue.empty() && Notices.empty(); }
};

// With no manager: the window and its display as the X server has them,
// the display as the follower last read it, and the game's window scale.
struct SimulatedServer {
  int Width = 960, Height = 540;
  int DisplayWidth = 1920, DisplayHeight = 1080;
  int KnownWidth = 1920, KnownHeight = 1080;
  bool Framed = true;
  bool DisplaysChanged = false;
  int Scale = 3;
  bool Covers() const { return Width == KnownWidth && Height == KnownHeight; }
};

bool Waits(Screen screen) {
  return screen == Screen::Asked || screen == Screen::Offered || screen == Screen::AskedBack || screen == Screen::LateAnswer;
}

struct Walk {
  enum Step { PressF4, Take, Take2, Notice, Notice2, Frame, Hold, OwnKey, OtherManager, PressF5, SizedOutside, DisplaysChange };

  WalkCase Case;
  World Game;
  SimulatedDesk Desk;
  SimulatedServer X;
  std::mt19937 Random;
  bool Wish = false;       // what the player's last F4 asked for
  bool WishKept = true;    // nothing since then overrode it (the manager's own key, a refusal, a request not granted)
  bool LookedSinceNotice = true;  // a frame has looked since the game last read the manager
  bool Pressing = false;          // the requests being carried are a press's
  bool SdlSaysFullscreen = false; // SDL's flag, as it reports it
  bool SdlAsked = false;          // ... and as it last asked the manager
  std::string Problem;            // what a step found wrong
  // The screen that waits (for a judgement, an answer, the game), since
  // when, and the frames that looked past the first grace.
  Screen Waiting = Screen::Windowed;
  std::uint32_t WaitingSince = 0;
  int LooksPastGrace = 0;

  static World GameOn(const WalkCase& c) {
    World w = WorldOn(c.On == Desktop::NoManager ? Desk::NoManager : c.On == Desktop::SdlFollows ? Compositor : OldSdlX11);
    w.Facts.X11Follower = c.OldSdl && c.On != Desktop::SdlFollows;
    return w;
  }

  Walk(const WalkCase& c, std::uint32_t seed) : Case(c), Game(GameOn(c)), Random(seed) {}

  bool NoManager() const { return Case.On == Desktop::NoManager; }

  // The player presses now and then; the manager and the frames go on
  // mostly; holds are rare and last a while, long enough at times for a
  // request to be judged not granted. With no manager, tools size the
  // window and the displays change now and then.
  int Next() {
    static constexpr double ManagerWeights[] = {8, 10, 10, 10, 10, 35, 4, 4, 2, 0, 0, 0};
    static constexpr double NoManagerWeights[] = {8, 0, 0, 0, 0, 35, 0, 0, 0, 6, 5, 2};
    const double* weights = NoManager() ? NoManagerWeights : ManagerWeights;
    return std::discrete_distribution<int>(weights, weights + 12)(Random);
  }

  bool Chance(int inOf) { return std::uniform_int_distribution<int>(1, inOf)(Random) == 1; }

  void ReadNotice() {
    if (Desk.Notices.empty()) return;
    const SysWindowEvent e = Desk.Notices.front();
    Desk.Notices.pop_front();
    if (!Game.Facts.X11Follower) SdlSaysFullscreen = SdlAsked = e.Fullscreen;
    Game.Facts.SdlFullscreen = SdlSaysFullscreen;
    // Where SDL follows the window, the game reads its flags at the frame.
    if (Case.On != Desktop::SdlFollows) Game.Step(e);
    LookedSinceNotice = false;
  }

  // What the renderer asks for at the window's scale, as F5 or leaving full screen does.
  void AskScale() {
    SysWindowEvent e(Kind::SizeAsked);
    e.Width = 320 * X.Scale, e.Height = 180 * X.Scale, e.WasWidth = X.Width, e.WasHeight = X.Height;
    Game.Step(e);
  }

  // Sends what the follower asked for to the simulated SDL and manager, or
  // with none to the X server, which carries it at once.
  void Carry(std::size_t from) {
    for (std::size_t i = from; i < Game.Sent.size(); ++i) {
      const SysWindowRequests& r = Game.Sent[i];
      const std::uint32_t now = Game.Facts.NowMs;
      if (NoManager()) {
        if (r.Fill) X.Width = X.KnownWidth, X.Height = X.KnownHeight, X.Framed = false;
        if (r.Unfill) X.Framed = true;
        if (r.SetSize) X.Width = Game.State.AskedWidth, X.Height = Game.State.AskedHeight;
        continue;
      }
      // The first request of a press is the player's; what follows is the follower's own.
      const bool press = Pressing && i == from;
      const std::uint32_t due =
          now + (Case.On == Desktop::AnswersLate ? std::uniform_int_distribution<std::uint32_t>(0, 3 * WindowRequestGraceMs)(Random) : 0);
      // SDL sends the manager nothing where what it last asked for (or
      // SDL3 last heard) is as asked already.
      if (r.SdlFullscreen && !SdlAsked) Desk.Queue.push_back({SimulatedDesk::Add, now, press, due});
      if (r.SdlWindowed && SdlAsked) Desk.Queue.push_back({SimulatedDesk::Remove, now, press, due});
      if (r.EndManagersFullscreen && Game.Facts.X11) Desk.Queue.push_back({SimulatedDesk::Remove, now, false, due});
      if (r.SdlFullscreen || r.SdlWindowed) SdlAsked = r.SdlFullscreen;
      // SDL before 2.28 reports its flag as asked, SDL3 as the manager has it.
      if (Game.Facts.X11Follower) SdlSaysFullscreen = SdlAsked;
      Game.Facts.SdlFullscreen = SdlSaysFullscreen;
      for (const SysWindowSay say : r.Say)
        if (say == SysWindowSay::FullscreenNotGranted) WishKept = false;
    }
    Pressing = false;
  }

  int PressesQueued() const {
    int queued = 0;
    for (const SimulatedDesk::Request& request : Desk.Queue) queued += request.Press;
    return queued;
  }

  void DrawFrame() {
    Game.Facts.NowMs += std::uniform_int_distribution<std::uint32_t>(16, 400)(Random);
    if (NoManager()) {
      SysWindowEvent look(Kind::FullscreenLooked);
      look.Covers = X.Covers();
      Game.Step(look);
      if (Game.State.Size.Open) {
        SysWindowEvent size(Kind::SizeLooked);
        size.Matches = X.Width == Game.State.AskedWidth && X.Height == Game.State.AskedHeight;
        Game.Step(size);
      }
      if (X.DisplaysChanged) {
        X.DisplaysChanged = false;
        X.KnownWidth = X.DisplayWidth, X.KnownHeight = X.DisplayHeight;
        Game.Step({Kind::ScreensChanged});
        // A window is fitted to the displays as they are, at the scale kept unless it no longer fits.
        X.Scale = std::min(X.Scale, std::min(X.KnownWidth / 320, X.KnownHeight / 180));
        if (!Game.GameFullscreen) AskScale();
      }
      return;
    }
    // SDL's pump reads what came first.
    while (!Desk.Notices.empty()) ReadNotice();
    // A manager that sits on the game's requests past the grace is
    // judged as best the game can: what it does later is its own.
    if (!Desk.Queue.empty() && Game.Facts.NowMs - Desk.Queue.front().AtMs >= WindowRequestGraceMs) WishKept = false;
    if (Case.On == Desktop::SdlFollows) {
      SysWindowEvent said(Kind::SdlSaid);
      said.Fullscreen = SdlSaysFullscreen;
      Game.Step(said);
    }
    SysWindowEvent look(Kind::FullscreenLooked);
    look.Matches = Desk.Fullscreen && SdlSaysFullscreen;
    // A manager's full screen covers the display (one that ignores a
    // request to end it keeps it so).
    look.Covers = Desk.Fullscreen;
    Game.Step(look);
    LookedSinceNotice = true;
  }

  // With no manager, after each frame: the game in full screen covers
  // the display frameless, and windowed it has its frame.
  void CheckServer() {
    if (Game.GameFullscreen && (!X.Covers() || X.Framed))
      Problem = "in full screen on a window of " + std::to_string(X.Width) + " x " + std::to_string(X.Height) +
                (X.Framed ? ", framed" : "") + " (the display " + std::to_string(X.KnownWidth) + " x " +
                std::to_string(X.KnownHeight) + ")";
    if (!Game.GameFullscreen && !X.Framed) Problem = "windowed without a frame";
  }

  void Do(int what) {
    const std::size_t sent = Game.Sent.size();
    const Screen before = Game.State.Screen;
    switch (what) {
      case PressF4:
        // Pressed again before the manager took the last press's request,
        // it races the manager, which may answer them in any state. Where
        // SDL follows the window, the game asks only SDL, which asks
        // nothing while it takes the window to be so already: an answer
        // still on its way to it decides.
        WishKept = !(Wish && Desk.Refuses) && PressesQueued() == 0 &&
                   !(Case.On == Desktop::SdlFollows && !Desk.Notices.empty());
        Game.F4();
        Wish = Game.GameFullscreen;
        WishKept = WishKept && !(Wish && Desk.Refuses);
        Pressing = true;
        if (NoManager() && !Game.GameFullscreen) AskScale();
        break;
      case Take:
      case Take2: {
        const bool ignore = Case.On == Desktop::WritesNothing && Chance(3);
        if (Desk.TakeOne(Game.Facts.NextSerial, Game.Facts.NowMs, ignore) == SimulatedDesk::Ignored) WishKept = false;
        break;
      }
      case Notice:
      case Notice2:
        ReadNotice();
        break;
      case Frame:
        DrawFrame();
        break;
      case Hold:
        Desk.Held = !Desk.Held;
        break;
      case OwnKey:  // the manager's own key, when it answers
        if (Desk.Held || !Desk.Queue.empty()) break;
        Desk.Fullscreen = !Desk.Fullscreen;
        Desk.Write(Game.Facts.NextSerial);
        WishKept = false;
        break;
      case OtherManager:  // another manager, that refuses or grants
        if (Desk.Settled() && !Game.State.Fullscreen.Open) Desk.Refuses = !Desk.Refuses;
        break;
      case PressF5: {
        // In full screen only the setting changes, for the window to come.
        X.Scale = X.Scale % std::min(X.KnownWidth / 320, X.KnownHeight / 180) + 1;
        if (!Game.GameFullscreen) AskScale();
        break;
      }
      case SizedOutside: {  // a tool, a script
        static constexpr int Sizes[][2] = {{800, 600}, {1000, 1000}, {700, 400}, {1280, 720}, {1920, 1080}};
        const auto& size = Sizes[std::uniform_int_distribution<int>(0, 4)(Random)];
        X.Width = size[0], X.Height = size[1];
        ++Game.Facts.EventsSeen;
        SysWindowEvent e(Game.Facts.X11Follower ? Kind::Configured : Kind::Resized);
        e.Serial = Game.Facts.NextSerial, e.Width = X.Width, e.Height = X.Height, e.Covers = X.Covers();
        Game.Step(e);
        break;
      }
      case DisplaysChange: {
        static constexpr int Sizes[][2] = {{1920, 1080}, {1280, 720}, {1366, 768}, {2560, 1440}};
        const auto& size = Sizes[std::uniform_int_distribution<int>(0, 3)(Random)];
        X.DisplayWidth = size[0], X.DisplayHeight = size[1];
        X.DisplaysChanged = true;
        break;
      }
    }
    Carry(sent);
    // A window that does not cover its display (sized from outside before
    // the press, in the same frame or not) is a window F5 sizes.
    if (what == PressF5 && (!Game.GameFullscreen || !X.Covers()) &&
        (X.Width != 320 * X.Scale || X.Height != 180 * X.Scale))
      Problem = "F5 left the window as it was";
    if (what == Frame && NoManager()) CheckServer();
    FollowWaiting(before, what == Frame);
  }

  // No screen that waits outlives its grace (its first frames and the
  // grace again where a request is judged from the end of an earlier one).
  void FollowWaiting(Screen before, bool looked) {
    const Screen now = Game.State.Screen;
    if (now != before || now != Waiting) {
      Waiting = now;
      WaitingSince = Game.Facts.NowMs;
      LooksPastGrace = 0;
      return;
    }
    if (!Waits(now) || !looked) return;
    const std::uint32_t waited = Game.Facts.NowMs - WaitingSince;
    if (waited >= WindowRequestGraceMs) ++LooksPastGrace;
    if (waited >= 2 * WindowRequestGraceMs && LooksPastGrace > WindowRequestGraceLooks)
      Problem = std::string(NameOf(now)) + " outlives its grace (" + std::to_string(waited) + " ms)";
  }

  // Every request answered, every notice read, every look taken, no watch left.
  bool Settled() const {
    const Screen screen = Game.State.Screen;
    return Desk.Settled() && LookedSinceNotice && !Game.State.Fullscreen.Open && !Game.State.Answering.Open &&
           screen != Screen::AskedBack && screen != Screen::LateAnswer;
  }

  ::testing::AssertionResult Agrees() const {
    const SysWindowState& s = Game.State;
    const bool full = SysWindowStateFullscreen(s);
    if (!Problem.empty()) return ::testing::AssertionFailure() << Problem;
    if (s.Untold != SysWindowChange::None) return ::testing::AssertionFailure() << "a change left untold";
    if (full != Game.GameFullscreen) return ::testing::AssertionFailure() << "the game's setting and the state differ";
    if (NoManager() || !Settled()) return ::testing::AssertionSuccess();
    if (s.Screen == Screen::Asked || s.Screen == Screen::Offered)
      return ::testing::AssertionFailure() << NameOf(s.Screen) << " outlives what it waits for";
    if (full != Desk.Fullscreen || SysWindowStateFrameless(s) != Desk.Fullscreen)
      return ::testing::AssertionFailure() << "settled " << NameOf(s.Screen) << " on a window "
                                           << (Desk.Fullscreen ? "in full screen" : "windowed");
    if (WishKept && full != Wish) return ::testing::AssertionFailure() << "the player's F4 did not win";
    return ::testing::AssertionSuccess();
  }
};

void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.Name; }

class WindowStateWalk : public ::testing::TestWithParam<WalkCase> {};

// Thousands of steps of a player pressing F4 (and F5), a desktop answering
// in order, late, held, refusing, writing nothing or acting by itself, a
// tool sizing the window, and frames judging the requests: after each, the
// game and the follower agree and no screen that waits outlives its grace;
// with no manager the game's full screen covers the display and F5 sizes a
// window at once; and once all is answered the state is the window's, no
// watch is left, and the player's last F4 stands: unless the manager
// overrode it (its own key, a refusal, a request ignored), sat on a request
// past the grace (the game then judges as best it can), or the player
// pressed again before the manager took the last press.
TEST_P(WindowStateWalk, NeverLeavesTheGameAndTheWindowApart) {
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Walk walk(GetParam(), seed);
    std::vector<int> done;
    for (int step = 0; step < 1500; ++step) {
      const int what = walk.Next();
      done.push_back(what);
      walk.Do(what);
      auto history = [&] {
        std::string last;
        for (std::size_t i = done.size() > 40 ? done.size() - 40 : 0; i < done.size(); ++i)
          last += std::to_string(done[i]) + " ";
        return "the last steps " + last + "; said: " +
               walk.Game.Said.substr(walk.Game.Said.size() > 400 ? walk.Game.Said.size() - 400 : 0);
      };
      const ::testing::AssertionResult agrees = walk.Agrees();
      ASSERT_TRUE(agrees) << "step " << step << "; " << history();
      // Settle now and then: the manager let go, every request taken.
      if (step % 97 == 96 && !walk.NoManager()) {
        walk.Desk.Held = false;
        for (int i = 0; i < 400 && !walk.Settled(); ++i) {
          done.push_back(Walk::Take + (i % 5));
          walk.Do(done.back());
        }
        ASSERT_TRUE(walk.Settled()) << "never settled at step " << step << " in " << NameOf(walk.Game.State.Screen);
        ASSERT_TRUE(walk.Agrees()) << "settled at step " << step << "; wish " << walk.Wish << ", window "
                                   << walk.Desk.Fullscreen << "; " << history();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    WindowState, WindowStateWalk,
    ::testing::Values(WalkCase{"no_manager", Desktop::NoManager, true},
                      WalkCase{"no_manager_new_sdl", Desktop::NoManager, false},
                      WalkCase{"answers", Desktop::Answers, true}, WalkCase{"answers_new_sdl", Desktop::Answers, false},
                      WalkCase{"writes_nothing", Desktop::WritesNothing, true},
                      WalkCase{"writes_nothing_new_sdl", Desktop::WritesNothing, false},
                      WalkCase{"answers_late", Desktop::AnswersLate, true},
                      WalkCase{"answers_late_new_sdl", Desktop::AnswersLate, false},
                      WalkCase{"sdl_follows", Desktop::SdlFollows, false}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.Name); });

}  // namespace

} }  // namespace VORLUMEN_UNIT
