/*
 * Runs dialogs from a template without a native toolkit. DialogBoxIndirectParamA makes a window
 * for the dialog and one per item, records their state in one shared registry, sends WM_INITDIALOG
 * and hands the run to the current presenter. By default that presenter replays the steps pushed
 * for the template id, then gives a default answer. The control window procedure answers check and
 * selection messages from the registry, which also holds the edit limits, enable and visibility
 * flags and focus. EndDialog only marks the dialog ended: the presenter loop stops, and the
 * creating call then destroys the windows and drops their registry entries.
 */
#include "platform/Dialog.h"

#include "platform/Cp932.h"
#include "platform/KeyboardHook.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

constexpr char kDialogClass[] = "#32770";
constexpr char kControlClass[] = "#control";

// One per item window, keyed by its HWND; the control window procedure reads and writes check and
// selection here.
struct ControlState {
    HWND dialog = nullptr;
    DlgItemKind kind = DlgItemKind::Static;
    WORD id = 0;
    WPARAM check = BST_UNCHECKED;
    DWORD selStart = 0, selEnd = 0;
    int charLimit = 0; // edit fields: 0 none
};

// A window without an entry counts as enabled and visible; the first EnableWindow or ShowWindow on
// it creates one.
struct WindowFlags {
    bool enabled = true;
    bool visible = true;
};

struct DialogState;

// One mutex guards every map and the focus. A dialog pointer here refers to state owned by the
// DialogBoxIndirectParamA call running it, and stays valid only until that call erases it.
struct Registry {
    std::mutex m;
    std::map<HWND, ControlState> controls;
    std::map<HWND, DialogState*> dialogs;
    std::map<HWND, WindowFlags> flags;
    HWND focus = nullptr;
    bool classes = false;
};

Registry& Reg() {
    static Registry r;
    return r;
}

// Dialogs running on this thread, innermost last.
thread_local std::vector<HWND> tRunning;

cScriptedDialogPresenter gScriptedPresenter;
cDialogPresenter* gPresenter = &gScriptedPresenter;

struct ScriptEntry {
    WORD templateId;
    std::vector<DialogStep> steps;
};
std::mutex gScriptMutex;
std::vector<ScriptEntry> gScript;

// The first entry pushed for the id is taken and removed, so two runs of the same template use
// scripts in push order; with no entry the dialog gets the default answer.
bool TakeScript(WORD templateId, std::vector<DialogStep>& steps) {
    std::lock_guard<std::mutex> lock(gScriptMutex);
    auto it = std::find_if(gScript.begin(), gScript.end(),
                           [&](const ScriptEntry& e) { return e.templateId == templateId; });
    if (it == gScript.end()) return false;
    steps = std::move(it->steps);
    gScript.erase(it);
    return true;
}

// The caller must hold the registry mutex.
ControlState* ControlOf(HWND hwnd) {
    auto it = Reg().controls.find(hwnd);
    return it == Reg().controls.end() ? nullptr : &it->second;
}

// items[i] is the window made for dialog.items[i]; Item, Click and SelectRadio rely on that
// pairing by index.
struct DialogState final : cDialogRun {
    HWND hwnd = nullptr;
    DLGTEMPLATE dialog;
    DLGPROC proc = nullptr;
    bool ended = false;
    INT_PTR result = 0;
    std::vector<HWND> items; // in template order
    bool placed = false;
    int x = 0, y = 0;

    HWND Window() const override { return hwnd; }
    const DLGTEMPLATE& Template() const override { return dialog; }
    bool Ended() const override { return ended; }

