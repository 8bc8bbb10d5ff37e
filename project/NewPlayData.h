// The play data a new play-through starts from: the lives a game kind starts
// with, and a new story placed at the world map's start.
#pragma once

#include "project/PlayData.h"

#include <string>

// Lives of a new play-through of game kind `kind`: 999999 to start with and
// left in a test play or when the kind has unlimited lives; otherwise the
// kind's start lives, one of them in play.
void SetStartLives(cPlayData& data, std::int32_t kind, bool testPlay);
// A new play-through with the marker on the world map's start cell.
void NewStoryPlayData(cPlayData& data);
// Stage and area number 1 and the free-play lives (unlimited in a test play).
void SetFreePlayStart(cPlayData& data, bool testPlay);
// A free-play start from the stage (or replay) file at `path`: new play data,
// the stage loaded for play with its start copy, the free-play start and the
// stage's name. False
// when the file can't be loaded (the loader has said why; the play data stays
// new).
bool StartFreePlayFromFile(cPlayData& data, const std::string& path, int bSearch, bool testPlay);
