/*
 * Handlers for the main window's replay messages, each running a file dialog, then reporting
 * through bDialogResult and setting bDialogDone. Opening reads into a fresh cPlayData and copies
 * it into PlayData and ReplayPlayData only when the read succeeds. Saving proposes a name made
 * from the play data and the local time, asks before replacing an existing file, and writes either
 * the current recording or the previous one.
 */
#include "app/ReplayRequests.h"

#include "app/DialogRequests.h"
#include "foundation/ErrorLog.h"
#include "foundation/Fault.h"
#include "foundation/MessageBox.h"
#include "gui/FileDlg.h"
#include "gui/Wnd.h"
#include "platform/PathResolver.h"
#include "project/IniSetting.h"
#include "project/PlayData.h"
#include "project/Replay.h"
#include "project/ReplayPath.h"
#include "project/Stage.h"
#include "project/StageLoad.h"

namespace {

// A missing window gives the dialogs no owner.
HWND Owner(cWnd* window) {
    return window ? window->Handle() : nullptr;
}

// True when the player agrees to replace the file at `path`.
bool MaySaveOver(const std::string& path) {
    const std::string text = path + " は既に存在します。\n上書きしますか？";
    // MB_DEFBUTTON2 makes No the default button; only IDYES allows saving over the file.
    return MesBox(text.c_str(), "確認", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace

LRESULT OnReplayOpenRequest(cWnd* mainWindow) {
    std::string path;
    bool chosen = false;
    {
        // The hold spans only the dialog and ends before the file is read.
        cDialogTime hold;
        chosen = ChooseFile(Owner(mainWindow), FILEDLG_OPEN_REPLAY, IniSetting.English != 0, path);
    }
    int result = 0;
    if (chosen) {
        // A file older than the play data's part starts from a new play-through.
        cPlayData data;
        data.Init();
        // The data is initialised before the load, so the load starts from a new play-through's
        // values.
        if (Replay.LoadFile(path, Stage, ReplayStage, data)) {
            Replay.RewindPlayback();
            PlayData = data;
            ReplayPlayData = data;
            result = 1;
        } else {
            // On failure the globals are untouched, the error is shown and the program is asked to
            // close; result stays 0.
            ShowFileLoadError(path);
            PostMainWindowClose();
        }
    }
    // The result is stored before the done flag, so whoever waits on the flag reads the final
    // result.
    bDialogResult = result;
    bDialogDone = 1;
    return 0;
}

LRESULT OnReplaySaveRequest(cWnd* mainWindow, WPARAM which) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::string path = MakeReplayPath(PlayData, now).path;
    bool chosen = false;
    {
        cDialogTime hold;
        chosen = ChooseFile(Owner(mainWindow), FILEDLG_SAVE_REPLAY, IniSetting.English != 0, path);
        // Declining to save over a file counts as a cancel.
        if (chosen && PathExists(path) && !MaySaveOver(path)) chosen = false;
    }
    int result = 0;
    if (chosen) {
        cReplay& recorder = which == 0 ? Replay : PrevReplay;
        cPlayData& data = which == 0 ? ReplayPlayData : PrevReplayPlayData;
        // A write failure shows its message and leaves result 0; nothing else changes.
        if (recorder.SaveFile(path, Stage, ReplayStage, data))
            result = 1;
        else
            ReportErrorBox("リプレイファイル %s の保存に失敗しました！", path.c_str());
    }
    bDialogResult = result;
    bDialogDone = 1;
    return 0;
}
