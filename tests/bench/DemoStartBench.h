// The demo game as an installed player finds it, for the benchmarks that
// start the player in their own process: the game copied to a scratch folder
// (which is the current folder while the object lives) with data\ made from
// default\ as at its first start, SDL's headless drivers unless the caller
// chose others, and the player's seams installed. Start() opens the window
// and runs InitProgram as WinMain does; Stop() shuts the player down and
// closes the window.
#pragma once

#include "app/App.h"
#include "app/Game.h"
#include "app/Seams.h"
#include "fixtures/TempDir.h"
#include "platform/SdlPresenter.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#ifdef BRINDLE_DEMO_DIR

class cDemoStart {
public:
    cDemoStart() {
        namespace fs = std::filesystem;
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        fs::copy(BRINDLE_DEMO_DIR, dir_.path(), fs::copy_options::recursive);
        fs::copy(dir_.path() / "default", dir_.path() / "data", fs::copy_options::recursive);
        InstallSeams();
    }
    ~cDemoStart() { Stop(); }
    cDemoStart(const cDemoStart&) = delete;
    cDemoStart& operator=(const cDemoStart&) = delete;

    // The window, opened as WinMain opens it; false when it can't be.
    bool OpenWindow() {
        presenter_.emplace();
        if (!presenter_->Open("", 640, 480, false)) return false;
        lpMainPresenter = &*presenter_;
        Game.nCurrentScene = SCENE_TITLE;
        return true;
    }
    // The window and the player's start on the demo.
    bool Start() { return OpenWindow() && InitProgram("", 1); }
    void Stop() {
        if (!presenter_) return;
        ShutdownProgram();
        lpMainPresenter = nullptr;
        presenter_->Close();
        presenter_.reset();
    }

    const std::filesystem::path& Folder() const { return dir_.path(); }

private:
    TempDir dir_;
    std::optional<cSdlPresenter> presenter_;
};

#endif
