/*
 * Each handler closes its cDialogTime scope before setting its done flag. By the time the sender
 * sees the flag, dialog mode is off and the threads are resumed.
 */
#include "app/DialogRequests.h"

#include "app/App.h"
#include "app/Game.h"
#include "foundation/Fault.h"
#include "foundation/Paths.h"
#include "graphics/Graphics.h"
#include "gui/FileDlg.h"
#include "gui/NameEntryDlg.h"
#include "project/IniSetting.h"
#include "project/NewPlayData.h"
#include "project/OptionData.h"
#include "project/Stage.h"
#include "project/StageLoad.h"

std::atomic<int> bDialogDone{0};
std::atomic<int> bDialogResult{0};
std::atomic<int> bNameEntryDone{0};
std::string strEntryName;

cDialogTime::cDialogTime() {
    DDSetDialogBoxMode(1);
    SuspendThreads();
}

// Dialog mode ends before the threads are resumed, so the resumed threads find it off.
cDialogTime::~cDialogTime() {
    DDSetDialogBoxMode(0);
    ResumeThreads();
}

bool StartStageFromFile(const std::string& path, int bSearch) {
    if (!StartFreePlayFromFile(PlayData, path, bSearch, bTestPlay != 0)) return false;
    // The path is remembered in the settings only after the stage has started.
    IniSetting.FreeStage = path;
    Game.nNextScene = SCENE_PLAY;
    return true;
}

LRESULT OnNameEntryRequest(cWnd* mainWindow) {
    // The target string is chosen before the dialog, and the dialog edits it in place.
    std::string* name = Game.nPlayMode == 5 ? &OptionData.RankingName : &strEntryName;
    {
        cDialogTime hold;
        cNameEntryDlg dlg(mainWindow, &WndList, name, IniSetting.English != 0);
        dlg.DoModal(0);
    }
    bNameEntryDone = 1;
    return 0;
}

LRESULT OnStageFileRequest(cWnd* mainWindow) {
    std::string path;
    bool chosen = false;
    {
        cDialogTime hold;
        chosen = ChooseFile(mainWindow ? mainWindow->Handle() : nullptr, FILEDLG_OPEN_STAGE,
                            IniSetting.English != 0, path);
    }
    if (chosen) {
        // A file that fails to load has shown its message; the program closes
        // in order, and the sender, told of the failure, starts nothing meanwhile.
        const bool started = StartStageFromFile(path, 0);
        // The close is posted, not sent, so this handler still returns. The result is stored
        // before bDialogDone, so a sender that sees done also sees the result.
        if (!started) PostMainWindowClose();
        bDialogResult = started ? 1 : 0;
    } else {
        bDialogResult = 0;
    }
    bDialogDone = 1;
    return 0;
}
