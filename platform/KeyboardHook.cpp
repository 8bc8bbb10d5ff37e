/*
 * Keeps one keyboard-hook table and one per-window composition-text table behind a single mutex,
 * standing in for the desktop's hook, active-window and input-method calls. SetWindowsHookExA
 * registers at most one keyboard procedure per thread and hands out a counter as its handle.
 * RunKeyboardHook, called with a key event, finds the calling thread's procedure and calls it.
 * Text set by SetCompositionString is read back through ImmGetCompositionStringA, whose context is
 * the window handle itself.
 */
#include "platform/KeyboardHook.h"

#include "platform/Dialog.h"

#include <map>
#include <mutex>

namespace {

struct HookRecord {
    HOOKPROC proc = nullptr;
    DWORD thread = 0;
};

std::mutex gHookMutex;
std::map<HHOOK, HookRecord> gHooks;
std::uintptr_t gNextHook = 0x100;
std::map<HWND, std::string> gComposition;
// The active window is per thread; GetActiveWindow reports an active dialog ahead of it.
thread_local HWND tActive = nullptr;

} // namespace

HHOOK SetWindowsHookExA(int kind, HOOKPROC proc, void*, DWORD threadId) {
    if (kind != WH_KEYBOARD || !proc) return nullptr;
    std::lock_guard<std::mutex> lock(gHookMutex);
    // A second hook on the same thread is refused, which is why CallNextHookEx can return 0.
    for (const auto& [h, rec] : gHooks)
        if (rec.thread == threadId) return nullptr;
    // Handles are counters, never dereferenced here; they serve only as map keys.
    HHOOK hook = reinterpret_cast<HHOOK>(gNextHook);
    gNextHook += 4;
    gHooks[hook] = HookRecord{proc, threadId};
    return hook;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    std::lock_guard<std::mutex> lock(gHookMutex);
    return gHooks.erase(hook) ? TRUE : FALSE;
}

LRESULT CallNextHookEx(HHOOK, int, WPARAM, LPARAM) {
    return 0; // one hook per thread: nothing comes after it
}

LRESULT RunKeyboardHook(int virtualKey, bool up) {
    HOOKPROC proc = nullptr;
    {
        std::lock_guard<std::mutex> lock(gHookMutex);
        const DWORD self = GetCurrentThreadId();
        for (const auto& [h, rec] : gHooks)
            if (rec.thread == self) proc = rec.proc;
    }
    // The procedure runs after the lock is released, so it can call SetWindowsHookExA or
    // UnhookWindowsHookEx on the non-recursive mutex without deadlock.
    if (!proc) return 0;
    // lParam as the desktop gives it: repeat count 1, bit 31 set on release.
    const LPARAM lParam = up ? static_cast<LPARAM>(0xC0000001u) : 1;
    return proc(HC_ACTION, static_cast<WPARAM>(virtualKey), lParam);
}

HWND GetActiveWindow() {
    if (HWND dialog = GetActiveDialog()) return dialog;
    return tActive;
}

HWND SetActiveWindow(HWND hwnd) {
    HWND previous = tActive;
    tActive = hwnd;
    return previous;
}

HIMC ImmGetContext(HWND hwnd) {
    // The context is the window handle cast, so ImmGetCompositionStringA looks it up in
    // gComposition by window.
    return IsWindow(hwnd) ? reinterpret_cast<HIMC>(hwnd) : nullptr;
}

BOOL ImmReleaseContext(HWND, HIMC) {
    return TRUE;
}

LONG ImmGetCompositionStringA(HIMC context, DWORD index, void* buffer, DWORD size) {
    if (index != GCS_COMPSTR || !context) return 0;
    std::lock_guard<std::mutex> lock(gHookMutex);
    auto it = gComposition.find(reinterpret_cast<HWND>(context));
    if (it == gComposition.end()) return 0;
    if (buffer && size) {
        // At most size bytes are copied and no terminating zero is added. The full length is
        // returned either way, so a call with a null buffer gives the size to allocate.
        const DWORD n = std::min<DWORD>(size, static_cast<DWORD>(it->second.size()));
        it->second.copy(static_cast<char*>(buffer), n);
    }
    return static_cast<LONG>(it->second.size());
}

void SetCompositionString(HWND hwnd, const std::string& text) {
    std::lock_guard<std::mutex> lock(gHookMutex);
    // Empty text removes the entry, so a later read returns 0, as for a window that never had
    // text.
    if (text.empty())
        gComposition.erase(hwnd);
    else
        gComposition[hwnd] = text;
}
