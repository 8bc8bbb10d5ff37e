// What stage play needs of the game object that runs the screen scenes: the
// play mode, where the scene was entered from, the fade length, the frame
// rate, the hand-over to the next scene and the presentation of a frame that
// a worker thread draws. The game object lives above stage play, so it is
// reached through this interface; until one is installed a null host stands
// in (free play, entered from the title, nothing presented, no rankings).
#pragma once

#include "platform/Seam.h"

#include <string>

class cPlayHost {
public:
    virtual ~cPlayHost() = default;

    // 0 story new, 1 story continued, 2 challenge, 3 free play, 4 replay playback.
    virtual int PlayMode() = 0;
    // The scene the play scene was entered from (4 when from itself).
    virtual int PreviousScene() = 0;
    // Frames of a fade.
    virtual int FadeLength() = 0;
    virtual void SetFrameRate(int fps) = 0;
    // The scene to run next; the previous scene becomes the play scene.
    virtual void SwitchTo(int scene) = 0;
    // Waits for the next frame and shows the back buffer (worker threads).
    virtual void WaitNextFrame() = 0;
    virtual void Present() = 0;
    // Gives back the pictures a lost display took before a worker draws on
    // them: 0 when they could not be restored.
    virtual int RestoreLostSurfaces() = 0;
    // The program is the active application (workers idle while it is not).
    virtual int IsActive() = 0;
    // 0 story, 1 challenge, 2 free play, 3 replay: the rules of the play-through.
    virtual int GameKind() = 0;
    // Non-zero when the rankings run for this game kind.
    virtual int RankingsOn() = 0;
    // The program was started on one stage file to try it out (test play), and
    // by the editor.
    virtual int TestPlay() = 0;
    virtual int EditorStarted() = 0;
    // Asks the player for the name to enter into the rankings, starting from
    // `name`; blocks until the entry is done and leaves the entered name there.
    virtual void EnterRankingName(std::string& name) = 0;
    // Starts the stage file at `path` again as a new free-play start (new
    // play data, the stage read again): 0 when it can't be loaded.
    virtual int StartStageFromFile(const std::string& path) = 0;
    // Forgets which screen music was asked for last, so that the screens ask
    // for theirs again after the stage music (every stage set-up).
    virtual void ClearRequestedMusic() = 0;
};

cPlayHost& PlayHost();
// Installs a host; nullptr restores the null host. Installed at start-up, or
// by a test's guard.
void SetPlayHost(cPlayHost* host);

class cNullPlayHost : public cPlayHost {
public:
    int PlayMode() override { return 3; }
    int PreviousScene() override { return 0; }
    int FadeLength() override { return 10; }
    void SetFrameRate(int) override {}
    void SwitchTo(int) override {}
    void WaitNextFrame() override {}
    void Present() override {}
    int RestoreLostSurfaces() override { return 1; }
    int IsActive() override { return 1; }
    int GameKind() override { return 2; }
    int RankingsOn() override { return 0; }
    int TestPlay() override { return 0; }
    int EditorStarted() override { return 0; }
    void EnterRankingName(std::string&) override {}
    int StartStageFromFile(const std::string&) override { return 1; }
    void ClearRequestedMusic() override {}
};

using cScopedPlayHost = cScopedSeam<cPlayHost, PlayHost, SetPlayHost>;
