/*
 * Tests the world-drawing steps one at a time: the screen colour's per-frame tint and fade,
 * background scroll offsets, map layers and marks drawn into a small surface, the status bar's
 * layout and HP gauge, the removal of timed pictures, and the 8-bit palette tint. A screen colour
 * is armed by SetScreenColor and then advanced one frame per StepScreenColor call, which reports
 * the intensity and colour to draw and returns false once the colour has ended. The surface tests
 * share the global SystemSD sheets, SystemData.Gauges and WorkSurfaces, so each test releases the
 * sheets it creates and the fixture puts WorkSurfaces back.
 */
#include "fixtures/PlayWorld.h"

#include "engine/GraphicSource.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsFixture.h"
#include "graphics/GraphicsGlobals.h"
#include "graphics/SystemSurfaces.h"
#include "play/BlockGrid.h"
#include "play/WorldDraw.h"
#include "records/EdBackground.h"

#include <string>

namespace {

// One step of a screen colour: the intensity it reported and whether the colour was still active
// after that step.
struct Frame {
    std::int32_t intensity;
    bool active;
};

// Steps the colour up to `frames` times and stops at the first step that returns false, so the
// vector's size is the number of frames the colour drew. Each step starts from an intensity of -1
// so that a step that set nothing would show.
std::vector<Frame> RunColor(cScreenColor& c, bool direct3D, int frames) {
    std::vector<Frame> out;
    for (int i = 0; i < frames; ++i) {
        std::int32_t intensity = -1;
        const std::uint8_t* rgb = nullptr;
        if (!StepScreenColor(c, true, direct3D, intensity, rgb)) break;
        out.push_back({intensity, c.bActive != 0});
    }
    return out;
}

// Intensity falls linearly from 255 to 0 over six frames. Frame 3 is 255 - 255 x 3/6 = 127.5,
// truncated to 127. Under Direct3D a colour at full strength does not end; it stays active at
// intensity 0.
TEST(ScreenColor, FullStrengthReachesTheColourOnTheFrameTheCounterMeetsTheTime) {
    cScreenColor c;
    SetScreenColor(c, {255, 0, 0, 100, 0, 1, 0, 0}, true); // 6 frames
    const auto frames = RunColor(c, true, 10);
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_EQ(frames[0].intensity, 255);
    EXPECT_EQ(frames[3].intensity, 127); // 255 - 3/6 * 255
    EXPECT_EQ(frames[6].intensity, 0);
    EXPECT_EQ(frames[9].intensity, 0); // stays on the screen under Direct3D
    EXPECT_TRUE(frames[9].active);
}

// Both endings take seven steps, frames 0 to 6, because the frame whose counter meets the time is
// still drawn before the colour turns inactive.
TEST(ScreenColor, EndsAtItsTimeWithStrengthZeroOrInPaletteMode) {
    for (bool direct3D : {true, false}) {
        cScreenColor c;
        SetScreenColor(c, {0, 0, 255, direct3D ? 0 : 50, 0, 1, 0, 0}, direct3D);
        const auto frames = RunColor(c, direct3D, 20);
        EXPECT_EQ(frames.size(), 7u) << direct3D;
        EXPECT_FALSE(c.bActive);
    }
}

// Intensity is trunc(255 - strength x 2.55), so strength 250 clamped to 100 gives 0 rather than a
// negative value.
TEST(ScreenColor, StrengthAboveAHundredIsClamped) {
    cScreenColor c;
    SetScreenColor(c, {0, 0, 0, 250, 0, 0, 0, 0}, true);
    std::int32_t intensity = -1;
    const std::uint8_t* rgb = nullptr;
    ASSERT_TRUE(StepScreenColor(c, true, true, intensity, rgb));
    EXPECT_EQ(intensity, 0);
}

// With a time of zero, each of the three repeats draws one frame at intensity 255 (no tint), and
// the colour is inactive once the repeats are used up.
TEST(ScreenColor, ARepeatWithTimeZeroDrawsOneUncolouredFramePerRepeat) {
    cScreenColor c;
    SetScreenColor(c, {0, 255, 0, 100, 0, 0, 1, 3}, true);
    const auto frames = RunColor(c, true, 10);
    ASSERT_EQ(frames.size(), 3u);
    for (const Frame& f : frames) EXPECT_EQ(f.intensity, 255);
    EXPECT_FALSE(c.bActive);
}

// The first two calls fade on a colour that has never been set, so neither mode starts anything.
// The later fade runs from the applied tint back to none.
TEST(ScreenColor, AFadeNeedsAChangeToFadeFrom) {
    cScreenColor c;
    SetScreenColor(c, {0, 0, 0, 100, 1, 1, 0, 0}, true);
    EXPECT_FALSE(c.bActive);
    SetScreenColor(c, {0, 0, 0, 100, 1, 1, 0, 0}, false);
    EXPECT_FALSE(c.bActive);

    SetScreenColor(c, {10, 20, 30, 100, 0, 0, 0, 0}, true);
    RunColor(c, true, 1);
    SetScreenColor(c, {0, 0, 0, 0, 1, 1, 0, 0}, true); // fades the earlier tint out over 6 frames
    const auto frames = RunColor(c, true, 10);
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(frames.front().intensity, 0);
    // 255 x 5/6 = 212.5, truncated to 212.
    EXPECT_EQ(frames[5].intensity, 212); // 5/6 of the way back
    EXPECT_EQ(frames.back().intensity, 255) << "the frame whose counter meets the time is drawn";
    EXPECT_FALSE(c.bActive);
}

// The fade takes the colour already on the screen (red), not the blue in its own request. Its
// third step is frame 2 of six: 255 x 2/6 = 85.
TEST(ScreenColor, AFadeRunsFromThePreviousColourEvenWhenAskedDuringAFade) {
    cScreenColor c;
    SetScreenColor(c, {255, 0, 0, 100, 0, 0, 0, 0}, true); // red at once
    RunColor(c, true, 1);
    SetScreenColor(c, {0, 0, 255, 100, 1, 1, 0, 0}, true); // a fade: its own colour is not used
    std::int32_t intensity = -1;
    const std::uint8_t* rgb = nullptr;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(StepScreenColor(c, true, true, intensity, rgb));
    EXPECT_EQ(intensity, 85);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[2], 0);
    // A second fade half-way goes on fading red, from where the first stands.
    SetScreenColor(c, {0, 255, 0, 100, 1, 1, 0, 0}, true);
    // The second fade's first step still reports 85 and pure red, and the strength stays at the
    // first colour's 100.
    ASSERT_TRUE(StepScreenColor(c, true, true, intensity, rgb));
    EXPECT_EQ(intensity, 85);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 0);
    EXPECT_EQ(c.nStrength, 100);
}

