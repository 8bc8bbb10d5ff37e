/*
 * Prepares play data for a new play-through. SetStartLives takes the lives from the system data's
 * per-kind tables. NewStoryPlayData starts a fresh story at the world map's start cell.
 * StartFreePlayFromFile loads the stage into ReplayStage first, and only then sets the free-play
 * numbers and the stage name.
 */
#include "project/NewPlayData.h"

#include "foundation/Paths.h"
#include "project/Stage.h"
#include "project/StageLoad.h"
#include "project/SystemData.h"
#include "project/WorldMap.h"

void SetStartLives(cPlayData& data, std::int32_t kind, bool testPlay) {
    const bool unlimited = SystemData.UnlimitedLives.InRange(kind) && SystemData.UnlimitedLives[kind] != 0;
    if (testPlay || unlimited) {
        data.nStartLives = kUnlimitedLives;
        data.nLives = kUnlimitedLives;
        return;
    }
    // A kind outside StartLives starts with 0 lives, so nLives becomes -1.
    data.nStartLives = SystemData.StartLives.InRange(kind) ? SystemData.StartLives[kind] : 0;
    // A stored start of the smallest int would overflow the one in play.
    data.nLives = data.nStartLives > INT32_MIN ? data.nStartLives - 1 : data.nStartLives;
}

void NewStoryPlayData(cPlayData& data) {
    data.Init();
    data.nMapX = WorldMap.nStartX;
    data.nMapY = WorldMap.nStartY;
    data.nMapEntry = 0;
    SetStartLives(data, GAME_STORY, false);
}

void SetFreePlayStart(cPlayData& data, bool testPlay) {
    data.nStageNumber = 1;
    data.nAreaNumber = 1;
    SetStartLives(data, GAME_FREE, testPlay);
}

bool StartFreePlayFromFile(cPlayData& data, const std::string& path, int bSearch, bool testPlay) {
    data.Init();
    // On failure, data keeps only what Init set; the stage, area and lives are left untouched.
    if (!LoadStageForPlay(path, bSearch, &ReplayStage)) return false;
    SetFreePlayStart(data, testPlay);
    std::string relative = path;
    MakeRelativePathStr(relative);
    data.MakeStageName(relative, 0, 0, 0);
    return true;
}
