// The frame every screen scene shares: its fades step the sine's phase by the
// game's fade length in degrees a frame, as the play scene's do, so the game's
// ten take ten frames, on a screen and without one.
#include "app/ScreenScene.h"
#include "app/Game.h"
#include "foundation/Input.h"
#include "graphics/Graphics.h"
#include "platform/Presenter.h"

#include <gtest/gtest.h>

namespace {

// A scene that only fades in and out.
class cFadeOnlyScene : public cScreenScene {
public:
    cFadeOnlyScene() : cScreenScene(2) {}
    void FadeIn() override {
        ++fadeInFrames;
        if (StepFadeIn()) nState = 1;
    }
    void Leave() override {
        ++fadeOutFrames;
        if (StepFadeOut()) nState = 3; // done
    }
    void Start() { nState = 2; }
    int fadeInFrames = 0, fadeOutFrames = 0;

private:
    void RunState(int) override {}
};

struct FadeCase {
    bool screen;
    int length, frames;
};

class ScreenSceneFade : public ::testing::TestWithParam<FadeCase> {
protected:
    void SetUp() override {
        fade_ = Game.nFadeLength;
        InputList.assign(1, cInput());
        if (GetParam().screen) {
            window_.Open("fade", 640, 480, false);
            ASSERT_TRUE(DDInit(0, &window_, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0));
        }
    }
    void TearDown() override {
        if (GetParam().screen) DDRelease();
        Game.nFadeLength = fade_;
    }
    cMemoryPresenter window_;
    int fade_ = 0;
};

TEST_P(ScreenSceneFade, TheFadeMovesTheFadeLengthInDegreesAFrame) {
    const FadeCase c = GetParam();
    Game.nFadeLength = c.length;
    cFadeOnlyScene scene;
    for (int i = 0; i < 200 && scene.State() != 1; ++i) scene.Run();
    EXPECT_EQ(scene.fadeInFrames, c.frames) << "fade-in";
    scene.Start();
    for (int i = 0; i < 200 && scene.State() != 3; ++i) scene.Run();
    EXPECT_EQ(scene.fadeOutFrames, c.frames) << "fade-out";
}

// 10 degrees a frame: nine steps to 90 and the frame at 90 that ends it.
INSTANTIATE_TEST_SUITE_P(ScreenAndNone, ScreenSceneFade,
                         ::testing::Values(FadeCase{true, 10, 10}, FadeCase{false, 10, 10},
                                           FadeCase{true, 90, 2}, FadeCase{false, 90, 2},
                                           FadeCase{true, 25, 5}, FadeCase{false, 25, 5}),
                         [](const auto& info) {
                             return std::string(info.param.screen ? "Screen" : "NoScreen") +
                                    std::to_string(info.param.length);
                         });

} // namespace
