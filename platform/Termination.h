// A termination signal (SIGTERM, or SIGINT from Ctrl+C) asks the program to
// close in order. The signal only notes the request: the UI thread's pump
// turns it into WM_CLOSE, and a box, dialog or chooser that waits for a user
// ends as closed, so that the pump gets to run; a box asked for later is
// answered as closed at once. A second signal ends the process at once, as
// the signal would by itself.
#pragma once

// Takes over SIGTERM and SIGINT (before SDL starts, which then leaves them).
void WatchTerminationSignals();
// True once a termination signal came.
bool TerminationRequested();