TEST(Backgrounds, OffsetsFollowTheScrollAndNeverDivideByAnEmptyPicture) {
    cEdBackground bg;
    bg.SpeedX = 0.5;
    EXPECT_EQ(BackgroundOffset(bg, false, 300, 0, 100), 50); // 150 wrapped into 100
    EXPECT_EQ(BackgroundOffset(bg, false, 300, 2, 100), 18); // (300 - 64) * 0.5
    EXPECT_EQ(BackgroundOffset(bg, false, -100, 0, 64), 15); // -49 made non-negative
    // A picture size of zero gives offset 0 instead of a division by zero.
    EXPECT_EQ(BackgroundOffset(bg, false, 300, 0, 0), 0);
    bg.AutoScrollY = 1;
    bg.AutoOffsetY = 7.5;
    EXPECT_EQ(BackgroundOffset(bg, true, 40, 1, 16), 15); // 47 - 32

    cVector<cEdBackground> list(1, bg);
    list[0].AutoScrollX = 1;
    list[0].SpeedX = 3;
    // No picture loaded in the first background's place (an earlier drawing
    // test's released one keeps its size).
    DDSURFACEDATA& picture = SystemSD[kBackgroundPictureFirst];
    // The surface is copied before it is blanked so that the restore below leaves SystemSD as the
    // later tests expect it.
    const DDSURFACEDATA loaded = picture;
    picture = DDSURFACEDATA{};
    // Auto-scroll at speed 3 would move the offset, but with no picture size the step leaves it at
    // 0.
    StepBackgrounds(list, false); // no picture loaded: stays at 0
    EXPECT_EQ(list[0].AutoOffsetX, 0);
    picture = loaded;
}

