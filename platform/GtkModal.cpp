/*
 * Gives the UI thread its part while a GTK dialog is up: whether dialogs can be shown at all, and
 * one pass over its message queue between checks for display loss and termination.
 */
#include "platform/GtkModal.h"

#include "platform/DisplayLoss.h"
#include "platform/GtkSession.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "platform/Termination.h"

bool GtkCanShowDialogs() {
    return !IsHeadlessDisplay() && StartGtkSession();
}

bool ServeMessagesWhileModal() {
    if (DisplayLost() || TerminationRequested()) return false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        // Thread messages (no window) only wake the loop.
        if (msg.hwnd) DispatchMessageA(&msg);
    }
    // Checked again because a message dispatched above can run long enough for the display to go
    // or an end to be asked for.
    return !DisplayLost() && !TerminationRequested();
}
