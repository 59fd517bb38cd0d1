// The window's state and the one function that moves it on.
#include "system/SysWindowState.h"

namespace {

using Kind = SysWindowEventKind;

// The game holds full screen: asked for, granted, taken on, or its own.
bool GamesFullscreen(SysScreen screen) {
  return screen == SysScreen::Asked || screen == SysScreen::Held || screen == SysScreen::TakenOn ||
         screen == SysScreen::Filling;
}

bool WatchingLateAnswer(SysScreen screen) { return screen == SysScreen::AskedBack || screen == SysScreen::LateAnswer; }

// X serials count up and wrap.
bool Reached(unsigned long serial, unsigned long request) { return static_cast<long>(serial - request) >= 0; }

// Millisecond clocks and event counts wrap too.
bool Before(std::uint32_t now, std::uint32_t at) { return static_cast<std::int32_t>(now - at) < 0; }

// The manager holds the window in full screen, by its word and not as a
// leftover of one the game has left.
bool ManagersFullscreen(const SysWindowState& state) { return state.Manager.Fullscreen && !state.ManagersLeftOver; }

bool SameBorders(const SysBorders& a, const SysBorders& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

void Say(SysWindowRequests& requests, SysWindowSay say) {
  requests.Say[requests.Say[0] == SysWindowSay::Nothing ? 0 : 1] = say;
}

// A change for the game, told with the event that made it.
void Tell(SysWindowState& state, SysWindowChange change, const SysWindowFacts& facts) {
  state.Untold = change;
  state.UntoldAt = facts.EventsSeen;
}

SysRequestWatch Opened(const SysWindowFacts& facts, int width, int height) {
  return SysRequestWatch{true, 0, facts.NowMs, facts.NextSerial, width, height};
}

// One look at an open request; it closes once judged.
SysWindowAnswer Look(SysRequestWatch& watch, const SysWindowFacts& facts, bool matches, bool answered) {
  const SysWindowLook look{facts.ManagerRuns, matches, answered, watch.Looks++, facts.NowMs - watch.AskedAtMs};
  const SysWindowAnswer answer = SysJudgeWindowRequest(look);
  if (answer != SysWindowAnswer::Waiting) watch.Open = false;
  return answer;
}

void AskFullscreen(SysWindowState& state, SysWindowRequests& requests, const SysWindowFacts& facts) {
  if (GamesFullscreen(state.Screen)) return;
  Say(requests, SysWindowSay::FullscreenAskedFor);
  state.Fullscreen = SysRequestWatch{};
  if (facts.X11 && !facts.ManagerRuns) {
    // Nobody would answer SDL's request: the window covers the display itself.
    state.Screen = SysScreen::Filling;
    requests.Fill = true;
    Say(requests, SysWindowSay::FullscreenNoManager);
    return;
  }
  // The manager's own full screen, which SDL before 2.28 does not know of,
  // is had without asking SDL: asked, it would take the full-screen size as
  // the window's own and ask for it back on leaving, which ends the
  // manager's maximise. The size is freed as SDL's request would, for a
  // manager that keeps a fixed-size window at its size.
  if (state.Screen == SysScreen::Offered && !facts.SdlFullscreen) {
    state.Screen = SysScreen::TakenOn;
    requests.FreeSize = true;
    return;
  }
  requests.SdlFullscreen = true;
  // One SDL holds already (the compositor's own, taken on) is had. The
  // player's own is judged even where SDL's flag says full screen: that
  // may be the game's last full screen, whose end is still on its way.
  if (state.Screen == SysScreen::Offered) {
    state.Screen = SysScreen::Held;
    return;
  }
  // Where the game's own end of full screen may still be on its way (the
  // player's last F4, or a late answer asked back), the window may be in
  // full screen only until the manager comes to it: the request is judged
  // from when that end will have come, and what the manager says until
  // then is no end of this one.
  const bool endsOnTheirWay =
      facts.ManagerRuns &&
      ((state.EndSent && Before(facts.NowMs, state.EndSentAtMs + WindowRequestGraceMs)) || WatchingLateAnswer(state.Screen));
  state.Screen = SysScreen::Asked;
  // SDL before 2.28 takes the window to be as large as its display from
  // now on, and would draw for that in the corner of the window there is
  // until the manager answers.
  requests.TellSize = facts.X11Follower;
  state.Fullscreen = Opened(facts, 0, 0);
  if (endsOnTheirWay) state.Fullscreen.AskedAtMs += WindowRequestGraceMs;
  state.Answering = state.Fullscreen;
}

void AskWindowed(SysWindowState& state, SysWindowRequests& requests, const SysWindowFacts& facts) {
  Say(requests, SysWindowSay::Windowed);
  state.Fullscreen = SysRequestWatch{};
  if (state.Screen == SysScreen::Filling) {
    state.Screen = SysScreen::Windowed;
    requests.Unfill = true;
    return;
  }
  requests.SdlWindowed = true;
  // Whoever made it: SDL3 ends only a full screen it asked for, SDL 2 none
  // it was never asked for. Asked of the game's own whatever the manager
  // last said: its full screen may be on its way unread, and a manager
  // asked to end one the window does not have does nothing.
  requests.EndManagersFullscreen = state.Screen == SysScreen::TakenOn ||
                                   (!facts.X11Follower && (state.Manager.Fullscreen || GamesFullscreen(state.Screen)));
  // Out of the game's full screen, what the manager says next may be its
  // answer; the game following the manager's own end asks nothing new.
  if (GamesFullscreen(state.Screen)) state.Answering = Opened(facts, 0, 0);
  // A late answer may still come however the game asks to be windowed.
  if (!WatchingLateAnswer(state.Screen)) state.Screen = SysScreen::Windowed;
}

void AskSize(SysWindowState& state, SysWindowRequests& requests, const SysWindowEvent& event, const SysWindowFacts& facts) {
  state.AskedWidth = event.Width;
  state.AskedHeight = event.Height;
  const bool frameless = SysWindowStateFrameless(state);
  // A window the manager holds at its size: asked for another, it only
  // stalls the frame while SDL waits for an answer that never comes. The
  // size is kept for when it is let go.
  if ((facts.SdlMaximised || state.Manager.Maximised) && !frameless) {
    state.Size.Open = false;
    Say(requests, SysWindowSay::SizeHeldMaximised);
    return;
  }
  if (!frameless) {
    // A move still owed an answer stays owed across requests.
    const bool moveOwed = state.SizeAnswer.MoveOwed;
    state.Size = Opened(facts, event.WasWidth, event.WasHeight);
    state.SizeAnswer = SysSizeAnswer{false, false, moveOwed};
  }
  requests.SetSize = true;
}

void JudgeFullscreen(SysWindowState& state, SysWindowRequests& requests, const SysWindowEvent& event,
                     const SysWindowFacts& facts) {
  if (!state.Fullscreen.Open || Before(facts.NowMs, state.Fullscreen.AskedAtMs)) return;
  switch (Look(state.Fullscreen, facts, event.Matches, false)) {
    case SysWindowAnswer::Waiting:
      return;
    case SysWindowAnswer::Granted:
      Say(requests, SysWindowSay::FullscreenGranted);
      if (state.Screen == SysScreen::Asked) state.Screen = SysScreen::Held;
      return;
    case SysWindowAnswer::NotGranted:
      break;
  }
  Say(requests, SysWindowSay::FullscreenNotGranted);
  Tell(state, SysWindowChange::FullscreenLeft, facts);
  state.Screen = SysScreen::Windowed;
  if (!facts.X11) return;
  // Asked back, so that a manager answering late does not make the window
  // full screen after the game said it is windowed (SDL3 sends nothing to
  // leave a full screen it never had): until the manager has answered the
  // asking back, a full screen it gives is that late answer.
  requests.EndManagersFullscreen = true;
  state.Screen = SysScreen::AskedBack;
  state.AskingBack = Opened(facts, 0, 0);
}

void LookAtSize(SysWindowState& state, SysWindowRequests& requests, const SysWindowEvent& event, const SysWindowFacts& facts) {
  if (!state.Size.Open) return;
  if (SysWindowStateFrameless(state)) {
    state.Size.Open = false;
    return;
  }
  const bool answered = state.SizeAnswer.Answered;
  if (Look(state.Size, facts, event.Matches, answered) != SysWindowAnswer::NotGranted) return;
  // SDL before 2.28 took the window to be the size it asked for, and draws
  // for a window of that size in the corner of the one there is: it is told.
  requests.TellSize = facts.X11Follower;
  Say(requests, answered ? SysWindowSay::SizeHeldAnswered : SysWindowSay::SizeHeldNoAnswer);
}

void LookAtPlacing(SysWindowState& state, SysWindowRequests& requests, const SysWindowEvent& event,
                   const SysWindowFacts& facts) {
  if (!state.Placing) return;
  if (facts.NowMs - state.PlacedAtMs > WindowPlacementGraceMs) {
    state.Placing = false;
    return;
  }
  // Not while the manager holds the window full screen, taken on or not yet.
  if (SysWindowStateFrameless(state) || ManagersFullscreen(state)) return;
  // Placed before the window manager said what its frame adds: the client
  // is off the place by the frame.
  if (!SameBorders(event.Borders, state.PlacedWith)) requests.PlaceAgain = true;
}

// A maximised window let go takes the size the game asked for, not the one
// the manager held it at.
void FollowLetGo(SysWindowState& state, SysWindowRequests& requests, const SysManagerState& now) {
  const SysManagerState& before = state.Manager;
  const bool games = GamesFullscreen(state.Screen) || WatchingLateAnswer(state.Screen);
  if (!before.Maximised || now.Maximised || now.Fullscreen || games || state.AskedWidth <= 0) return;
  Say(requests, SysWindowSay::NoLongerMaximised);
  requests.TakeAskedSize = true;
}

// The manager says what the player asked for last: what it says from now
// on is its own.
void Answered(SysWindowState& state, const SysManagerState& now) {
  const bool full = state.Screen == SysScreen::Held || state.Screen == SysScreen::Asked;
  if (now.Fullscreen == full && (full || state.Screen == SysScreen::Windowed)) state.Answering.Open = false;
}

// What the manager said of its state: the answers a late full screen
// waits for, and the answer to the player's last F4. Its own full screen
// made or ended is followed at the next look, once that is answered.
void FollowManager(SysWindowState& state, SysWindowRequests& requests, const SysWindowEvent& event,
                   const SysWindowFacts& facts) {
  const SysManagerState now{event.Fullscreen, event.Maximised};
  const SysManagerState before = state.Manager;
  if (state.Screen == SysScreen::AskedBack) {
    if (now.Fullscreen && !before.Fullscreen) {
      // The late answer: asked back again, should it come after the
      // manager took the first asking back; watched for as long again.
      state.Screen = SysScreen::LateAnswer;
      requests.EndManagersFullscreen = true;
      state.AskingBack = Opened(facts, 0, 0);
      Say(requests, SysWindowSay::FullscreenLateAskedBack);
    } else if (event.Written && !now.Fullscreen && Reached(event.Serial, state.AskingBack.Serial)) {
      // The manager has come to the asking back without a full screen:
      // none can come late any more, and one it makes now is its own.
      state.Screen = SysScreen::Windowed;
    }
  } else if (state.Screen == SysScreen::LateAnswer && before.Fullscreen && !now.Fullscreen) {
    state.Screen = SysScreen::Windowed;
  }
  Answered(state, now);
  FollowLetGo(state, requests, now);
  state.Manager = now;
  if (!now.Fullscreen) state.ManagersLeftOver = false;
}

// The manager's (or a compositor's) own full screen made or ended, once
// the player's last F4 is answered (or past its grace): the state as the
// manager has it now.
void FollowManagersOwn(SysWindowState& state, const SysWindowFacts& facts) {
  if (state.Answering.Open) return;
  const bool full = state.Manager.Fullscreen;
  switch (state.Screen) {
    case SysScreen::Windowed:
      if (!full || state.ManagersLeftOver) return;
      state.Screen = SysScreen::Offered;
      Tell(state, SysWindowChange::FullscreenEntered, facts);
      return;
    case SysScreen::Offered:
      if (full) return;
      state.Screen = SysScreen::Windowed;
      state.Untold = SysWindowChange::None;
      return;
    case SysScreen::Held:
    case SysScreen::TakenOn:
      if (full) return;
      state.Screen = SysScreen::Windowed;
      Tell(state, SysWindowChange::FullscreenLeft, facts);
      return;
    default:
      // Asked: its judgement ends it; the late answer's watch ends by the
      // manager's word or its grace; filling has no manager.
      return;
  }
}

// A full screen asked back is watched for a late answer only for the
// grace: a manager that ignored the request may ignore the asking back
// too, and write nothing. A full screen it makes after is its own.
void LookAtAskingBack(SysWindowState& state, const SysWindowFacts& facts) {
  if (!WatchingLateAnswer(state.Screen) || !state.AskingBack.Open) return;
  if (Look(state.AskingBack, facts, false, false) == SysWindowAnswer::NotGranted) state.Screen = SysScreen::Windowed;
}

// With no manager, whatever sized the game's filling window (a kiosk
// script, a tool) meant that size: the window is taken as windowed at it,
// so that F5 sizes it at once, rather than covering the display again
// against it. Judged at the size's own event where one comes, so that a
// key pressed after it finds the window windowed.
void LookAtFilling(SysWindowState& state, SysWindowRequests& requests, const SysWindowEvent& event,
                   const SysWindowFacts& facts) {
  if (state.Screen != SysScreen::Filling || event.Covers) return;
  state.Screen = SysScreen::Windowed;
  Tell(state, SysWindowChange::FullscreenSized, facts);
  requests.Unfill = true;
  Say(requests, SysWindowSay::SizedFromOutside);
}

// The manager's answer to the player's F4 out of full screen, awaited for
// the grace. Unanswered, with the manager still in full screen: on a
// window that covers its display still, the manager holds it (the game
// takes it on again and says so); on one the game has sized since, the
// full screen is no more than the manager's word, left over.
void LookAtAnswering(SysWindowState& state, SysWindowRequests& requests, const SysWindowEvent& event,
                     const SysWindowFacts& facts) {
  if (!state.Answering.Open || Before(facts.NowMs, state.Answering.AskedAtMs)) return;
  if (Look(state.Answering, facts, false, false) != SysWindowAnswer::NotGranted) return;
  if (state.Screen != SysScreen::Windowed || !state.Manager.Fullscreen) return;
  // Where SDL follows the window the game cannot tell, and takes SDL's word.
  if (event.Covers || !facts.X11) {
    Say(requests, SysWindowSay::HeldByManager);
    return;
  }
  state.ManagersLeftOver = true;
  Say(requests, SysWindowSay::ManagersLeftOver);
}

void LookAtFullscreen(SysWindowState& state, SysWindowRequests& requests, const SysWindowEvent& event,
                      const SysWindowFacts& facts) {
  LookAtFilling(state, requests, event, facts);
  JudgeFullscreen(state, requests, event, facts);
  LookAtAskingBack(state, facts);
  // A request's answers are awaited as long as the request itself, where
  // anybody answers: with no manager the window is as SDL set it at once.
  if (state.Answering.Open && !facts.ManagerRuns) state.Answering.Open = false;
  LookAtAnswering(state, requests, event, facts);
  FollowManagersOwn(state, facts);
}

}  // namespace

SysWindowAnswer SysJudgeWindowRequest(const SysWindowLook& look) {
  if (look.SizeMatches) return SysWindowAnswer::Granted;
  // The manager answered with another size than the one asked for.
  if (look.Answered) return SysWindowAnswer::NotGranted;
  if (look.LooksSinceRequest <= 0) return SysWindowAnswer::Waiting;
  if (!look.WindowManager) return SysWindowAnswer::NotGranted;
  if (look.MsSinceRequest >= WindowRequestGraceMs && look.LooksSinceRequest >= WindowRequestGraceLooks)
    return SysWindowAnswer::NotGranted;
  return SysWindowAnswer::Waiting;
}

void SysJudgeConfigure(SysSizeAnswer& answer, const SysConfigureSeen& seen, int askedWidth, int askedHeight,
                       int wasWidth, int wasHeight) {
  const bool moveOwed = answer.MoveOwed;
  if (seen.AfterMove) answer.MoveOwed = false;
  if (!seen.AfterRequest) return;
  if (seen.Width != wasWidth || seen.Height != wasHeight) {
    answer.Answered = true;
    return;
  }
  if (seen.Sent && !moveOwed && (seen.Width != askedWidth || seen.Height != askedHeight))
    answer.Answered = answer.Held = true;
}

bool SysWindowStateFrameless(const SysWindowState& state) {
  return state.Screen != SysScreen::Windowed && state.Screen != SysScreen::AskedBack;
}

bool SysWindowStateFullscreen(const SysWindowState& state) { return GamesFullscreen(state.Screen); }

bool SysWindowStateAsksCover(const SysWindowState& state) {
  return state.Screen == SysScreen::Filling ||
         (state.Screen == SysScreen::Windowed && state.Answering.Open && state.Manager.Fullscreen);
}

bool SysWindowChangeCameBefore(const SysWindowState& state, std::uint32_t eventsSeen) {
  return state.Untold != SysWindowChange::None && !Before(eventsSeen, state.UntoldAt);
}

bool SysWindowStateSizeKept(const SysWindowState& state, int width, int height) {
  return state.Size.Open && state.SizeAnswer.Held && width == state.Size.WasWidth && height == state.Size.WasHeight &&
         (width != state.AskedWidth || height != state.AskedHeight);
}

SysWindowStep SysStepWindow(const SysWindowState& from, const SysWindowEvent& event, const SysWindowFacts& facts) {
  SysWindowStep step{from, {}};
  SysWindowState& state = step.State;
  SysWindowRequests& requests = step.Requests;
  switch (event.Kind) {
    case Kind::FullscreenAsked:
      AskFullscreen(state, requests, facts);
      break;
    case Kind::WindowedAsked:
      AskWindowed(state, requests, facts);
      break;
    case Kind::SizeAsked:
      AskSize(state, requests, event, facts);
      break;
    case Kind::SizeLeftAlone:
      state.Placing = false;
      if (event.KeptWhereItIs) Say(requests, SysWindowSay::KeptWhereItIs);
      break;
    case Kind::Placed:
      state.MoveSerial = event.Serial;
      state.SizeAnswer.MoveOwed = true;
      state.PlacedWith = event.Borders;
      if (!event.Again) {
        state.Placing = true;
        state.PlacedAtMs = facts.NowMs;
      }
      break;
    case Kind::FullscreenLooked:
      LookAtFullscreen(state, requests, event, facts);
      break;
    case Kind::SizeLooked:
      LookAtSize(state, requests, event, facts);
      break;
    case Kind::PlacingLooked:
      LookAtPlacing(state, requests, event, facts);
      break;
    case Kind::ManagerSaid:
      FollowManager(state, requests, event, facts);
      break;
    case Kind::SdlSaid:
      // Where SDL follows the window itself (a compositor), its flags are
      // the manager's state.
      Answered(state, SysManagerState{event.Fullscreen, event.Maximised});
      FollowLetGo(state, requests, SysManagerState{event.Fullscreen, event.Maximised});
      state.Manager = SysManagerState{event.Fullscreen, event.Maximised};
      break;
    case Kind::Configured:
      // The game's own events, put back on SDL's queue, say nothing of the manager.
      if (event.Ours) break;
      SysJudgeConfigure(state.SizeAnswer,
                        {event.Sent, state.Size.Open && Reached(event.Serial, state.Size.Serial),
                         Reached(event.Serial, state.MoveSerial), event.Width, event.Height},
                        state.AskedWidth, state.AskedHeight, state.Size.WasWidth, state.Size.WasHeight);
      LookAtFilling(state, requests, event, facts);
      break;
    case Kind::Resized:
      // SDL reports the size the window took, or after a wait of its own
      // the size it found.
      if (state.Size.Open)
        SysJudgeConfigure(state.SizeAnswer, {false, true, false, event.Width, event.Height}, state.AskedWidth,
                          state.AskedHeight, state.Size.WasWidth, state.Size.WasHeight);
      LookAtFilling(state, requests, event, facts);
      break;
    case Kind::BordersRead:
      // Full screen has no frame, and a change of state not yet read may
      // be one to full screen: the windowed frame is kept from before.
      if (!SysWindowStateFrameless(state) && !ManagersFullscreen(state) && !event.StatePending)
        state.WindowedBorders = event.Borders;
      break;
    case Kind::ScreensChanged:
      // A window over its display covers it as it is now.
      requests.Fill = state.Screen == SysScreen::Filling;
      break;
    case Kind::ChangeTold:
      state.Untold = SysWindowChange::None;
      break;
  }
  if (!WatchingLateAnswer(state.Screen)) state.AskingBack.Open = false;
  if (requests.SdlWindowed || requests.EndManagersFullscreen) {
    state.EndSent = true;
    state.EndSentAtMs = facts.NowMs;
  }
  return step;
}