// Combines a DirectDraw device with a play world. The tests draw map layers and the status bar
// into surfaces made here or by the test itself.
class WorldDrawSurface : public GraphicsTest, public cPlayWorld {
protected:
    // Sheets 2 and 3 are 64 x 480 with fifteen 32 x 32 cells down the left column, so GraphicIndex
    // n draws grey (n+1) x 0x10. For example, index 2 draws 0x303030.
    void SetUp() override {
        // No stage has chosen the sheets its marks come from: the mark sheet is picture 43.
        WorkSurfaces = CharaWorkSurfaces{};
        ASSERT_TRUE(StartDirectDraw(32));
        ASSERT_TRUE(DDCreateSurface(&target, 96, 64, 0, 0, 0, 0, 0));
        // A block sheet whose cells are plain colours: cell n is (n+1) * 0x10 grey.
        for (int sheet : {2, 3}) {
            ASSERT_TRUE(DDCreateSurface(&SystemSD[sheet], 64, 480, 1, 0, 0, 0, 0));
            for (int n = 0; n < 15; ++n)
                DDFillRectColor(&SystemSD[sheet], 0, n * 32, 32, 32, 0xFF000000u | (0x101010u * (n + 1)));
        }
    }
    // Releases every surface SetUp made, then restores WorkSurfaces from the copy taken at
    // construction, before SetUp cleared it.
    void TearDown() override {
        DDReleaseSurface(&target);
        DDReleaseSurface(&SystemSD[2]);
        DDReleaseSurface(&SystemSD[3]);
        WorkSurfaces = chosen_;
        GraphicsTest::TearDown();
    }
    DDSURFACEDATA target;

private:
    // Initialised when the fixture is constructed, which is before SetUp, so it holds the sheets
    // the test found.
    CharaWorkSurfaces chosen_ = WorkSurfaces;
};

// Scroll 8 shifts every cell 8 pixels left. The block at column 1 is therefore sampled at x 25,
// and the one at column 2 at x 57.
TEST_F(WorldDrawSurface, EachMapLayerDrawsOnlyItsOwnCellsWhereTheViewShowsThem) {
    cBlock& under = SetBlock(1, 1);
    under.GraphicIndex = 2;
    under.Layer = 0;
    cBlock& over = SetBlock(2, 1);
    over.GraphicIndex = 4;
    over.Layer = 1;
    cBlock& hidden = SetBlock(1, 0);
    hidden.GraphicIndex = 3;
    hidden.Hidden = 1;
    scene().ScrollX.dPos = 8;
    DDFillSurfaceColor(&target, 0xFF000000u);
    DrawMapLayer(&target, 0);
    // GraphicIndex 2 is cell 2 of the sheet, grey 0x30.
    EXPECT_EQ(At(target, 32 - 8 + 1, 33) & 0xFFFFFF, 0x303030u);
    EXPECT_EQ(At(target, 64 - 8 + 1, 33) & 0xFFFFFF, 0u); // layer 1 not yet
    EXPECT_EQ(At(target, 32 - 8 + 1, 1) & 0xFFFFFF, 0u);  // hidden
    DrawMapLayer(&target, 1);
    // GraphicIndex 4 is grey 0x50, drawn only by the layer-1 pass.
    EXPECT_EQ(At(target, 64 - 8 + 1, 33) & 0xFFFFFF, 0x505050u);
}

