/*
 * Answers message boxes in a fixed order: a queued scripted answer first, then the closed-box
 * answer once termination is requested, then the installed presenter, and otherwise the default
 * button. Every answer not given by a user is written to stderr, with caption and text converted
 * from code page 932. The scripted queue lives in a function-local static guarded by its own
 * mutex. The presenter pointer falls back to a null presenter that never shows anything.
 */
#include "platform/MessageBox.h"

#include "platform/Cp932.h"
#include "platform/Termination.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>

namespace {

struct BoxState {
    std::mutex m;
    std::deque<int> scripted;
};

cNullMessageBoxPresenter NullPresenter;
cMessageBoxPresenter* Presenter = &NullPresenter;

BoxState& State() {
    static BoxState s;
    return s;
}

} // namespace

int DefaultMessageBoxAnswer(UINT type) {
    // Rows are the box kind MB_OK through MB_RETRYCANCEL, columns the default-button index.
    // Example: MB_YESNO | MB_DEFBUTTON2 is 0x0104, giving kind 4 and index 1, so IDNO.
    static const int buttons[6][3] = {
        {IDOK, IDOK, IDOK},      {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL},
    };
    UINT kind = type & MB_TYPEMASK;
    // A kind above 5 or an index above 2 falls back to row or column 0, so an unknown type answers
    // IDOK.
    if (kind > 5) kind = 0;
    UINT def = (type & MB_DEFMASK) >> 8;
    if (def > 2) def = 0;
    return buttons[kind][def];
}

std::vector<MessageBoxButton> MessageBoxButtons(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
        return {{IDYES, "Yes"}, {IDNO, "No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
    default:
        return {{IDOK, "OK"}};
    }
}

int ClosedMessageBoxAnswer(UINT type) {
    // The first Cancel or No in screen order wins: Yes/No/Cancel gives IDNO, OK/Cancel gives
    // IDCANCEL. MB_OK and Abort/Retry/Ignore have neither and get their default button.
    for (const MessageBoxButton& b : MessageBoxButtons(type))
        if (b.id == IDCANCEL || b.id == IDNO) return b.id;
    return DefaultMessageBoxAnswer(type);
}

bool IsHeadlessDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty DISPLAY or WAYLAND_DISPLAY counts as unset.
    return !(x11 && *x11) && !(wayland && *wayland);
}

MessageBoxOutcome ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    MessageBoxOutcome outcome;
    {
        // The lock covers only taking a scripted answer, not the presenter call, so answers can be
        // pushed while a box is shown.
        std::lock_guard<std::mutex> lock(State().m);
        if (!State().scripted.empty()) {
            outcome.answer = State().scripted.front();
            State().scripted.pop_front();
            outcome.unattended = true;
        }
    }
    if (!outcome.unattended && TerminationRequested()) {
        // The program is asked to end: nobody is kept waiting for an answer.
        outcome.answer = ClosedMessageBoxAnswer(type);
        outcome.unattended = true;
    }
    if (!outcome.unattended) {
        // A presenter returning false, as the null one does, falls through to the default button
        // and the stderr line.
        if (!IsHeadlessDisplay() && Presenter->Show(owner, text, caption, type, outcome.answer))
            return outcome;
        outcome.answer = DefaultMessageBoxAnswer(type);
        outcome.unattended = true;
    }
    std::fprintf(stderr, "[%s] %s -> %d\n", Cp932ToUtf8(caption).c_str(), Cp932ToUtf8(text).c_str(),
                 outcome.answer);
    return outcome;
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    return ShowMessageBox(owner, text ? text : "", caption ? caption : "", type).answer;
}

cMessageBoxPresenter& MessageBoxPresenter() {
    return *Presenter;
}

void SetMessageBoxPresenter(cMessageBoxPresenter* presenter) {
    // Null restores the null presenter, so Presenter is never null when dereferenced.
    Presenter = presenter ? presenter : &NullPresenter;
}

void PushScriptedMessageBoxAnswer(int answer) {
    std::lock_guard<std::mutex> lock(State().m);
    State().scripted.push_back(answer);
}

void ClearScriptedMessageBoxAnswers() {
    std::lock_guard<std::mutex> lock(State().m);
    State().scripted.clear();
}
