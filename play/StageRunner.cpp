/*
 * Runs the play scene headlessly. The constructor swaps the runner's own scene in for lpPlayScene
 * and makes the key script the input source, and the destructor puts both back. The static loaders
 * fill the shared project globals (Database, SystemData, CommonPalette, Stage, ReplayStage), which
 * the scene reads when it sets a stage up. Each Frame reads the script's keys into InputList, runs
 * the scene once, and hashes the resulting state.
 */
#include "play/StageRunner.h"

#include "foundation/Input.h"
#include "foundation/KeyConfig.h"
#include "platform/InputDevices.h"
#include "play/PlayStateHash.h"
#include "project/CommonPalette.h"
#include "project/DataPath.h"
#include "project/Database.h"
#include "project/NewPlayData.h"
#include "project/PlayData.h"
#include "project/Stage.h"
#include "project/StageLoad.h"
#include "project/SystemData.h"

cStageRunner::cStageRunner() {
    previousPlay_ = lpPlayScene;
    lpPlayScene = &play_;
    // Parsing empty text first means the input source is already a parsed script before SetScript
    // gives it keys.
    script_.Parse("", nullptr);
    SetInputSource(&script_);
    // Step passes InputList to UpdateInput on every frame, so at least one entry is made here; a
    // list that already has entries is left as it is.
    if (InputList.empty()) InputList.resize(1);
    SetDefaultKeyConfig(&KeyConfig);
    NoRecording();
}

void cStageRunner::NoRecording() {
    // A recorded attempt is seeded from the clock; a run is seeded by the
    // scene alone, so that two runs of one script agree.
    SystemData.bReplay = 0;
}

cStageRunner::~cStageRunner() {
    // The constructor's steps are undone in reverse order, so lpPlayScene goes back to the scene
    // it replaced.
    SetInputSource(nullptr);
    lpPlayScene = previousPlay_;
}

bool cStageRunner::LoadProject(std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!Database.LoadAll()) return fail("the databases can't be read");
    Database.MakeWorkCopies();
    BuildRuntimeTables();
    if (!SystemData.LoadFromFile(DataPath.At(DP_SYSTEM)))
        return fail(DataPath.At(DP_SYSTEM) + " can't be read");
    if (!CommonPalette.LoadFromFile(DataPath.At(DP_COMMON_PALETTE)))
        return fail(DataPath.At(DP_COMMON_PALETTE) + " can't be read");
    // Loading the system data can set bReplay again, so recording is switched off after it.
    NoRecording();
    return true;
}

bool cStageRunner::LoadStage(const std::string& path) {
    // Only a result of 1 counts as loaded; ReplayStage receives the start copy.
    return LoadStageForPlay(path, 0, &ReplayStage) == 1;
}

void cStageRunner::UseStage(const cStage& stage) {
    // SetStage copies Stage's settings back from ReplayStage on every set-up, so both must hold
    // the given stage.
    Stage = stage;
    ReplayStage = stage;
}

int cStageRunner::cRunnerHost::StartStageFromFile(const std::string& path) {
    ++stageStarts;
    // With an empty path there is no file to reload, so the play data is reset and free play
    // starts on the stage that is already in Stage.
    if (!path.empty()) return StartFreePlayFromFile(PlayData, path, 0, testPlay != 0) ? 1 : 0;
    PlayData.Init();
    SetFreePlayStart(PlayData, testPlay != 0);
    return 1;
}

bool cStageRunner::SetScript(std::string_view text, std::string* error) {
    return script_.Parse(text, error);
}

void cStageRunner::Step() {
    UpdateInput(InputList);
    play_.Run();
}

std::uint64_t cStageRunner::Frame() {
    Step();
    return PlayStateHash(play_);
}

bool cStageRunner::RunUntil(int state, int limit) {
    for (int n = 0; n < limit; ++n) {
        Frame();
        // The state is checked after each frame, so a state reached on frame n returns at once; a
        // limit of 0 or less runs no frame and returns false.
        if (play_.nState == state) return true;
    }
    return false;
}
