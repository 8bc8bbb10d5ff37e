/*
 * Lists the system-picture slots a play entry loads and, once a stage is loaded while graphics
 * run, resolves their file names to paths and passes them to decoded_pictures::Prepare. Background
 * slots take names from the stage's enabled layers, the rest from SystemBmp. Callers share a
 * single static preparation object.
 */
#include "play/EntryPictures.h"

#include "graphics/Graphics.h"
#include "platform/DecodedPictures.h"
#include "platform/PathResolver.h"
#include "play/PlayScene.h"
#include "project/Stage.h"
#include "project/SystemBmp.h"

#include <utility>
#include <vector>

namespace {

// The range is half-open, so slot kBackgroundPictureFirst + 2 is a background and reads layer 2.
bool IsBackgroundPicture(int picture) {
    return picture >= kBackgroundPictureFirst && picture < kBackgroundPictureFirst + kBackgroundCount;
}

class cPlayStagePreparation : public cStagePreparation {
public:
    void StageLoaded(const cStage& stage) override {
        if (!DDIsRunning()) return;
        // A running play scene goes on to the stage from itself: its other
        // pictures stay as they are.
        const bool fromPlay = lpPlayScene && lpPlayScene->nState != PLAY_NOT_ENTERED;
        std::vector<std::string> paths;
        for (int i : PlayPictures()) {
            const std::string name = IsBackgroundPicture(i)
                                         ? BackgroundFile(stage, i - kBackgroundPictureFirst)
                                         : SystemBmp[i].szFile;
            // A slot with an empty name or the name "E" is skipped, so no path is resolved for it.
            if ((fromPlay && !IsBackgroundPicture(i)) || name.empty() || name == "E") continue;
            paths.push_back(ResolvePath(name));
        }
        decoded_pictures::Prepare(std::move(paths));
    }
};

} // namespace

cVector<int> PlayPictures() {
    cVector<int> list;
    for (int i = 2; i <= 47; ++i) list.push_back(i);
    for (int i = 49; i <= 51; ++i) list.push_back(i);
    for (int i = kBackgroundPictureFirst; i <= 70; ++i) list.push_back(i);
    return list;
}

std::string BackgroundFile(const cStage& stage, int k) {
    // A layer index outside the stage's list gives an empty name, which StageLoaded skips.
    if (k < 0 || k >= static_cast<int>(stage.Backgrounds.size())) return {};
    const auto& layer = stage.Backgrounds[k];
    if (!layer.Enabled) return {};
    // A picture slot holds a name of at most 259 bytes.
    return layer.FileName.substr(0, sizeof(BMPFILEDATA{}.szFile) - 1);
}

cStagePreparation& PlayStagePreparation() {
    // Built on the first call and returned to every later caller.
    static cPlayStagePreparation preparation;
    return preparation;
}