    // With a repeated id, only the first item is found.
    HWND Item(WORD id) const {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (dialog.items[i].id == id) return items[i];
        return nullptr;
    }
    // A radio button selects itself and clears the others of its group: the
    // radio buttons next to it in template order.
    void SelectRadio(std::size_t index) {
        // Kinds Static, Radio, Radio, Radio, PushButton with index 2 give first 1 and last 3: item
        // 2 is checked, items 1 and 3 cleared. Two radio groups with nothing between them act as
        // one.
        std::size_t first = index, last = index;
        while (first > 0 && dialog.items[first - 1].kind == DlgItemKind::RadioButton) --first;
        while (last + 1 < items.size() && dialog.items[last + 1].kind == DlgItemKind::RadioButton) ++last;
        for (std::size_t i = first; i <= last; ++i)
            SendMessageA(items[i], BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // Acts on the first enabled item with the id, and on nothing once the dialog has ended. A
    // check box toggles before BN_CLICKED is sent, so the dialog procedure reads the new state.
    void Click(WORD id) override {
        for (std::size_t i = 0; i < items.size() && !ended; ++i) {
            if (dialog.items[i].id != id || !IsWindowEnabled(items[i])) continue;
            if (dialog.items[i].kind == DlgItemKind::CheckBox)
                SendMessageA(items[i], BM_SETCHECK, SendMessageA(items[i], BM_GETCHECK, 0, 0) ? 0 : 1, 0);
            else if (dialog.items[i].kind == DlgItemKind::RadioButton)
                SelectRadio(i);
            SendMessageA(hwnd, WM_COMMAND, MakeWParam(id, BN_CLICKED), reinterpret_cast<LPARAM>(items[i]));
            return;
        }
    }
    void Type(WORD id, const std::string& typed) override {
        HWND item = Item(id);
        if (!item || ended) return;
        // A full field takes no more characters.
        std::string text = typed;
        // The limit counts characters, a double-byte one as one: with a limit of 3, "a", two
        // double-byte characters and "b" (6 bytes) keep 5 bytes.
        if (const int limit = GetEditCharLimit(item); limit > 0)
            text.resize(Cp932LengthOfChars(text, static_cast<std::size_t>(limit)));
        SetWindowTextA(item, text.c_str());
        // The caret goes to the end of the new text, as a byte offset. EN_CHANGE is skipped when
        // the procedure ended the dialog on EN_UPDATE.
        const DWORD end = static_cast<DWORD>(text.size());
        SendMessageA(item, EM_SETSEL, end, end);
        SendMessageA(hwnd, WM_COMMAND, MakeWParam(id, EN_UPDATE), reinterpret_cast<LPARAM>(item));
        if (!ended) SendMessageA(hwnd, WM_COMMAND, MakeWParam(id, EN_CHANGE), reinterpret_cast<LPARAM>(item));
    }
    void CloseBox() override {
        if (!ended) SendMessageA(hwnd, WM_CLOSE, 0, 0);
    }
    // Goes to the keyboard hook only; the dialog procedure receives no message for the key.
    void Key(int virtualKey) override {
        if (ended) return;
        RunKeyboardHook(virtualKey, false);
        RunKeyboardHook(virtualKey, true);
    }
};

// Only the lookup is locked; the pointer is then used unlocked, while the run that owns it lasts.
DialogState* DialogOf(HWND hwnd) {
    std::lock_guard<std::mutex> lock(Reg().m);
    auto it = Reg().dialogs.find(hwnd);
    return it == Reg().dialogs.end() ? nullptr : it->second;
}

// The dialog procedure is called outside the registry lock, so it can call the functions here that
// take it. Unknown windows answer 0.
LRESULT DialogWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* d = DialogOf(hwnd);
    if (!d || !d->proc) return 0;
    return d->proc(hwnd, message, wParam, lParam);
}

LRESULT ControlWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard<std::mutex> lock(Reg().m);
    ControlState* c = ControlOf(hwnd);
    if (!c) return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
    case BM_GETCHECK:
        return static_cast<LRESULT>(c->check);
    case BM_SETCHECK:
        c->check = wParam;
        return 0;
    case EM_SETSEL:
        c->selStart = static_cast<DWORD>(wParam);
        c->selEnd = static_cast<DWORD>(lParam);
        return 0;
    case EM_GETSEL:
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = c->selStart;
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = c->selEnd;
        // The start takes the low 16 bits and the end is shifted 16, so offsets above 65535
        // overlap there; the out-parameters get the full values.
        return static_cast<LRESULT>(c->selStart | (c->selEnd << 16));
    case WM_CLOSE:
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

// DialogBoxIndirectParamA calls this before every dialog; the flag makes the registration happen
// once per process.
void RegisterClassesOnce() {
    std::lock_guard<std::mutex> lock(Reg().m);
    if (Reg().classes) return;
    RegisterWindowClass(kDialogClass, DialogWndProc);
    RegisterWindowClass(kControlClass, ControlWndProc);
    Reg().classes = true;
}

// Each step is written to `answered` before it runs, so the record shows it even when it ends the
// dialog. Wait writes nothing and blocks until a message arrives.
void ApplyStep(cDialogRun& dialog, const DialogStep& s, std::string& answered) {
    switch (s.kind) {
    case DialogStep::Click:
        answered += " click " + std::to_string(s.id);
        dialog.Click(s.id);
        break;
    case DialogStep::Type:
        answered += " type " + std::to_string(s.id) + " \"" + s.text + "\"";
        dialog.Type(s.id, s.text);
        break;
    case DialogStep::Close:
        answered += " close";
        dialog.CloseBox();
        break;
    case DialogStep::Key:
        answered += " key " + std::to_string(s.key);
        dialog.Key(s.key);
        break;
    case DialogStep::Wait:
        WaitMessage();
        break;
    }
}

} // namespace

