// The indicators of distance conditions: when they show, where their lines
// and circles stand for each mode and facing, and how their colour cycles.
#include "engine/Indicators.h"

#include "engine/CondFields.h"
#include "engine/GraphicSource.h"
#include "fixtures/EngineHarness.h"
#include "graphics/GraphicsFixture.h"
#include "graphics/SystemSurfaces.h"
#include "records/RecordContext.h"

namespace {

// Fill colour of the target and of the work square in 32-bit mode; Painted() counts every pixel
// that differs from it.
constexpr DWORD kIndicatorBackground = 0x404040;

// SetUp runs Start(32), and the palette-mode test calls TearDown and then Start(8), so Start must
// rebuild the whole world from nothing.
class Indicators : public GraphicsTest, public cEngineWorld {
protected:
    void SetUp() override { Start(32); }
    // DirectDraw must be running before the key picture and the surfaces are made; the assertions
    // stop a broken start from reaching the draws.
    void Start(int bpp) {
        ASSERT_TRUE(StartDirectDraw(bpp));
        // Palette entry 0 is the transparent colour that clears the work square.
        for (int i = 0; i < 256; ++i)
            Palette[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i ^ 0x55), 0x33, 0};
        // The same value goes into entry 0, into rgbConvert and into the single pixel of key.bmp,
        // so all three name one key colour.
        Palette[0] = {0xFF, 0x00, 0xFF, 0};
        lpDDCon->rgbConvert = {0xFF, 0x00, 0xFF};
        WriteFile("key.bmp", MakeBmp(1, 1, 8, {0}, {0xFF00FF}));
        ASSERT_TRUE(DDSetTransmit("key.bmp"));
        ASSERT_TRUE(DDCreateSurface(&target, 640, 480, 0, 0, 0, 0, 0));
        // Both work entries must exist before any draw; the circle test reads SD_WORK_SHARED after
        // a large circle has been drawn.
        for (int entry : {int{SD_WORK}, int{SD_WORK_SHARED}})
            ASSERT_TRUE(DDCreateSurface(&SystemSD[entry], 640, 480, 1, 0, 0, 0, 0));
        Clear();
        chara = &AddNpc(Def(), 6, 5);
        chara->nWord12 = 1; // takes part in contacts
        chara->UpdateScreenRect();
        // Two lists are made so that index 1 exists for the push_back; the fixture character sits
        // only in list 1.
        scene().FactionCharas.assign(2, cList<cChara*>());
        scene().FactionCharas[1].push_back(chara);
        // The rainbow test works out its expected shade from the call number, starting at call 1,
        // so the counter must start at zero.
        IndicatorFlashCounter = 0;
    }
    void TearDown() override {
        // Every system entry is released, not only the two that were made; the record context goes
        // back to null because one test installs a context that lives on its own stack.
        for (DDSURFACEDATA& sd : SystemSD) DDReleaseSurface(&sd);
        DDReleaseSurface(&target);
        SetRecordContext(nullptr);
        GraphicsTest::TearDown();
    }
    void Clear() { DDFillRectColor(&target, 0, 0, 640, 480, Background()); }
    // At 8 bpp a pixel holds a palette index, so the background is index 1; that is why the
    // palette-mode test compares against 236u.
    DWORD Background() const { return DDScreenBpp() == 8 ? 1 : kIndicatorBackground; }
    // A distance condition shown always, in colour `colour`, of reach R = hbl * 16 + dots.
    static cCond Range(int mode, int hbl, int dots = 0, int colour = 1) {
        cCond c;
        c.cKind = COND_DISTANCE;
        c.cSel1 = 1;
        c.cArg = static_cast<std::int8_t>(colour);
        c.nValue1 = hbl;
        c.sValue2 = static_cast<std::int16_t>(dots);
        c.bFlag3 = static_cast<std::uint8_t>(mode);
        return c;
    }
    // A full vertical line adds 480 and a full horizontal line adds 640, so 2 * 480 means exactly
    // two columns and nothing else.
    int Painted() const {
        int n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) n += At(target, x, y) != Background();
        return n;
    }
    // Returns true only when every pixel in the column matches, so a line that stops short of the
    // full height fails.
    bool Column(int x, DWORD colour) const {
        for (int y = 0; y < 480; ++y)
            if (At(target, x, y) != colour) return false;
        return true;
    }
    bool Row(int y, DWORD colour) const {
        for (int x = 0; x < 640; ++x)
            if (At(target, x, y) != colour) return false;
        return true;
    }
    cNpcChara* chara = nullptr;
    DDSURFACEDATA target;
};

