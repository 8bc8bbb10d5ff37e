// What is done once a stage has been loaded for play, before its scene is
// entered: the player starts decoding the pictures the stage's entry will
// load, so that the entry finds them ready. The null version does nothing.
#pragma once

#include "platform/Seam.h"

class cStage;

class cStagePreparation {
public:
    virtual ~cStagePreparation() = default;
    // `stage` has just become the playing stage.
    virtual void StageLoaded(const cStage& stage) = 0;
};

class cNullStagePreparation : public cStagePreparation {
public:
    void StageLoaded(const cStage&) override {}
};

cStagePreparation& StagePreparation();
void SetStagePreparation(cStagePreparation* preparation);
using cScopedStagePreparation = cScopedSeam<cStagePreparation, StagePreparation, SetStagePreparation>;
