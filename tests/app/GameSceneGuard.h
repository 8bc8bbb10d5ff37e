// The game object's scene numbers, play mode and kind, fade length, frame
// rate and challenge list place, put back at the end of the scope as they were at its
// start.
#pragma once

#include "app/Game.h"

class cGameSceneGuard {
public:
    cGameSceneGuard()
        : current_(Game.nCurrentScene), next_(Game.nNextScene), prev_(Game.nPrevScene), mode_(Game.nPlayMode),
          kindA_(Game.nPlayStartA), kindB_(Game.nPlayStartB), fade_(Game.nFadeLength),
          row_(Game.nChallengeRow), top_(Game.nChallengeTop) {}
    ~cGameSceneGuard() {
        Game.nCurrentScene = current_;
        Game.nNextScene = next_;
        Game.nPrevScene = prev_;
        Game.nPlayMode = mode_;
        Game.nPlayStartA = kindA_;
        Game.nPlayStartB = kindB_;
        Game.nFadeLength = fade_;
        Game.nFrameRate = rate_;
        Game.nChallengeRow = row_;
        Game.nChallengeTop = top_;
    }
    cGameSceneGuard(const cGameSceneGuard&) = delete;
    cGameSceneGuard& operator=(const cGameSceneGuard&) = delete;

private:
    int current_, next_, prev_, mode_, kindA_, kindB_, fade_, rate_, row_, top_;
};