TEST_F(Indicators, ShownAlwaysNeverOrInTestPlayOnly) {
    chara->Def.Conds = {Range(0, 2)};
    chara->Def.Conds[0].cSel1 = 0;
    DrawCharaIndicators(&target);
    EXPECT_EQ(Painted(), 0);
    chara->Def.Conds[0].cSel1 = 2;
    DrawCharaIndicators(&target);
    EXPECT_EQ(Painted(), 0);
    // The editor context is a local; TearDown resets the pointer so it does not outlive this test.
    cDefaultRecordContext editor;
    editor.editorStarted = true;
    SetRecordContext(&editor);
    DrawCharaIndicators(&target);
    EXPECT_EQ(Painted(), 2 * 480);
}

// Mode, facing, and the interval's ends from the screen rectangle (left, width) and R.
struct LineCase {
    const char* name;
    int mode;
    int facing;
    int (*low)(int pos, int size, int r);
    int (*high)(int pos, int size, int r);
};

// Lets gtest print the case name when a parameterised case fails.
std::ostream& operator<<(std::ostream& o, const LineCase& c) {
    return o << c.name;
}

const LineCase kLines[] = {
    {"across", 0, 1, [](int p, int, int r) { return p - r; },
     [](int p, int s, int r) { return p + s / 2 * 2 + r; }},
    {"in front, facing right", 1, 1, [](int p, int s, int) { return p + s / 2; },
     [](int p, int s, int r) { return p + s / 2 * 2 + r; }},
    {"in front, facing left", 1, 0, [](int p, int, int r) { return p - r; },
     [](int p, int s, int) { return p + s / 2; }},
    {"behind, facing right", 2, 1, [](int p, int, int r) { return p - r; },
     [](int p, int s, int) { return p + s / 2; }},
    {"behind, facing left", 2, 0, [](int p, int s, int) { return p + s / 2; },
     [](int p, int s, int r) { return p + s / 2 * 2 + r; }},
    {"up and down", 3, 0, [](int p, int, int r) { return p - r; },
     [](int p, int s, int r) { return p + s / 2 * 2 + r; }},
    {"vertically in front, facing right", 4, 1, [](int p, int s, int) { return p + s / 2; },
     [](int p, int s, int r) { return p + s / 2 * 2 + r; }},
    {"vertically in front, facing left", 4, 0, [](int p, int, int r) { return p - r; },
     [](int p, int s, int) { return p + s / 2; }},
    {"vertically behind, facing right", 5, 1, [](int p, int, int r) { return p - r; },
     [](int p, int s, int) { return p + s / 2; }},
    {"vertically behind, facing left", 5, 0, [](int p, int s, int) { return p + s / 2; },
     [](int p, int s, int r) { return p + s / 2 * 2 + r; }},
};

class IndicatorLines : public Indicators, public ::testing::WithParamInterface<LineCase> {};

