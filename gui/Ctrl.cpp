/*
 * Each control object binds a dialog control, found by id in Attach, to a program variable.
 * ShowValue writes the variable into the control and ReadValue writes it back, but ReadValue does
 * nothing while the dialog reports it is writing. Edit fields are refitted through FitEditText on
 * each text change. Scroll objects keep a clamped position that the dialog moves.
 */
#include "gui/Ctrl.h"

#include "gui/Dlg.h"
#include "platform/Cp932.h"
#include "platform/InputDevices.h"
#include "platform/WindowEvents.h"

#include <algorithm>
#include <vector>

void cCtrl::Enable(bool enable) {
    EnableWindow(m_hWnd, enable ? TRUE : FALSE);
}

void cCtrl::Attach(cDlg* dialog, WORD id) {
    m_pDlg = dialog;
    // With no dialog the handle is null, and GetDlgItem then finds no control window.
    m_hDlg = dialog ? dialog->Handle() : nullptr;
    m_Id = id;
    m_hWnd = GetDlgItem(m_hDlg, id);
}

void cCtrl::SetText(const char* text) {
    SetWindowTextA(m_hWnd, text ? text : "");
}

// --- cEditCtrl ---------------------------------------------------------------

namespace {

// Bytes of the first `chars` characters of `line`, and its characters: a
// Shift-JIS pair counts once when `doubleByte` is set, else every byte counts.
std::size_t BytesOfChars(const std::string& line, int chars, bool doubleByte) {
    // Negative counts are treated as 0.
    const std::size_t n = chars > 0 ? static_cast<std::size_t>(chars) : 0;
    // Single-byte counts are capped at the line length, so the substr and resize calls below never
    // pass the end.
    return doubleByte ? Cp932LengthOfChars(line, n) : std::min(n, line.size());
}

int CharCount(const std::string& line, bool doubleByte) {
    return static_cast<int>(doubleByte ? Cp932CharCount(line) : line.size());
}

} // namespace

std::string FitEditText(const std::string& text, int maxCharsPerLine, int maxLines, bool doubleByte,
                        bool breakLines, DWORD* caret) {
    // Split on "\r\n" (or a lone "\r").
    std::vector<std::string> lines(1);
    // Each '\r' starts a new line and a following '\n' is consumed with it; a lone '\n' stays as
    // text. For example, "ab\r\ncd\rx" gives "ab", "cd", "x".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    if (breakLines && maxCharsPerLine > 0) {
        std::vector<std::string> broken;
        std::size_t offset = 0; // byte offset of the line in the original text
        for (std::string& line : lines) {
            std::size_t used = 0;
            // A too-long line is cut into pieces of maxCharsPerLine characters. With 3 single-byte
            // characters, "abcdefg" becomes "abc", "def", "g".
            while (CharCount(line.substr(used), doubleByte) > maxCharsPerLine) {
                const std::size_t part = BytesOfChars(line.substr(used), maxCharsPerLine, doubleByte);
                broken.push_back(line.substr(used, part));
                used += part;
                // The caret moves by the 2 bytes of each inserted "\r\n" that lies before it.
                // offset adds 2 per original line for the break that separated it.
                if (caret && *caret > offset + used) *caret += 2;
            }
            broken.push_back(line.substr(used));
            offset += line.size() + 2;
        }
        lines = std::move(broken);
    }
    // Lines past maxLines are dropped from the end.
    if (maxLines > 0 && static_cast<int>(lines.size()) > maxLines)
        lines.resize(static_cast<std::size_t>(maxLines));
    // Only the last line is cut to the character limit here; with breakLines off, earlier lines
    // keep their length.
    if (maxCharsPerLine > 0 && !lines.empty()) {
        std::string& last = lines.back();
        last.resize(BytesOfChars(last, maxCharsPerLine, doubleByte));
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += "\r\n";
        out += lines[i];
    }
    // The caret is kept inside the new text.
    if (caret) *caret = std::min<DWORD>(*caret, static_cast<DWORD>(out.size()));
    return out;
}

void cEditCtrl::OnNotifyCode(WORD code) {
    if (code == EN_UPDATE) OnChange();
}

void cEditCtrl::Attach(cDlg* dialog, const EDITPARAM& param) {
    cCtrl::Attach(dialog, param.id);
    m_Param = param;
    // Zero or negative limits are replaced by defaults.
    if (m_Param.bufferSize <= 0) m_Param.bufferSize = 4096;
    if (m_Param.maxCharsPerLine <= 0) m_Param.maxCharsPerLine = 1024;
    if (m_Param.maxLines <= 0) m_Param.maxLines = 32;
    // A one-line field counting characters takes no more of them than its
    // line holds as they are typed; the line breaker keeps the rest in bounds.
    if (m_Param.maxLines == 1 && m_Param.doubleByte) SetEditCharLimit(m_hWnd, m_Param.maxCharsPerLine);
    ShowValue();
}

void cEditCtrl::ShowValue() {
    SetDlgItemTextA(m_hDlg, m_Id, m_Param.value ? m_Param.value->c_str() : "");
}

