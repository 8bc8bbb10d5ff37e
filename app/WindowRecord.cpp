/*
 * Converts between the window's screen position and a record kept relative to the work area, and
 * uses that conversion to save the presenter's window to a file and to restore it from one. Saving
 * reads the position, client size and maximised state from the presenter. Restoring loads the
 * record, clamps it onto the current work area and then moves the window.
 */
#include "app/WindowRecord.h"

#include "platform/Desktop.h"
#include "platform/SdlPresenter.h"

cWindowData WindowRecordAt(int x, int y, int width, int height, const RECT& workArea, bool maximised) {
    cWindowData record;
    // For example, a window at (100, 80) on a work area whose top-left corner is (0, 30) is stored
    // as (100, 50).
    record.nX = x - workArea.left;
    record.nY = y - workArea.top;
    record.nClientWidth = width;
    record.nClientHeight = height;
    record.bMaximised = maximised ? 1 : 0;
    return record;
}

void PlaceFromWindowRecord(cWindowData& record, const RECT& workArea, int& x, int& y) {
    // The record is clamped in place first, so the returned position always comes from the clamped
    // values.
    record.Clamp(workArea.right - workArea.left, workArea.bottom - workArea.top, kClientWidth, kClientHeight);
    x = workArea.left + record.nX;
    y = workArea.top + record.nY;
}

bool SaveWindowRecord(cSdlPresenter* presenter, const std::string& path) {
    if (!presenter || presenter->IsMinimised()) return false;
    int x = 0, y = 0, width = 0, height = 0;
    if (!presenter->GetPosition(x, y) || !presenter->GetClientSize(width, height)) return false;
    return WindowRecordAt(x, y, width, height, GetWorkArea(), presenter->IsMaximised()).SaveToFile(path);
}

bool RestoreWindowRecord(cSdlPresenter* presenter, const std::string& path, bool resize, bool& maximise) {
    // This is cleared first, so every false return leaves the caller with false.
    maximise = false;
    cWindowData record;
    if (!presenter || !record.LoadFromFile(path)) return false;
    int x = 0, y = 0;
    PlaceFromWindowRecord(record, GetWorkArea(), x, y);
    presenter->SetPosition(x, y);
    if (resize) presenter->SetClientSize(record.nClientWidth, record.nClientHeight);
    maximise = record.bMaximised != 0;
    if (maximise) presenter->Maximise();
    return true;
}
