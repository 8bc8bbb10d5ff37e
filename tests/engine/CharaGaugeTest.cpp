// The HP and SP bars drawn into a small surface, pixel for pixel, and the
// hero's overlays (the darkness of limited sight, the display entries).
#include "fixtures/EngineHarness.h"
#include "graphics/GraphicsFixture.h"
#include "graphics/SystemSurfaces.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kGaugeSheet = 49;

class CharaGauge : public GraphicsTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartDirectDraw(32));
        // The gauge sheet, rows from y 208, 2 pixels apart: empty, filled, low, loss, gain.
        ASSERT_TRUE(
            DDCreateSurface(&SystemSD[kGaugeSheet], 128, 218, 1, 0, 0, 0, 0)); // colour-keyed, as loaded
        DDFillRectColor(&SystemSD[kGaugeSheet], 0, 0, 128, 218, 0x010101);
        const std::uint32_t rows[5] = {kEmpty, kFilled, kLow, kLoss, kGain};
        for (int r = 0; r < 5; ++r) DDFillRectColor(&SystemSD[kGaugeSheet], 0, 208 + 2 * r, 128, 2, rows[r]);
        ASSERT_TRUE(DDCreateSurface(&target, 80, 32, 0, 0, 0, 0, 0));
        DDFillRectColor(&target, 0, 0, 80, 32, kBack);
        for (cGauge& g : SystemData.Gauges) g.nLowThreshold = 0;
        chara = &world.AddNpc(cEngineWorld::Def(100), 5, 5);
        chara->nScrLeft = 20;
        chara->nScrTop = 20;
        chara->nScrWidth = 32;
    }
    void TearDown() override {
        DDReleaseSurface(&SystemSD[kGaugeSheet]);
        DDReleaseSurface(&target);
        GraphicsTest::TearDown();
    }
    // The bar's row of pixels as letters: e empty, f filled, l low, g gain,
    // x loss, . background.
    std::string Row(int y) {
        std::string s;
        for (int x = 11; x < 61; ++x) {
            const std::uint32_t p = At(target, x, y) & 0xFFFFFF;
            s += p == kEmpty    ? 'e'
                 : p == kFilled ? 'f'
                 : p == kLow    ? 'l'
                 : p == kGain   ? 'g'
                 : p == kLoss   ? 'x'
                                : '.';
        }
        return s;
    }

    static constexpr std::uint32_t kEmpty = 0x202020, kFilled = 0x00C000, kLow = 0xC00000, kGain = 0x0000C0,
                                   kLoss = 0xC0C000, kBack = 0x555555;
    cEngineWorld world;
    DDSURFACEDATA target;
    cNpcChara* chara = nullptr;
};

TEST_F(CharaGauge, ALossShowsAfterTheFilledPart) {
    chara->hp = 50;
    chara->ChangeHp(-20, 0, 1); // 30 of 100: 15 pixels filled, 10 lost
    chara->DrawHpGauge(&target);
    EXPECT_EQ(Row(17), std::string(15, 'f') + std::string(10, 'x') + std::string(25, 'e'));
    EXPECT_EQ(Row(16), std::string(50, '.'));
}

TEST_F(CharaGauge, AGainShowsAtTheEndOfTheFilledPartAndFadesInItsLastSecond) {
    chara->hp = 50;
    chara->ChangeHp(20, 0, 1); // 70 of 100: 35 filled, the last 10 the gain
    chara->DrawHpGauge(&target);
    EXPECT_EQ(Row(17), std::string(25, 'f') + std::string(10, 'g') + std::string(15, 'e'));
    for (int i = 0; i < 58; ++i) chara->DrawHpGauge(&target);
    EXPECT_EQ(chara->HpGauge.nFrames, 61);
    EXPECT_GT(chara->HpGauge.dChange, 0);
    chara->DrawHpGauge(&target);
    chara->DrawHpGauge(&target);
    EXPECT_EQ(chara->HpGauge.dChange, 0);
}

TEST_F(CharaGauge, TheSpBarSitsFourPixelsHigherAndALowBarTakesItsWarningRow) {
    SystemData.Gauges[3].nLowThreshold = 50;
    chara->Def.msp = 100;
    chara->sp = 60;
    chara->ChangeSp(-20, 1);
    chara->DrawSpGauge(&target);
    EXPECT_EQ(Row(13), std::string(20, 'l') + std::string(10, 'x') + std::string(20, 'e'));
}

// A status operation may take a maximum down to 0: its bar is shown empty.
TEST_F(CharaGauge, ABarWithoutAMaximumIsDrawnEmpty) {
    chara->Def.mhp = 0;
    chara->Def.msp = 0;
    chara->hp = chara->sp = 0;
    chara->ShowHpChange(-10);
    chara->ShowSpChange(5);
    chara->DrawHpGauge(&target);
    chara->DrawSpGauge(&target);
    EXPECT_EQ(Row(17), std::string(50, 'e'));
    EXPECT_EQ(Row(13), std::string(50, 'e'));
}

TEST_F(CharaGauge, NothingIsDrawnWithoutFramesLeftOrOnceDefeated) {
    chara->DrawHpGauge(&target);
    EXPECT_EQ(Row(17), std::string(50, '.'));
    chara->ChangeHp(-20, 0, 1);
    chara->bDying = 1;
    chara->DrawHpGauge(&target);
    EXPECT_EQ(Row(17), std::string(50, '.'));
}

} // namespace