// The script's steps, then the default answer: the default push button, else the close box.
void cScriptedDialogPresenter::Run(cDialogRun& dialog, std::string& answered) {
    std::vector<DialogStep> steps;
    const bool scripted = TakeScript(dialog.Template().id, steps);
    answered = "dialog " + std::to_string(dialog.Template().id) + (scripted ? " scripted:" : " default:");
    std::size_t next = 0;
    // Pending messages go first, then one step, so what a step posts is dispatched before the next
    // step. A run might record "dialog 120 scripted: click 1".
    while (!dialog.Ended()) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The program is closing: end the dialog as closed, and let the pump see the quit.
                PostQuitMessage(static_cast<int>(msg.wParam));
                answered += " quit";
                EndDialog(dialog.Window(), 0);
                break;
            }
            DispatchMessageA(&msg);
            continue;
        }
        if (next < steps.size()) {
            const DialogStep& s = steps[next++];
            ApplyStep(dialog, s, answered);
            continue;
        }
        // With several default push buttons, the last one in template order is clicked. The close
        // box comes next, and a forced end with 0 last.
        const DLGITEM* def = nullptr;
        for (const DLGITEM& item : dialog.Template().items)
            if (item.kind == DlgItemKind::DefPushButton) def = &item;
        if (def) {
            answered += " click " + std::to_string(def->id);
            dialog.Click(def->id);
        }
        if (!dialog.Ended()) {
            answered += " close";
            dialog.CloseBox();
        }
        if (!dialog.Ended()) EndDialog(dialog.Window(), 0); // a dialog that refuses to close
    }
}

cDialogPresenter& DialogPresenter() {
    return *gPresenter;
}

void SetDialogPresenter(cDialogPresenter* presenter) {
    // Null restores the scripted presenter.
    gPresenter = presenter ? presenter : &gScriptedPresenter;
}

void PushScriptedDialog(WORD templateId, std::vector<DialogStep> steps) {
    std::lock_guard<std::mutex> lock(gScriptMutex);
    // Entries for the same id queue in push order.
    gScript.push_back({templateId, std::move(steps)});
}

void ClearScriptedDialogs() {
    std::lock_guard<std::mutex> lock(gScriptMutex);
    gScript.clear();
}

INT_PTR DialogBoxIndirectParamA(HWND parent, const DLGTEMPLATE& dialog, DLGPROC proc, LPARAM param,
                                std::string* answered) {
    (void)parent;
    // -1 when there is no procedure or the dialog window can't be made.
    if (!proc) return -1;
    RegisterClassesOnce();
    auto state = std::make_unique<DialogState>();
    state->dialog = dialog;
    state->proc = proc;
    HWND hwnd = CreateWindowA(kDialogClass, dialog.title.c_str());
    if (!hwnd) return -1;
    state->hwnd = hwnd;
    for (const DLGITEM& item : dialog.items) {
        HWND c = CreateWindowA(kControlClass, item.text.c_str());
        std::lock_guard<std::mutex> lock(Reg().m);
        Reg().controls[c] = ControlState{hwnd, item.kind, item.id};
        state->items.push_back(c);
    }
    {
        std::lock_guard<std::mutex> lock(Reg().m);
        Reg().dialogs[hwnd] = state.get();
    }
    tRunning.push_back(hwnd);
    HWND first = nullptr;
    // Focus goes to the first item that is not static, a picture or a group box. A zero answer to
    // WM_INITDIALOG leaves focus to the procedure.
    for (std::size_t i = 0; i < dialog.items.size() && !first; ++i)
        if (dialog.items[i].kind != DlgItemKind::Static && dialog.items[i].kind != DlgItemKind::Picture &&
            dialog.items[i].kind != DlgItemKind::GroupBox)
            first = state->items[i];
    if (SendMessageA(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && first) SetFocus(first);

    std::string line;
    // A procedure that ended the dialog in WM_INITDIALOG skips the presenter, and `answered` gets
    // an empty string.
    if (!state->ended) {
        DialogPresenter().Run(*state, line);
    }
    if (answered) *answered = line;
    const INT_PTR result = state->result;

    // Teardown: each control's window and registry entries go, with focus cleared if it was on
    // one; the dialog's entry goes last, after which EndDialog and GetDlgItem on it fail.
    tRunning.pop_back();
    for (HWND c : state->items) {
        DestroyWindow(c);
        std::lock_guard<std::mutex> lock(Reg().m);
        Reg().controls.erase(c);
        Reg().flags.erase(c);
        if (Reg().focus == c) Reg().focus = nullptr;
    }
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    std::lock_guard<std::mutex> lock(Reg().m);
    Reg().dialogs.erase(hwnd);
    Reg().flags.erase(hwnd);
    return result;
}

// Only records the result; the windows stay until the run returns. Any registered dialog can be
// ended, not just the innermost.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* d = DialogOf(dialog);
    if (!d) return FALSE;
    d->result = result;
    d->ended = true;
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
    DialogState* d = DialogOf(dialog);
    return d ? d->Item(static_cast<WORD>(id)) : nullptr;
}

