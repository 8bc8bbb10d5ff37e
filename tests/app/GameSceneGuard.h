// The game object's scene numbers, play mode and kind, fade length, frame
// rate and challenge list place, put back at the end of the scope as they were at its
// start.
#pragma once

#include "app/Game.h"
#include "fixtures/KeepValues.h"

class cGameSceneGuard {
    cKeepValues kept_{Game.nCurrentScene, Game.nNextScene,   Game.nPrevScene,  Game.nPlayMode,
                      Game.nPlayStartA,   Game.nPlayStartB,  Game.nFadeLength, Game.nFrameRate,
                      Game.nChallengeRow, Game.nChallengeTop};
};