namespace {

// The darkness of limited sight: its clear centre over the hero's centre,
// moved forward for the shapes in front of the hero.
class SightMask : public GraphicsTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartDirectDraw(32));
        ASSERT_TRUE(DDCreateSurface(&dark, 1280, 960, 1, 0, 0, 0, 0));
        DDFillRectColor(&dark, 0, 0, 1280, 960, kDark);
        DDFillRectColor(&dark, 640, 480, 1, 1, kCentre);
        ASSERT_TRUE(DDCreateSurface(&target, 640, 480, 0, 0, 0, 0, 0));
        world.AddHero(cEngineWorld::Def(), 5, 5);
        world.hero.nScrLeft = 100 - 16;
        world.hero.nScrTop = 200 - 16;
        world.hero.nScrWidth = world.hero.nScrHeight = 32;
    }
    void TearDown() override {
        DDReleaseSurface(&dark);
        DDReleaseSurface(&target);
        GraphicsTest::TearDown();
    }
    bool CentreAt(int x, int y) { return (At(target, x, y) & 0xFFFFFF) == kCentre; }

    static constexpr std::uint32_t kDark = 0x101010, kCentre = 0xFFFF00;
    cEngineWorld world;
    DDSURFACEDATA dark, target;
};

TEST_F(SightMask, TheClearCentreLiesOnTheHero) {
    world.hero.Def.SightShape = 1;
    world.hero.DrawSightMask(&target, &dark);
    EXPECT_TRUE(CentreAt(100, 200));
}

TEST_F(SightMask, InFrontShapesMoveItAheadOfTheHero) {
    world.hero.Def.SightShape = 2;
    world.hero.nSightPixels = 64;
    world.hero.nFacing = 1;
    world.hero.DrawSightMask(&target, &dark);
    EXPECT_TRUE(CentreAt(100 + 64 - 16, 200));
    DDFillRectColor(&target, 0, 0, 640, 480, 0);
    world.hero.nFacing = 0;
    world.hero.nScrLeft = 400 - 16;
    world.hero.DrawSightMask(&target, &dark);
    EXPECT_TRUE(CentreAt(400 - 64 + 16, 200));
}

TEST_F(SightMask, NothingWithoutLimitedSight) {
    DDFillRectColor(&target, 0, 0, 640, 480, 0);
    world.hero.DrawSightMask(&target, &dark);
    EXPECT_EQ(At(target, 100, 100) & 0xFFFFFF, 0u);
}

// The hero's display entries, drawn over it with the same hero and target.
class HeroDisplays : public SightMask {
protected:
    void SetUp() override {
        SightMask::SetUp();
        DDFillRectColor(&target, 0, 0, 640, 480, kBack);
    }
    cDisplayEntry& EntryOf(std::int32_t rect) {
        return *std::find_if(world.hero.Displays.begin(), world.hero.Displays.end(),
                             [rect](const cDisplayEntry& e) { return e.nRect == rect; });
    }
    std::uint32_t Colour(int x, int y) { return At(target, x, y) & 0xFFFFFF; }

    static constexpr std::uint32_t kBack = 0x555555, kMain = 0x0000C0, kHit = 0x00C000, kSmall = 0xC00000;
};

// The entries follow the size of their rectangles, the largest first, and
// each one that has a value fills its rectangle over the hero: a smaller
// rectangle stays visible over a larger one; an entry without a value is
// not drawn.
TEST_F(HeroDisplays, EntriesWithAValueFillTheirRectanglesLargestFirst) {
    cHeroChara& hero = world.hero;
    hero.SubRect[1].Set(2, 4, 4, 6); // a small second sub-rectangle
    hero.BuildDisplays();
    std::vector<std::int32_t> rects;
    for (const cDisplayEntry& e : hero.Displays) rects.push_back(e.nRect);
    // The position rectangle and the hit box are 16 x 24, the second
    // sub-rectangle 4 x 6, the third has no size.
    EXPECT_EQ(rects, (std::vector<std::int32_t>{0, 1, 2, 3}));

    EntryOf(0).nValue = 1;
    EntryOf(0).dwColour = kMain;
    EntryOf(1).dwColour = kHit; // no value: not drawn
    EntryOf(2).nValue = 1;
    EntryOf(2).dwColour = kSmall;
    hero.Draw(&target, 0);

    const int x = hero.nScrLeft + hero.nOffsetX, y = hero.nScrTop + hero.nOffsetY;
    ASSERT_GE(x, 1);
    ASSERT_GE(y, 1);
    EXPECT_EQ(Colour(x, y), kMain);
    EXPECT_EQ(Colour(x + 15, y + 23), kMain);
    EXPECT_EQ(Colour(x + 2 + 3, y + 4 + 5), kSmall);
    EXPECT_EQ(Colour(x + 2 + 4, y + 4), kMain);
    EXPECT_EQ(Colour(x - 1, y), kBack);
    EXPECT_EQ(Colour(x + 16, y), kBack);
}

// As set up, no entry has a value: the hero is drawn alone.
TEST_F(HeroDisplays, AsSetUpNoEntryIsDrawn) {
    ASSERT_EQ(world.hero.Displays.size(), 4u);
    for (const cDisplayEntry& e : world.hero.Displays) EXPECT_EQ(e.nValue, 0);
    world.hero.Draw(&target, 0);
    for (int py = 0; py < 480; py += 2)
        for (int px = 0; px < 640; px += 2) ASSERT_EQ(Colour(px, py), kBack) << px << "," << py;
}

} // namespace