TEST_P(IndicatorLines, TwoLinesAtTheEndsOfTheReach) {
    const LineCase& c = GetParam();
    chara->nFacing = c.facing;
    chara->Def.Conds = {Range(c.mode, 2, 16, 3)}; // R = 48
    DrawCharaIndicators(&target);
    // Colour 3 maps to palette 208 + 4 * 3 = 220; the circle test checks colour 0 at 208.
    const DWORD colour = PalNumToRGB(208 + 4 * 3);
    // Modes 0 to 2 measure across, so they draw columns that span 480 rows; modes 3 to 5 draw rows
    // that span 640 columns.
    const bool across = c.mode <= 2;
    const int pos = across ? chara->nScrLeft : chara->nScrTop;
    const int size = across ? chara->nScrWidth : chara->nScrHeight;
    const int low = c.low(pos, size, 48), high = c.high(pos, size, 48);
    EXPECT_TRUE(across ? Column(low, colour) : Row(low, colour)) << low;
    EXPECT_TRUE(across ? Column(high, colour) : Row(high, colour)) << high;
    EXPECT_EQ(Painted(), 2 * (across ? 480 : 640));
}

INSTANTIATE_TEST_SUITE_P(Modes, IndicatorLines, ::testing::ValuesIn(kLines));

// R = 0 x 16 - 4: the lines stand 4 pixels inside the extent, where the
// distance condition measures; a circle of a negative radius draws nothing.
TEST_F(Indicators, ANegativeReachDrawsItsLinesInsideTheExtent) {
    chara->Def.Conds = {Range(0, 0, -4, 3)};
    DrawCharaIndicators(&target);
    const DWORD colour = PalNumToRGB(208 + 4 * 3);
    const int left = chara->nScrLeft, size = chara->nScrWidth;
    EXPECT_TRUE(Column(left + 4, colour));
    EXPECT_TRUE(Column(left + size / 2 * 2 - 4, colour));
    EXPECT_EQ(Painted(), 2 * 480);
    Clear();
    // Mode 6 is the circle mode, the one the circle test uses.
    chara->Def.Conds = {Range(6, 0, -4, 3)};
    DrawCharaIndicators(&target);
    EXPECT_EQ(Painted(), 0);
}

TEST_F(Indicators, ACircleUpTo64IsDrawnDirectlyAndALargerOneThroughTheWorkSquare) {
    const int cx = chara->nScrLeft + chara->nScrWidth / 2, cy = chara->nScrTop + chara->nScrHeight / 2;
    const DWORD colour = PalNumToRGB(208);
    DDSURFACEDATA& work = SystemSD[SD_WORK_SHARED];
    DDFillRectColor(&work, 0, 0, 640, 480, kIndicatorBackground);
    // R = 4 * 16 = 64, the largest radius that the pixels at cx + 64 and cy - 64 show drawn
    // straight onto the target, with the work square left unchanged.
    chara->Def.Conds = {Range(6, 4, 0, 0)}; // R = 64
    DrawCharaIndicators(&target);
    EXPECT_EQ(At(target, cx + 64, cy), colour);
    EXPECT_EQ(At(target, cx, cy - 64), colour);
    EXPECT_EQ(At(work, 128, 64), kIndicatorBackground);

    Clear();
    chara->Def.Conds = {Range(6, 4, 1, 0)}; // R = 65
    DrawCharaIndicators(&target);
    // (128, 64) lies on a circle of radius 64 centred at (64, 64), and (129, 64) lies outside that
    // 129 x 129 square.
    EXPECT_EQ(At(work, 128, 64), colour); // the circle of 64 in the 129 x 129 square
    EXPECT_EQ(At(work, 129, 64), kIndicatorBackground);
    EXPECT_GT(Painted(), 0);
    EXPECT_EQ(At(target, cx + 70, cy), kIndicatorBackground);
}

// Colour 7 cycles: shade = call % 32 / 8, so calls 1 to 7 give 0, call 8 gives 1, call 31 gives 3
// and call 32 gives 0 again, read on palette 236 + shade.
TEST_F(Indicators, TheRainbowColourCyclesEveryEightCalls) {
    chara->Def.Conds = {Range(0, 1, 0, 7)};
    for (int call = 1; call <= 40; ++call) {
        Clear();
        DrawCharaIndicators(&target);
        const int shade = call % 32 / 8;
        // Mode 0 with R = 16 puts the low line at nScrLeft - 16.
        EXPECT_TRUE(Column(chara->nScrLeft - 16, PalNumToRGB(236 + shade))) << call;
    }
}

