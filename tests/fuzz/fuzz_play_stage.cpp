// Stage files played: a stage the reader accepts is set up in the play scene
// on the demo game (its databases, system data, common palette and pictures)
// and played headless through the real play scene and frame code for a few
// hundred frames, with the keys that the input's last bytes give (the reader
// ignores what follows a stage, and the fuzzer may change those bytes alone).
// Any hang, overflow or other sanitizer finding on the way is a fault.
//
// DEMO_DIR names the demo game (the fuzz script passes it); without it
// nothing is played.
#include "FuzzCheck.h"

#include "fixtures/StagePlay.h"
#include "graphics/Graphics.h"
#include "platform/Presenter.h"
#include "play/StageRunner.h"
#include "project/Database.h"
#include "project/Stage.h"
#include "project/SystemData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

cDemoPlayFolder* Folder() {
    static cDemoPlayFolder folder;
    return &folder;
}
bool demoOpen = false;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* demo = std::getenv("DEMO_DIR");
    std::string error;
    demoOpen = demo && Folder()->Open(std::filesystem::absolute(demo), ePlayFace::DirectDraw, &error);
    std::fprintf(stderr, "fuzz_play_stage: demo game %s%s\n",
                 demoOpen ? "loaded" : "not loaded: ", demoOpen ? "" : error.c_str());
    std::atexit([] { Folder()->Close(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!demoOpen) return 0;
    const std::size_t keys = std::min(size, kKeyBytes);
    PlayStageFile(*Folder(), std::vector<std::uint8_t>(data, data + size),
                  KeyScriptFromBytes(data + size - keys, keys, kStagePlayFrames), kStagePlayFrames, nullptr);
    return 0;
}
