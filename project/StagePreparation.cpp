/*
 * Keeps one installed preparation and falls back to the do-nothing one, so StagePreparation()
 * never yields a null reference.
 */
#include "project/StagePreparation.h"

namespace {
cNullStagePreparation nullPreparation;
cStagePreparation* installedPreparation = &nullPreparation;
} // namespace

cStagePreparation& StagePreparation() {
    return *installedPreparation;
}

void SetStagePreparation(cStagePreparation* preparation) {
    installedPreparation = preparation ? preparation : &nullPreparation;
}
