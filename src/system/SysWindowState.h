#pragma once
// The window as the game follows it, as one value: windowed or in full
// screen and whose full screen that is, what the window manager last said
// of it, and the game's open requests (a size, full screen) with what has
// answered them. One pure function moves it on for each thing seen or asked
// and names what to send; nothing here calls SDL or X, so that every order
// of events can be tried in a test.
//
// How the screen moves, event by event ("-": it stays; "grace": past
// WindowRequestGraceMs and its looks; "told": the game is told the change;
// the manager's word is ManagerSaid, or SdlSaid where SDL follows the
// window; a size seen (Configured, Resized) moves only a window filling its
// display, as it comes; the borders never move it):
//
//              | FullscreenAsked    | WindowedAsked      | FullscreenLooked           | manager's word          | ScreensChanged
//   Windowed   | Asked, SDL asked   | -, SDL asked       | the manager's own full     | -                       | -
//              | (SDL before 2.28   |                    | screen, the last F4        |                         |
//              | told the size the  |                    | answered: Offered, told;   |                         |
//              | window has); no    |                    | the one the last F4 ended, |                         |
//              | manager: Filling,  |                    | unanswered by the grace:   |                         |
//              | fill               |                    | still covering, Offered    |                         |
//              |                    |                    | (held), else left over     |                         |
//   Asked      | -                  | Windowed, SDL and  | granted: Held; not by the  | -                       | -
//              |                    | the manager asked  | grace: Windowed, told (on  |                         |
//              |                    |                    | X11 AskedBack, asked back) |                         |
//   Held       | -                  | Windowed, SDL and  | the manager ended it, the  | -                       | -
//   TakenOn    |                    | the manager asked  | last F4 answered: Windowed,|                         |
//              |                    |                    | told                       |                         |
//   Filling    | -                  | Windowed, unfill   | not covering its display   | -                       | fill again
//              |                    |                    | (sized from outside), here |                         |
//              |                    |                    | or at a size seen:         |                         |
//              |                    |                    | Windowed at that size,     |                         |
//              |                    |                    | unfill, told               |                         |
//   Offered    | TakenOn (size      | Windowed, SDL and  | the manager ended it:      | -                       | -
//              | freed), or Held    | the manager asked  | Windowed                   |                         |
//              | where SDL has it   |                    |                            |                         |
//   AskedBack  | Asked, judged from | -, SDL asked       | grace: Windowed (and at    | full screen: LateAnswer,| -
//              | the grace          |                    | once Offered, should the   | asked back; written     |
//              |                    |                    | manager hold full screen)  | without, after the      |
//              |                    |                    |                            | asking back: Windowed   |
//   LateAnswer | Asked, judged from | -, SDL asked       | grace: as AskedBack        | its full screen ended:  | -
//              | the grace          |                    |                            | Windowed                |
//
// Every watch (a request judged, the manager's answer to the last F4, a
// full screen asked back) ends by its grace at the latest: what the manager
// does after it is its own, followed as such. A change is told to the game
// with the event that made it, so that a key pressed after it acts on the
// window as it then was (SysWindowChangeCameBefore).
#include <cstdint>

#include "system/SysPicture.h"

// A window manager may answer late (a loaded machine, a desktop that
// animates the change): without an answer a request is judged not granted
// only after this long and this many looks, and never in the frame of the
// request itself. Where no window manager runs nobody will ever answer, so
// the first look after the request decides.
constexpr std::uint32_t WindowRequestGraceMs = 2000;
constexpr int WindowRequestGraceLooks = 10;
// A window placed before the manager said what its frame adds is placed
// again as the frame becomes known, for this long.
constexpr std::uint32_t WindowPlacementGraceMs = 2000;

// What has become of a request of the game's for the window, judged after it.
enum class SysWindowAnswer {
  Granted,     // the window is as large as SDL takes it to be
  Waiting,     // not yet: look again later
  NotGranted,  // it will not be so: SDL is to take the window as it is
};

struct SysWindowLook {
  bool WindowManager;     // one runs on the window's screen
  bool SizeMatches;       // the window is the size the request wants
  bool Answered;          // the manager answered a size request since it was made
  int LooksSinceRequest;  // 0: the frame that made the request
  std::uint32_t MsSinceRequest;
};
SysWindowAnswer SysJudgeWindowRequest(const SysWindowLook& look);

