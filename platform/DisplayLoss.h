// The X display going away while the program runs (the server ends, the
// connection breaks). Xlib's own answer is to end the process on the spot,
// from inside whatever call noticed, with threads running, files open and
// the instance lock held. Here the loss is only noted: the connection stays
// dead (every later call on it returns at once) and the UI thread's pump
// turns the loss into a close, so the program ends in order.
//
// The program's window destroyed by another client (the display still
// there) is the same kind of end: Xlib's default answer to the first request
// on the gone window is to end the process. Here the gone window is noted,
// later errors on its connection are ignored, and the pump closes the
// program as the window's close box would.
#pragma once

struct SDL_Window;

// Watches the connection of the program's SDL window and the window itself
// (X11 only; others are left alone).
void WatchDisplayLoss(SDL_Window* window);
// Watches GTK's connection (an X `Display*`), opened apart from SDL's.
void WatchGtkDisplayLoss(void* xDisplay);
// True once a watched connection was lost.
bool DisplayLost();
// True once the program's window was found destroyed from outside.
bool ProgramWindowDestroyed();
// The program's window on the X server; 0 when there is none (not X11).
unsigned long ProgramXWindow();
// Sends what the program window's X connection holds unsent and gives its
// file descriptor, to wait on for the display's events; -1 when there is
// none (not X11) or it was lost. UI thread only.
int ProgramDisplayToWaitOn();
// Runs `handle` (SDL's handling of the display's events, UI thread) so that
// a display lost in the middle of it can't end the process: SDL uses some
// replies without looking (a focus event's keyboard check reads the modifier
// map it asked for), and a fault on one the lost connection did not give
// ends the handling there instead. False when the display was lost before
// or during it.
bool HandleDisplayEvents(void (*handle)());
// Asks whether the program's window is still there (its connection's
// thread, when it was hidden or lost the focus): a window that is gone
// counts as destroyed at once, not at the next drawing.
void ProbeProgramWindow();
