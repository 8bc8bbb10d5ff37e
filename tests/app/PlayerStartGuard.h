// For a test that starts the player in the test program's own process, as
// WinMain does (InstallSeams first, then InitProgram and ShutdownProgram):
// the player's seams are installed for the scope, and what a start sets up for
// the whole process is put back at its end (the seams, the play globals, the
// databases and the tables built from them, world map, common palette,
// settings, options, key layout and font faces it loads, the game object's scenes, the main window, and the
// WM_QUIT a main window's end leaves this thread), so that the tests after it find what a process of their
// own would give them.
#pragma once

#include "app/GameSceneGuard.h"
#include "app/Seams.h"
#include "fixtures/GameGlobals.h"
#include "fixtures/KeepValues.h"
#include "fixtures/RuntimeTablesGuard.h"
#include "foundation/Fault.h"
#include "foundation/KeyConfig.h"
#include "platform/Messages.h"
#include "project/CommonPalette.h"
#include "project/Database.h"
#include "project/IniSetting.h"
#include "project/OptionData.h"
#include "project/SystemBmp.h"
#include "project/WorldMap.h"

class cPlayerStartGuard {
public:
    cPlayerStartGuard() : window_(hMainWnd.load()) { InstallSeams(); }
    ~cPlayerStartGuard() {
        RemoveSeams();
        hMainWnd = window_;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    cPlayerStartGuard(const cPlayerStartGuard&) = delete;
    cPlayerStartGuard& operator=(const cPlayerStartGuard&) = delete;

private:
    cGameGlobalsGuard globals_;
    cGameSceneGuard scenes_;
    cRuntimeTablesGuard tables_;
    cKeepValues kept_{Database, WorldMap, CommonPalette, IniSetting, OptionData, KeyConfig, SystemFont};
    HWND window_;
};