// Marks are laid out fifteen to a column, so mark 16 is column 1, row 1, at (32, 32). The mark is
// drawn over the block, and (40, 40) lies inside block cell (1, 1).
TEST_F(WorldDrawSurface, AMarkIsTakenFromItsColumnOfFifteenAndANegativeOneDrawsNone) {
    // The mark sheet: mark 0 at (0, 0), mark 16 at (32, 32).
    ASSERT_TRUE(DDCreateSurface(&SystemSD[43], 64, 480, 1, 0, 0, 0, 0));
    DDFillSurfaceColor(&SystemSD[43], 0xFF0000F0u);
    DDFillRectColor(&SystemSD[43], 32, 32, 32, 32, 0xFF00F000u);
    const struct {
        std::int16_t mark;
        std::uint32_t seen;
    } cases[] = {{16, 0x00F000u}, {0, 0x0000F0u}, {-1, 0x303030u}};
    for (const auto& k : cases) {
        cBlock& b = SetBlock(1, 1);
        b.GraphicIndex = 2;
        b.MarkShow = 1;
        b.MarkNumber = k.mark;
        DDFillSurfaceColor(&target, 0xFF000000u);
        DrawMapLayer(&target, 0);
        EXPECT_EQ(At(target, 40, 40) & 0xFFFFFF, k.seen) << k.mark;
    }
    DDReleaseSurface(&SystemSD[43]);
}

// Gauges made by default are all off: the bar's background from sheet 46 is not drawn at all.
// Turning on one icon gauge draws it at (5, 5).
TEST_F(WorldDrawSurface, WithEveryStatusItemOffNothingOfTheBarIsDrawn) {
    SystemData.Gauges.assign(5, cGauge());
    ASSERT_TRUE(DDCreateSurface(&SystemSD[46], 640, 20, 1, 0, 0, 0, 0));
    DDFillSurfaceColor(&SystemSD[46], 0xFF123456u);
    DDSURFACEDATA screen;
    ASSERT_TRUE(DDCreateSurface(&screen, 640, 480, 0, 0, 0, 0, 0));
    DDFillSurfaceColor(&screen, 0xFF000000u);
    DrawStatusBar(&screen);
    EXPECT_EQ(At(screen, 5, 5) & 0xFFFFFF, 0u);
    SystemData.Gauges[4].bEnabled = 1;
    SystemData.Gauges[4].bIcon = 1;
    DrawStatusBar(&screen);
    EXPECT_EQ(At(screen, 5, 5) & 0xFFFFFF, 0x123456u);
    DDReleaseSurface(&screen);
    DDReleaseSurface(&SystemSD[46]);
}

TEST_F(WorldDrawSurface, StatusLabelsAreSixteenPixelsACharacterDoubleByteOnesIncluded) {
    // The default items: "スコア" with 4 digits, "スコア" with 3, "HP", "SP",
    // "人" with 2: widths 112, 96, 82, 82, 48, spacing (638 - 420) / 6 = 36,
    // so the HP item starts at 36 + 112 + 36 + 96 + 36 = 316 and its frame
    // after its two-character label, at 348.
    const std::string score = "\x83\x58\x83\x52\x83\x41", lives = "\x90\x6C";
    const struct {
        std::string label;
        std::int32_t digits;
    } items[] = {{score, 4}, {score, 3}, {"HP", 0}, {"SP", 0}, {lives, 2}};
    SystemData.Gauges.assign(5, cGauge());
    for (int i = 0; i < 5; ++i) {
        cGauge& g = SystemData.Gauges[static_cast<std::size_t>(i)];
        g.bEnabled = 1;
        g.Label = items[i].label;
        g.nDigits = items[i].digits;
        g.bShowNumber = 0;
    }
    constexpr std::uint32_t kFrame = 0x203040u;
    ASSERT_TRUE(DDCreateSurface(&SystemSD[46], 640, 20, 1, 0, 0, 0, 0));
    DDFillSurfaceColor(&SystemSD[46], 0xFF101010u);
    ASSERT_TRUE(DDCreateSurface(&SystemSD[49], 128, 176, 1, 0, 0, 0, 0));
    DDFillSurfaceColor(&SystemSD[49], 0xFF808080u);
    DDFillRectColor(&SystemSD[49], 0, 128, 128, 16, 0xFF000000u | kFrame);
    cHeroChara& hero = AddHero(Def(10), 2, 2);
    hero.hp = 0;
    DDSURFACEDATA screen;
    ASSERT_TRUE(DDCreateSurface(&screen, 640, 480, 0, 0, 0, 0, 0));
    DDFillSurfaceColor(&screen, 0xFF000000u);
    DrawStatusBar(&screen);
    // The frame comes from row 128 of accessory sheet 49 and is 50 pixels wide, from x 348 to 397.
    // With HP 0 no fill covers it.
    EXPECT_NE(At(screen, 347, 8) & 0xFFFFFF, kFrame);
    EXPECT_EQ(At(screen, 348, 8) & 0xFFFFFF, kFrame);
    EXPECT_EQ(At(screen, 397, 8) & 0xFFFFFF, kFrame);
    EXPECT_NE(At(screen, 398, 8) & 0xFFFFFF, kFrame);
    DDReleaseSurface(&screen);
    DDReleaseSurface(&SystemSD[49]);
    DDReleaseSurface(&SystemSD[46]);
}