TEST_F(Indicators, InPaletteModeWithTheDrawingSwitchTheColourStandsStill) {
    // TearDown releases the 32-bit surfaces before Start(8) makes them again in palette mode.
    TearDown();
    Start(8);
    SystemData.bDrawingSwitch = 1;
    chara->Def.Conds = {Range(0, 1, 0, 7)};
    for (int call = 0; call < 12; ++call) {
        DrawCharaIndicators(&target);
        EXPECT_EQ(At(target, chara->nScrLeft - 16, 0), 236u);
    }
    // The counter stays at zero here, so with the switch set in 8-bit mode the draws do not
    // advance it.
    EXPECT_EQ(IndicatorFlashCounter, 0);
}

TEST_F(Indicators, NotForTheDyingTheOffScreenTheInactiveOrTheHidden) {
    chara->Def.Conds = {Range(0, 1)};
    chara->bDying = 1;
    DrawCharaIndicators(&target);
    EXPECT_EQ(Painted(), 0);
    chara->bDying = 0;

    // A scroll of 3000 moves the character off the view, and nothing is drawn.
    scene().ScrollX.dPos = 3000;
    DrawCharaIndicators(&target);
    EXPECT_EQ(Painted(), 0);
    scene().ScrollX.dPos = 0;

    // nWord12 0 marks the character as out of contacts; cSel4 below overrides that.
    chara->nWord12 = 0;
    DrawCharaIndicators(&target);
    EXPECT_EQ(Painted(), 0);
    chara->Def.Conds[0].cSel4 = 1; // shown also while inactive
    DrawCharaIndicators(&target);
    EXPECT_EQ(Painted(), 2 * 480);

    Clear();
    chara->DrawState.bHidden = 1;
    DrawCharaIndicators(&target);
    EXPECT_EQ(Painted(), 0);
    chara->Def.Conds[0].cSel5 = 1; // shown also while hidden
    DrawCharaIndicators(&target);
    EXPECT_EQ(Painted(), 2 * 480);
}

TEST_F(Indicators, FlowsShowTheirStartConditionsUntilTheyHeldForGood) {
    cEdFlow flow;
    flow.vStartCond = {Range(3, 1)};
    // Start condition mode 3 draws two rows, hence 2 * 640.
    chara->BuildFlows({flow}, 1, -1);
    DrawCharaIndicators(&target);
    EXPECT_EQ(Painted(), 2 * 640);

    Clear();
    // A flow that runs once, with nCondCache at 1, stops showing; the character's own conditions
    // with CondOnce set stay hidden in the same way.
    chara->Flows[0].Def.bOnce = 1;
    chara->nCondCache = 1;
    DrawCharaIndicators(&target);
    EXPECT_EQ(Painted(), 0);

    chara->Def.Conds = {Range(0, 1)};
    chara->Def.CondOnce = 1;
    DrawCharaIndicators(&target);
    EXPECT_EQ(Painted(), 0);
}

TEST_F(Indicators, AnyReachIsBroughtWithinTheView) {
    // Reaches far past the view (which a circle drawn point by point would take
    // minutes over) and below zero: nothing of them lies on the view but the
    // centre of a circle of radius 0.
    chara->Def.Conds = {Range(6, 2000000000, 0, 1), Range(6, -5, 0, 1), Range(0, 2000000000, 0, 2),
                        Range(3, -2000000000, 0, 2)};
    DrawCharaIndicators(&target);
    // The bound allows at most one centre pixel and two full rows; the loop below checks that row
    // 0 carries none of them.
    EXPECT_LE(Painted(), 1 + 2 * 640);
    for (int x = 0; x < 640; ++x) EXPECT_EQ(At(target, x, 0), Background()) << x;
}

} // namespace