void cEditCtrl::ReadValue() {
    if (!m_Param.value || (m_pDlg && m_pDlg->IsWriting())) return;
    // In double-byte mode the buffer allows two bytes per character; for example, bufferSize 4096
    // allows 8191. The vector has one more zero byte, so the text is always terminated.
    const int limit = m_Param.doubleByte ? 2 * m_Param.bufferSize - 1 : m_Param.bufferSize;
    std::vector<char> buffer(static_cast<std::size_t>(limit) + 1, 0);
    GetDlgItemTextA(m_hDlg, m_Id, buffer.data(), limit);
    *m_Param.value = buffer.data();
}

void cEditCtrl::OnChange() {
    // m_bInChange stops re-entry: writing the fitted text back raises EN_UPDATE, which calls
    // OnChange again.
    if (m_bInChange || !m_Param.value) return;
    m_bInChange = true;
    std::vector<char> buffer(static_cast<std::size_t>(2 * m_Param.bufferSize) + 1, 0);
    GetDlgItemTextA(m_hDlg, m_Id, buffer.data(), static_cast<int>(buffer.size()));
    const std::string text = buffer.data();
    DWORD start = 0, end = 0;
    SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // While Backspace is held (high bit set, so the value is negative), long lines are not broken.
    const bool breakLines = GetAsyncKeyState(VK_BACK) >= 0;
    DWORD caret = end;
    const std::string fitted = FitEditText(text, m_Param.maxCharsPerLine, m_Param.maxLines,
                                           m_Param.doubleByte != 0, breakLines, &caret);
    *m_Param.value = fitted;
    // The text is written back, and the caret moved, only when fitting changed it.
    if (fitted != text) {
        SetDlgItemTextA(m_hDlg, m_Id, fitted.c_str());
        SendMessageA(m_hWnd, EM_SETSEL, caret, caret);
    }
    m_bInChange = false;
}

// --- Check boxes and radio buttons -------------------------------------------

void cCheckBoxCtrl::Attach(cDlg* dialog, WORD id, std::int32_t* value) {
    cCtrl::Attach(dialog, id);
    m_pValue = value;
}

void cCheckBoxCtrl::ShowValue() {
    // The stored value is passed as the check state (BST_UNCHECKED 0, BST_CHECKED 1,
    // BST_INDETERMINATE 2).
    if (m_pValue) SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(*m_pValue), 0);
}

void cCheckBoxCtrl::ReadValue() {
    if (!m_pValue || (m_pDlg && m_pDlg->IsWriting())) return;
    *m_pValue = static_cast<std::int32_t>(SendMessageA(m_hWnd, BM_GETCHECK, 0, 0));
}

void cRadioCtrl::Attach(cDlg* dialog, WORD id, std::int32_t* value, std::int32_t buttonValue) {
    cCtrl::Attach(dialog, id);
    m_pValue = value;
    m_ButtonValue = buttonValue;
}

void cRadioCtrl::ShowValue() {
    if (m_pValue)
        SendMessageA(m_hWnd, BM_SETCHECK, *m_pValue == m_ButtonValue ? BST_CHECKED : BST_UNCHECKED, 0);
}

void cRadioCtrl::ReadValue() {
    if (!m_pValue || (m_pDlg && m_pDlg->IsWriting())) return;
    // Only the checked button writes its value; the unchecked buttons of the group leave the
    // shared word alone.
    if (SendMessageA(m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED) *m_pValue = m_ButtonValue;
}

// --- cScrollCtrl ---------------------------------------------------------------

void cScrollCtrl::Attach(cDlg* dialog, WORD id, const Params& params, cWnd* owner, int bar) {
    cCtrl::Attach(dialog, id);
    m_Params = params;
    m_pOwner = owner;
    // Without an owner the bar is a control (SB_CTL), whatever bar is passed.
    m_Bar = owner ? bar : SB_CTL;
    m_Pos = params.min;
}

void cScrollCtrl::SetPosition(int pos) {
    // The highest position is max - (page - 1), never below min. For example, with min 0, max 99
    // and page 10 the top is 90, so 120 becomes 90 and -5 becomes 0.
    const int top = std::max(m_Params.min, m_Params.max - std::max(m_Params.page - 1, 0));
    m_Pos = std::clamp(pos, m_Params.min, top);
}

LRESULT cScrollCtrl::FilterMessage(UINT message) {
    return message == WM_RBUTTONUP ? 0 : 1;
}

void AddCtrlStyle(cCtrl* control, DWORD bits) {
    // Only WS_DISABLED is acted on: it disables the window here and enables it again in
    // RemoveCtrlStyle.
    if (control && control->Handle() && (bits & WS_DISABLED)) EnableWindow(control->Handle(), FALSE);
}

void RemoveCtrlStyle(cCtrl* control, DWORD bits) {
    if (control && control->Handle() && (bits & WS_DISABLED)) EnableWindow(control->Handle(), TRUE);
}
