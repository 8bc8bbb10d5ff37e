// A window of the player's main window procedure for the scope, made the main
// window (hMainWnd) while it lives. Its end posts WM_QUIT to this thread, as
// the player's main window does: that is taken off with whatever else waits,
// so that no later test's message loop ends on it.
#pragma once

#include "app/App.h"
#include "foundation/Fault.h"
#include "platform/Messages.h"

#include <string>

class cScopedMainWindow {
public:
    explicit cScopedMainWindow(const char* className) : className_(className) {
        if (RegisterWindowClass(className, MainWndProc)) window_ = CreateWindowA(className, "");
        before_ = hMainWnd.exchange(window_);
    }
    ~cScopedMainWindow() {
        // The end clears hMainWnd: the one before is put back after it.
        if (window_) DestroyWindow(window_);
        hMainWnd = before_;
        UnregisterWindowClass(className_.c_str());
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    cScopedMainWindow(const cScopedMainWindow&) = delete;
    cScopedMainWindow& operator=(const cScopedMainWindow&) = delete;

    // Null when the window could not be made.
    HWND Handle() const { return window_; }

private:
    std::string className_;
    HWND window_ = nullptr;
    HWND before_ = nullptr;
};