TEST_F(WorldDrawSurface, TheHpGaugeFillStaysInsideItsFrameWhateverTheRatio) {
    // Only the HP gauge, as an icon: 16 + 50 pixels wide, so its frame starts
    // at (638 - 66) / 2 + 16 = 302. The accessory sheet's gauge rows: the
    // frame in one colour, the fill and the low fill in others.
    SystemData.Gauges.assign(5, cGauge());
    SystemData.Gauges[2].bEnabled = 1;
    SystemData.Gauges[2].bIcon = 1;
    constexpr std::uint32_t kFrame = 0x203040u, kFill = 0x40C040u, kLow = 0xC04040u;
    ASSERT_TRUE(DDCreateSurface(&SystemSD[46], 640, 20, 1, 0, 0, 0, 0));
    DDFillSurfaceColor(&SystemSD[46], 0xFF101010u);
    ASSERT_TRUE(DDCreateSurface(&SystemSD[49], 128, 176, 1, 0, 0, 0, 0));
    DDFillSurfaceColor(&SystemSD[49], 0xFF808080u);
    DDFillRectColor(&SystemSD[49], 0, 128, 64, 16, 0xFF000000u | kFrame);
    DDFillRectColor(&SystemSD[49], 0, 144, 64, 16, 0xFF000000u | kFill);
    DDFillRectColor(&SystemSD[49], 0, 160, 64, 16, 0xFF000000u | kLow);
    cHeroChara& hero = AddHero(Def(10), 2, 2);
    DDSURFACEDATA screen;
    ASSERT_TRUE(DDCreateSurface(&screen, 640, 480, 0, 0, 0, 0, 0));
    struct Case {
        std::int32_t hp, mhp;
        // The fill is clamped to the frame's 50 pixels. HP above the maximum, HP near the int32
        // limit, negative HP and a maximum of 0 all stay between 0 and 50.
        int filled; // pixels of the 50 that show the fill
    };
    const Case cases[] = {{10, 10, 50}, {5, 10, 25}, {15, 10, 50}, {2147483647, 1, 50},
                          {-5, 10, 0},  {0, 10, 0},  {5, 0, 0},    {-2147483647, 3, 0}};
    for (const Case& k : cases) {
        hero.hp = k.hp;
        hero.Def.mhp = k.mhp;
        DDFillSurfaceColor(&screen, 0xFF000000u);
        DrawStatusBar(&screen);
        const std::string at = std::to_string(k.hp) + "/" + std::to_string(k.mhp);
        for (int x = 0; x < 50; ++x) {
            // Each pixel inside the frame is either fill (the full or the low colour) or the bare
            // frame.
            const std::uint32_t c = At(screen, 302 + x, 8) & 0xFFFFFF;
            if (x < k.filled)
                EXPECT_TRUE(c == kFill || c == kLow) << at << " at " << x;
            else
                EXPECT_EQ(c, kFrame) << at << " at " << x;
        }
        // x 352 = 302 + 50 is the first pixel past the frame, where only the bar background
        // (0x101010) shows.
        EXPECT_EQ(At(screen, 352, 8) & 0xFFFFFF, 0x101010u) << at << ": the bar past the frame";
    }
    DDReleaseSurface(&screen);
    DDReleaseSurface(&SystemSD[49]);
    DDReleaseSurface(&SystemSD[46]);
}

} // namespace