int GetDlgCtrlID(HWND control) {
    std::lock_guard<std::mutex> lock(Reg().m);
    ControlState* c = ControlOf(control);
    return c ? c->id : 0;
}

BOOL SetDlgItemTextA(HWND dialog, int id, const char* text) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextA(item, text ? text : "") : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        // An unknown id still leaves an empty string when the buffer has room.
        if (buffer && size > 0) buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(item, buffer, size));
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageA(item, message, wParam, lParam) : 0;
}

BOOL SetEditCharLimit(HWND edit, int chars) {
    std::lock_guard<std::mutex> lock(Reg().m);
    ControlState* c = ControlOf(edit);
    if (!c || c->kind != DlgItemKind::Edit) return FALSE;
    // Zero or less means no limit; only edit items accept one.
    c->charLimit = chars > 0 ? chars : 0;
    return TRUE;
}

int GetEditCharLimit(HWND edit) {
    std::lock_guard<std::mutex> lock(Reg().m);
    const ControlState* c = ControlOf(edit);
    return c ? c->charLimit : 0;
}

// Only recorded for GetDialogWindowPos, which answers false until a first move.
BOOL MoveDialogWindow(HWND dialog, int x, int y) {
    DialogState* d = DialogOf(dialog);
    if (!d) return FALSE;
    d->placed = true;
    d->x = x;
    d->y = y;
    return TRUE;
}

BOOL GetDialogWindowPos(HWND dialog, int& x, int& y) {
    const DialogState* d = DialogOf(dialog);
    if (!d || !d->placed) return FALSE;
    x = d->x;
    y = d->y;
    return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    if (!IsWindow(hwnd)) return FALSE;
    std::lock_guard<std::mutex> lock(Reg().m);
    WindowFlags& f = Reg().flags[hwnd];
    const bool wasDisabled = !f.enabled;
    f.enabled = enable != 0;
    // True when the window was disabled before the call.
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    if (!IsWindow(hwnd)) return FALSE;
    std::lock_guard<std::mutex> lock(Reg().m);
    auto it = Reg().flags.find(hwnd);
    return it == Reg().flags.end() || it->second.enabled ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int command) {
    if (!IsWindow(hwnd)) return FALSE;
    std::lock_guard<std::mutex> lock(Reg().m);
    WindowFlags& f = Reg().flags[hwnd];
    const bool was = f.visible;
    // Every command except SW_HIDE shows; the previous visibility is returned.
    f.visible = command != SW_HIDE;
    return was ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    if (!IsWindow(hwnd)) return FALSE;
    std::lock_guard<std::mutex> lock(Reg().m);
    auto it = Reg().flags.find(hwnd);
    return it == Reg().flags.end() || it->second.visible ? TRUE : FALSE;
}

HWND SetFocus(HWND hwnd) {
    // One focus for all dialogs and threads; the handle is not checked.
    std::lock_guard<std::mutex> lock(Reg().m);
    HWND previous = Reg().focus;
    Reg().focus = hwnd;
    return previous;
}

HWND GetFocus() {
    std::lock_guard<std::mutex> lock(Reg().m);
    return Reg().focus;
}

HWND GetActiveDialog() {
    // The innermost dialog running on this thread.
    return tRunning.empty() ? nullptr : tRunning.back();
}