// What the window's configures since a size request of the game's told,
// and whether a move of the game's still waits for the manager's answer.
struct SysSizeAnswer {
  bool Answered = false;  // the manager answered: a size of its own, or kept
  bool Held = false;      // kept: it holds the window at its size (a tile)
  bool MoveOwed = false;
};
// One configure of the window: one the manager sent itself, or the
// server's (SDL's report of the window's size counts as the server's).
struct SysConfigureSeen {
  bool Sent;
  bool AfterRequest;  // the server had the size request when it came
  bool AfterMove;     // ... and the game's last move
  int Width, Height;
};
// Another size than the window had when asked is an answer. The manager's
// own configure with the size the window had is its answer keeping the
// size only when no move of the game's waits for one (managers send one
// for a move too) and the size asked was another; SDL's report of the size
// it found after its own wait is no answer.
void SysJudgeConfigure(SysSizeAnswer& answer, const SysConfigureSeen& seen, int askedWidth, int askedHeight,
                       int wasWidth, int wasHeight);

// What the window manager (or a compositor, through SDL) did by itself, or
// what became of the game's full screen: told to the game, which follows.
enum class SysWindowChange {
  None,
  FullscreenEntered,  // made the window full screen (its own key, a tool)
  FullscreenLeft,     // ended a full screen, or never gave the game's
  FullscreenSized,    // the game's own (no manager) sized from outside: windowed at that size
};

// The window manager's state of the window.
struct SysManagerState {
  bool Fullscreen = false;
  bool Maximised = false;  // across or down
};

// Windowed or in full screen, and whose.
enum class SysScreen {
  Windowed,    // the game's window
  Asked,       // the game asked SDL for full screen; the answer is judged frame by frame
  Held,        // the game's full screen, granted
  TakenOn,     // the manager's own full screen, taken on as the game's (SDL before 2.28 never asked)
  Filling,     // no window manager runs: the window covers its display itself
  Offered,     // the manager made the window full screen by itself: the game is told and takes it on
  AskedBack,   // windowed: a full screen not granted in time was asked back, and may still come late
  LateAnswer,  // windowed: it came late and was asked back again; its end is awaited
};

// A request of the game's, not yet judged.
struct SysRequestWatch {
  bool Open = false;
  int Looks = 0;                    // drawn frames that looked at it
  std::uint32_t AskedAtMs = 0;
  unsigned long Serial = 0;         // its first X request
  int WasWidth = 0, WasHeight = 0;  // the window's size when it was made
};

struct SysWindowState {
  SysScreen Screen = SysScreen::Windowed;
  SysManagerState Manager;  // as the manager (or SDL) last said it
  SysRequestWatch Fullscreen, Size;
  // The player's last full screen or its end: until it is answered (or
  // past the grace, the manager being slow), what the manager says may be
  // its answer to that or an earlier request, not a change of its own.
  SysRequestWatch Answering;
  SysSizeAnswer SizeAnswer;  // what the configures since the size request told
  // The client size the game last asked for.
  int AskedWidth = 0, AskedHeight = 0;
  // The game's last move of the window (its first X request), and the
  // placing that a frame learnt later may redo.
  unsigned long MoveSerial = 0;
  bool Placing = false;
  std::uint32_t PlacedAtMs = 0;
  SysBorders PlacedWith;
  // The frame the window had when last windowed: full screen has none.
  SysBorders WindowedBorders;
  // A full screen asked back (AskedBack), or its late answer (LateAnswer):
  // the manager's state written after that request answers it, and past
  // the grace nobody will.
  SysRequestWatch AskingBack;
  // When the game last asked for full screen to end (SDL or the manager):
  // for a while after, the window may still be in a full screen on its
  // way out.
  bool EndSent = false;
  std::uint32_t EndSentAtMs = 0;
  // A change of the manager's the game has not been told of yet, and the
  // event it came with (SysWindowFacts::EventsSeen).
  SysWindowChange Untold = SysWindowChange::None;
  std::uint32_t UntoldAt = 0;
  // The manager still says full screen after the player's F4 ended it
  // unanswered, on a window the game has sized since: what it says is left
  // over, no full screen of its own, until it says otherwise.
  bool ManagersLeftOver = false;
};

// In full screen, or on its way there, or the manager's own: the window
// has no frame of its own, and its size is not the game's to set.
bool SysWindowStateFrameless(const SysWindowState& state);
// The game's own full screen (asked for, granted, taken on, or filling).
bool SysWindowStateFullscreen(const SysWindowState& state);
// Whether the size request's answer was the manager keeping the window at
// the size it had (a tile): `width` x `height` is its size now.
bool SysWindowStateSizeKept(const SysWindowState& state, int width, int height);
// Whether a look (FullscreenLooked) or a size seen is to say if the window
// covers its display: the state uses it only while it fills the display or
// awaits the end of a full screen the manager still has.
bool SysWindowStateAsksCover(const SysWindowState& state);
// Whether the untold change came with an event before the `eventsSeen`th
// (SysWindowFacts::EventsSeen): a key pressed after it is to act on the
// window as it is now.
bool SysWindowChangeCameBefore(const SysWindowState& state, std::uint32_t eventsSeen);