namespace {

// The three lists run in parallel, and nWorkWidth 10 + i tags each record's position. Only layer 0
// is drawn. Its timer-0 pictures (0 and 2) leave with their surfaces and records, which leaves the
// tags 11 and 13.
TEST(Pictures, PicturesWhoseTimeIsUpLeaveAfterTheWalkWithTheirSurfaces) {
    cList<cPictureState> pictures;
    cList<DDSURFACEDATA> surfaces;
    cList<BMPFILEDATA> records;
    // Timed pictures: a timer of 0 ends on its next draw; 5 goes on.
    const std::int32_t timers[] = {0, 5, 0, 5};
    const std::int32_t layers[] = {0, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        cPictureState& p = pictures.emplace_back();
        p.wPictureId = static_cast<std::uint16_t>(i);
        p.nTimeMode = PICTURE_TIMED;
        p.nTimer = timers[i];
        p.nLayer = layers[i];
        p.nPlace = -1; // placed nowhere: only its time runs
        surfaces.emplace_back().nWidth = 10 + i;
        BMPFILEDATA& b = records.emplace_back();
        b.nWorkWidth = 10 + i;
    }
    // A null target draws nothing, but timers still run and ended pictures are still removed.
    DrawPictures(nullptr, 0, 0, pictures, surfaces, records);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures.front().wPictureId, 1);
    EXPECT_EQ(pictures.back().wPictureId, 3); // another layer: untouched
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_EQ(records.front().nWorkWidth, 11);
    EXPECT_EQ(records.back().nWorkWidth, 13);
}

} // namespace

namespace {

class ScreenColorPalette : public GraphicsTest {
protected:
    // Reads an entry of the DirectDraw palette itself, as opposed to the Palette array that the
    // tint is computed into.
    static PALETTEENTRY Shown(int i) {
        PALETTEENTRY e{};
        lpDDPalette->GetEntries(0, static_cast<DWORD>(i), 1, &e);
        return e;
    }
};

TEST_F(ScreenColorPalette, EightBitsTintTheBasePaletteAndShowIt) {
    ASSERT_TRUE(StartDirectDraw(8));
    ASSERT_NE(lpDDPalette, nullptr);
    for (int i = 0; i < 256; ++i) {
        BasePalette[i] = {static_cast<BYTE>(i), 100, static_cast<BYTE>(255 - i), 0};
        Palette[i] = BasePalette[i];
    }
    // The device palette starts as the base, so Shown can tell whether DrawScreenColor pushed its
    // tint.
    lpDDPalette->SetEntries(0, 0, 256, Palette);
    // Red at half strength at once: intensity trunc(255 - 50 x 2.55) = 127,
    // each entry (base x 127 + colour x 129) >> 8.
    cScreenColor c;
    SetScreenColor(c, {255, 0, 0, 50, 0, 0, 0, 0}, false);
    DrawScreenColor(c, nullptr, 0);
    for (int i = 0; i < 256; ++i) {
        // Each entry is (base x I + colour x (256 - I)) >> 8, with I = 127. Red, for example, is
        // (i x 127 + 255 x 129) >> 8.
        const PALETTEENTRY want{static_cast<BYTE>((i * 127 + 255 * 129) >> 8),
                                static_cast<BYTE>((100 * 127) >> 8),
                                static_cast<BYTE>(((255 - i) * 127) >> 8), 0};
        EXPECT_EQ(Palette[i].peRed, want.peRed) << i;
        EXPECT_EQ(Palette[i].peGreen, want.peGreen) << i;
        EXPECT_EQ(Palette[i].peBlue, want.peBlue) << i;
        EXPECT_EQ(Shown(i).peRed, want.peRed) << "shown " << i;
        EXPECT_EQ(Shown(i).peBlue, want.peBlue) << "shown " << i;
    }
    // A repeat's frame without colour shows the base palette itself.
    SetScreenColor(c, {255, 0, 0, 100, 0, 0, 1, 2}, false);
    // For the repeat's uncoloured frame the device shows the base palette. The array instead holds
    // the tint at I = 255, which is base x 255 + 255 x 1, shifted right by 8.
    DrawScreenColor(c, nullptr, 0);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(Shown(i).peRed, i) << i;
        EXPECT_EQ(Shown(i).peGreen, 100) << i;
        EXPECT_EQ(Palette[i].peRed, (i * 255 + 255) >> 8) << "the level-255 fade " << i;
    }
}

} // namespace
