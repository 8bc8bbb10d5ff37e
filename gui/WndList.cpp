/*
 * Defines the main window's list object and the steps that release, show, hide, enable and disable
 * the listed windows and controls.
 */
#include "gui/WndList.h"

#include "gui/Ctrl.h"
#include "gui/Wnd.h"

cWndList WndList;

// Each control entry runs its release function before the lists are emptied, while listed windows
// are only forgotten.
cWndList::~cWndList() {
    for (CtrlEntry& entry : m_CtrlList) Erase(entry);
    m_CtrlList.clear();
    m_WndList.clear();
}

void cWndList::RemoveControl(cCtrl* control) {
    m_CtrlList.remove_if([control](const CtrlEntry& e) { return e.control == control; });
}

// Clearing both fields makes a second Erase of the same entry do nothing.
void cWndList::Erase(CtrlEntry& entry) {
    if (entry.release && entry.control) entry.release(entry.control);
    entry.control = nullptr;
    entry.release = nullptr;
}

void cWndList::ShowAll(bool show) {
    for (cWnd* w : m_WndList)
        if (w) ShowWindow(w->Handle(), show ? SW_SHOW : SW_HIDE);
    for (const CtrlEntry& e : m_CtrlList)
        if (e.control && e.control->Handle()) ShowWindow(e.control->Handle(), show ? SW_SHOW : SW_HIDE);
}

void cWndList::EnableAll(bool enable) {
    for (cWnd* w : m_WndList) {
        if (!w) continue;
        if (enable)
            w->RemoveStyle(WS_DISABLED);
        else
            w->AddStyle(WS_DISABLED);
    }
    for (const CtrlEntry& e : m_CtrlList) {
        if (enable)
            RemoveCtrlStyle(e.control, WS_DISABLED);
        else
            AddCtrlStyle(e.control, WS_DISABLED);
    }
}
