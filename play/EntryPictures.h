// The pictures of the system picture table that entering a stage loads, and
// their decoding ahead once a stage is loaded for play.
#pragma once

#include "foundation/Containers.h"
#include "play/WorldDraw.h"
#include "project/StagePreparation.h"

#include <string>

class cStage;

// The play pictures of the system picture table: 2 to 47, 49 to 51, 55 to 70.
cVector<int> PlayPictures();
// The file background layer `k` of `stage` loads into picture
// kBackgroundPictureFirst + k: "" when the layer is off or missing.
std::string BackgroundFile(const cStage& stage, int k);

// While the graphics run, decodes the picture files the play scene's next
// entry loads on a thread of their own (platform/DecodedPictures.h): every
// play picture after the title or the world map, the backgrounds alone for
// a stage loaded from a running play scene (which it enters from itself).
cStagePreparation& PlayStagePreparation();
