#pragma once
// The events the main loop takes, in the game's terms: keys as Windows
// virtual-key codes, mouse positions in client pixels. The video start-up
// (SysPlatform.h) tells this module when SDL's video runs.
#include <cstdint>

// Events the main loop sees. Kinds the game ignores never reach it.
enum class SysEventKind {
  None,
  Quit,
  KeyDown,
  KeyUp,
  SystemKeyDown,  // Alt held, or F10: never handed to the game as a key press
  SystemKeyUp,
  MouseMove,
  MouseButtonDown,
  MouseButtonUp,
  FocusGained,
  FocusLost,
  RenderTargetsReset,
  RenderDeviceReset,
  ControllerAdded,
  ControllerRemoved,
  Other,
};

struct SysEvent {
  SysEventKind Kind = SysEventKind::None;
  std::uint32_t VirtualKey = 0;  // key events: Windows virtual-key code (0 = no translation)
  std::int32_t X = 0;            // mouse events: client pixels
  std::int32_t Y = 0;
  std::int32_t Button = 0;       // mouse button index 0 left, 1 right, 2 middle
  bool Repeat = false;           // key-downs: the keyboard's auto-repeat, not a new press
  bool Observed = false;         // this very event was handed to the input observer when SDL made it
};

// Key and focus events handed over the moment SDL makes them, inside its
// event pump: in step with the keyboard state SysIsVirtualKeyDown reads,
// however far behind the main loop takes them out of the queue. They still
// come out of SysPollEvent, marked Observed. Only events made on the thread
// that started the video are handed over; the others, and those that
// reached the queue without passing SDL's watches, come out unmarked, for
// the loop to count. Null hands nothing over.
using SysInputObserver = void (*)(const SysEvent& event);
void SysObserveInput(SysInputObserver observer);

// Takes at most one event the game cares about; drains the rest. A request
// to end (SysQuit.h) and a window destroyed from outside come as a quit; a
// display found lost ends the game there, before SDL's pump is entered.
bool SysPollEvent(SysEvent& event);
// Sleeps up to timeoutMs or until an event arrives; not at all once the
// display is lost.
void SysWaitEvent(int timeoutMs);
// What the game's own "close" (posting WM_CLOSE) becomes.
void SysPostQuit();

// SDL's video has started, on the thread that will take the events, with a
// driver that has events of its own or not (dummy, offscreen).
void SysEventsStarted(bool driverHasEvents);
// SDL's video has ended: nothing is taken until it starts again.
void SysEventsStopped();
// A new main window: its end from outside is told once more.
void SysEventsWindowMade();
