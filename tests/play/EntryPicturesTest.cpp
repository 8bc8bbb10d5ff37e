// The pictures a stage's entry loads, decoded ahead on a thread of their own
// once the stage is loaded for play: the entry takes those decodes and draws
// the same pixels, and a picture that can't be loaded fails the entry as it
// does without them.
#include "play/EntryPictures.h"

#include "fixtures/PlayOnAFace.h"
#include "fixtures/PlayStage.h"
#include "platform/DecodedPictures.h"
#include "play/StageRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kSystemPictureBytes = 64 * 64 * 4;
constexpr std::size_t kBackgroundBytes = 32 * 16 * 4;

// The play scene entered on a memory face, with every system picture 64 x 64
// and the stage's first background layer 32 x 16.
class EntryPictures : public PlayOnAFace {
protected:
    void SetUp() override {
        PlayOnAFace::SetUp();
        decoded_pictures::Clear();
    }

    static cStage StageWithBackground() {
        cStage s = FloorStage();
        if (s.Backgrounds.size() < 8) s.Backgrounds.resize(8);
        s.Backgrounds[0].FileName = "bmp\\Back.bmp";
        s.Backgrounds[0].Enabled = 1;
        return s;
    }
    static void WriteBackground(std::uint32_t rgb) {
        WriteFile("bmp/Back.bmp", MakeBmp(32, 16, 24, std::vector<std::uint32_t>(32 * 16, rgb)));
    }
    // The pictures and the background (`missing` and `damaged` as for
    // WritePictures), old enough to be decoded ahead.
    static void WriteAll(const std::string& missing, const std::string& damaged) {
        std::filesystem::create_directories("bmp");
        WriteBackground(0x665544u);
        WritePictures(missing, damaged);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
    }

    // What an entry left: its report, the close requests, whether the stage
    // was set up, and every pixel of the play pictures' surfaces.
    struct cEntry {
        std::string reported;
        std::uint64_t closes = 0;
        int setUp = 0;
        std::vector<std::uint32_t> pixels;
        bool operator==(const cEntry&) const = default;
    };
    cEntry Enter(bool ahead) {
        decoded_pictures::Clear();
        cEntry entry;
        const std::string before = Report();
        const std::uint64_t closes = MainWindowCloseRequests();
        cStageRunner run;
        cStageRunner::UseStage(StageWithBackground());
        if (ahead) {
            PlayStagePreparation().StageLoaded(Stage);
            decoded_pictures::WaitForPreparation();
            EXPECT_GT(decoded_pictures::PreparedBytes(), 0u);
        }
        run.Frame();
        EXPECT_EQ(decoded_pictures::PreparedBytes(), 0u) << "the entry took or let go of every decode";
        entry.reported = Report().substr(before.size());
        entry.closes = MainWindowCloseRequests() - closes;
        entry.setUp = run.Play().bSetUp;
        for (int i : PlayPictures()) {
            const DDSURFACEDATA& sd = SystemSD[i];
            if (!sd.lpDDData || !sd.lpDDData->lpSurface) continue;
            const cSurface& p = PixelsOf(sd);
            for (int y = 0; y < p.Height(); ++y)
                for (int x = 0; x < p.Width(); ++x) entry.pixels.push_back(p.Get(x, y));
        }
        return entry;
    }
};

TEST_F(EntryPictures, AnEntryWithItsPicturesDecodedAheadDrawsAndFailsAsOneWithout) {
    struct Case {
        const char* missing;
        const char* damaged;
        bool plays;
    };
    for (const Case k : {Case{"", "", true}, Case{"bmp\\Shot.bmp", "", false},
                         Case{"", "bmp\\Block.bmp", false}, Case{"bmp\\Back.bmp", "", true}}) {
        SCOPED_TRACE(std::string(k.missing) + k.damaged);
        WriteAll(k.missing, k.damaged);
        const cEntry alone = Enter(false);
        const cEntry ahead = Enter(true);
        EXPECT_EQ(alone.setUp, k.plays ? 1 : 0);
        EXPECT_EQ(alone.closes, k.plays ? 0u : 1u);
        if (k.plays) {
            EXPECT_FALSE(alone.pixels.empty());
        }
        EXPECT_EQ(ahead.reported, alone.reported);
        EXPECT_EQ(ahead.closes, alone.closes);
        EXPECT_EQ(ahead.setUp, alone.setUp);
        EXPECT_TRUE(ahead.pixels == alone.pixels) << "the same pixels";
    }
}

TEST_F(EntryPictures, AStageLoadedFromARunningPlaySceneHasOnlyItsBackgroundsDecodedAhead) {
    WriteAll("", "");
    cStageRunner run;
    cStageRunner::UseStage(StageWithBackground());
    PlayStagePreparation().StageLoaded(Stage);
    decoded_pictures::WaitForPreparation();
    const std::size_t all = decoded_pictures::PreparedBytes();
    EXPECT_GT(all, kBackgroundBytes + kSystemPictureBytes);
    EXPECT_EQ((all - kBackgroundBytes) % kSystemPictureBytes, 0u);
    run.Frame();
    ASSERT_EQ(run.Play().bSetUp, 1);
    // Nothing kept from this entry: only what the next one loads is decoded.
    decoded_pictures::Clear();
    PlayStagePreparation().StageLoaded(Stage);
    decoded_pictures::WaitForPreparation();
    EXPECT_EQ(decoded_pictures::PreparedBytes(), kBackgroundBytes);
}

} // namespace