// What is true at the moment of an event, read by the caller.
struct SysWindowFacts {
  std::uint32_t NowMs = 0;
  bool X11 = false;            // the window is an X11 one
  bool X11Follower = false;    // SDL before 2.28 on X11: the game reads the server itself
  bool ManagerRuns = false;    // a window manager runs on the window's screen
  bool SdlFullscreen = false;  // SDL's full-screen flag
  bool SdlMaximised = false;   // SDL's maximised flag
  unsigned long NextSerial = 0;  // the X request the next call makes
  // The events SDL has made so far, counted as they come: at a size seen,
  // the one that carried it.
  std::uint32_t EventsSeen = 0;
};

enum class SysWindowEventKind {
  FullscreenAsked,    // the game asks for full screen (F4, or taking the manager's on)
  WindowedAsked,      // the game asks for its window back
  SizeAsked,          // the game asks for a client of Width x Height; the window is WasWidth x WasHeight
  SizeLeftAlone,      // the size request's window is not placed: KeptWhereItIs, or the manager keeps it
  Placed,             // the game placed the window with the frame Borders, its first X request Serial; Again: the same placing redone
  FullscreenLooked,   // a drawn frame looks at full screen: the request (Matches), the game's own full screen
                      // (Covers: the window covers its display), and the manager's own changes
  SizeLooked,         // ... at the size request: Matches
  PlacingLooked,      // ... at the placing, the frame being Borders now
  ManagerSaid,        // the manager's state read (Fullscreen, Maximised); Written: it has just written it (Serial)
  SdlSaid,            // SDL's flags where SDL follows the window itself (Fullscreen, Maximised)
  Configured,         // a configure of the window (Sent, Serial, Width x Height); Ours: put back by the game;
                      // Covers as a look's
  Resized,            // SDL's report of the window's size (Width x Height, Covers), where SDL follows it
  BordersRead,        // the frame the window has now (Borders); StatePending: a state change is yet to be read
  ScreensChanged,     // the displays changed
  ChangeTold,         // the game was told of the untold change
};

struct SysWindowEvent {
  SysWindowEvent() = default;
  SysWindowEvent(SysWindowEventKind kind) : Kind(kind) {}
  SysWindowEventKind Kind = SysWindowEventKind::ChangeTold;
  bool Fullscreen = false, Maximised = false, Written = false;
  bool Matches = false, Covers = false;
  bool Sent = false, Ours = false;
  bool KeptWhereItIs = false;
  bool StatePending = false;
  bool Again = false;
  unsigned long Serial = 0;
  int Width = 0, Height = 0, WasWidth = 0, WasHeight = 0;
  SysBorders Borders;
};

// What the follower says under --verbose; the caller adds the sizes.
enum class SysWindowSay {
  Nothing,
  FullscreenAskedFor,   // "window: full screen asked for"
  FullscreenNoManager,  // "window: full screen with no window manager at W x H"
  FullscreenGranted,    // "window: full screen granted at W x H"
  FullscreenNotGranted, // "window: full screen not granted, windowed"
  FullscreenLateAskedBack,  // "window: full screen given late, asked back"
  Windowed,             // "window: windowed"
  NoLongerMaximised,    // "window: no longer maximised"
  SizeHeldMaximised,    // "window: size held at W x H (maximised)"
  SizeHeldAnswered,     // "... , as the window manager answered"
  SizeHeldNoAnswer,     // "... , no answer came"
  KeptWhereItIs,        // "window: kept where it is"
  SizedFromOutside,     // "window: full screen sized from outside, windowed at W x H"
  HeldByManager,        // "window: full screen held by the window manager"
  ManagersLeftOver,     // "window: windowed, though the window manager still says full screen"
};

// What to send, in this order.
struct SysWindowRequests {
  SysWindowSay Say[2] = {SysWindowSay::Nothing, SysWindowSay::Nothing};
  bool Fill = false;                   // cover the display, frameless (no manager)
  bool Unfill = false;
  bool FreeSize = false;               // let the manager give any size
  bool SdlFullscreen = false;          // SDL's desktop full screen
  bool SdlWindowed = false;
  bool EndManagersFullscreen = false;  // asked of the manager itself
  bool SetSize = false;                // SizeAsked: the size is to be asked for and the window placed
  bool TakeAskedSize = false;          // a maximised window let go: the game's size again
  bool TellSize = false;               // SDL before 2.28 takes the window's real size
  bool PlaceAgain = false;             // placed anew for the frame learnt since
};

struct SysWindowStep {
  SysWindowState State;
  SysWindowRequests Requests;
};
SysWindowStep SysStepWindow(const SysWindowState& state, const SysWindowEvent& event, const SysWindowFacts& facts);
