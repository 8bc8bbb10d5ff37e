/*
 * Sets up the ranking name entry dialog. The constructor places the dialog 240 by 220 past the
 * parent's position and moves the mouse cursor over it. OnInitDialog fills the single edit field
 * and selects its text. Confirm writes the field back to the caller's string.
 */
#include "gui/NameEntryDlg.h"

#include "gui/DialogTemplates.h"

cNameEntryDlg::cNameEntryDlg(cWnd* parent, cWndList* ownerList, std::string* name, bool english)
    : m_pName(name), m_bEnglish(english) {
    Init(IDD_NAME_ENTRY, parent, 0, ownerList);
    int px = 0, py = 0;
    if (parent) parent->GetPos(px, py);
    SetKeptPosition(px + 240, py + 220);
    SetWindowParams(160, 130, px + 240, py + 220, 0, 0, 0, 0, 0);
    // The cursor lands 80 and 65 past the dialog's corner, half of the 160 and 130 passed to
    // SetWindowParams, so a parent at (0, 0) puts it at (320, 285).
    m_CursorX = px + 240 + 80;
    m_CursorY = py + 220 + 65;
    SetCursorPos(m_CursorX, m_CursorY); // onto the dialog
    m_Param.id = IDC_NAME;
    m_Param.value = &m_Typed;
    m_Param.bufferSize = 4;
    m_Param.maxCharsPerLine = 3;
    m_Param.maxLines = 1;
    m_Param.doubleByte = 1;
    m_Edits.resize(1);
}

int cNameEntryDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDlg::OnInitDialog(wParam, lParam);
    // The field edits a copy, so that closing the dialog leaves the name as it was.
    m_Typed = m_pName ? *m_pName : std::string();
    for (cEditCtrl& e : m_Edits) {
        e.Attach(this, m_Param);
        AddCtrl(&e);
    }
    ShowValues();
    SetFocus(m_Edits[0].Handle());
    SendMessageA(m_Edits[0].Handle(), EM_SETSEL, 0, 0x7FFFFFFF);
    if (m_bEnglish) SetDlgItemTextA(m_hWnd, IDC_NAME_LABEL, "     Name");
    SetFocusReturn(&m_Edits[0]);
    return 1;
}

void cNameEntryDlg::Confirm() {
    if (m_pName) *m_pName = m_Typed;
}
