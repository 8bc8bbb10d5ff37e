// Effect objects: where a hit spark goes, its size, and when an effect ends.
#include "play/EffectObj.h"
#include "engine/EngineScene.h"
#include "fixtures/PlayWorld.h"
#include "graphics/GraphicsFixture.h"
#include "platform/Random.h"
#include "play/StageResources.h"
#include "project/Database.h"
#include "records/AnimeFrame.h"
#include "records/EffectRecords.h"

#include <cmath>

namespace {

class EffectObjTest : public PlayTest {
protected:
    // Saves the database and effect frame table, then installs three effects: 0 without frames, 1
    // a 16 x 8 two-frame spark scaled by the multiplier, 2 the same spark unscaled; the destructor
    // restores the saved copies. GameSrand(7) fixes the random offset so runs repeat.
    EffectObjTest() : savedDatabase(Database), savedTable(EffectFrameTable) {
        cEffect none;
        none.Frames.clear();
        cEffect spark;
        spark.nCellWidth = 16, spark.nCellHeight = 8;
        spark.bScaleByCount = 1;
        spark.Frames.clear();
        for (int i = 0; i < 2; ++i) {
            cEffectFrame f;
            f.nCell = i;
            f.nWait = 1;
            spark.Frames.push_back(f);
        }
        cEffect fixed = spark;
        fixed.bScaleByCount = 0;
        Database.Effect = {none, spark, fixed};
        BuildEffectTable(Database.Effect, EffectFrameTable);
        GameSrand(7);
    }
    ~EffectObjTest() override {
        Database = savedDatabase;
        EffectFrameTable = savedTable;
    }
    cDatabase savedDatabase;
    AnimeFrameTableType savedTable;
};

TEST_F(EffectObjTest, ASparkCentresOnTheOverlapOrBetweenRectanglesThatDoNotMeet) {
    struct Case {
        std::int32_t effect, multiplier;
        cRectD a, b;
        double cx, cy; // the spark's centre before its random offset
        std::int32_t w, h;
    };
    // The overlap of 0..99 and 50..149 is 50..99, middle 74.5, and in y 60..99, middle 79.5;
    // 100..131 and 300..331 do not meet, so the centre is the middle of the gap 131..300, 215.5,
    // and in y 131..400, 265.5. Multiplier 3 on the scaled spark gives 48 x 24.
    const Case cases[] = {
        {1, 1, {0, 0, 99, 99}, {50, 60, 149, 159}, 75, 80, 16, 8},
        {1, 3, {0, 0, 99, 99}, {50, 60, 149, 159}, 75, 80, 48, 24},
        {2, 3, {0, 0, 99, 99}, {50, 60, 149, 159}, 75, 80, 16, 8}, // no scaling: size and offset unscaled
        {1, 1, {100, 100, 131, 131}, {300, 400, 331, 431}, 216, 266, 16, 8},
        {7, 1, {10, 10, 41, 41}, {10, 10, 41, 41}, 26, 26, 32, 32}, // a bad number uses record 0
    };
    for (const Case& k : cases) {
        cEffectObj e;
        StartHitEffect(e, k.effect, k.a, k.b, k.multiplier);
        EXPECT_EQ(e.nWidth, k.w);
        EXPECT_EQ(e.nHeight, k.h);
        // The random offset reaches 4 pixels, times the multiplier only when the size was scaled;
        // one more pixel allows for the halved sizes.
        const double reach = 4.0 * (k.w == 16 ? 1 : k.multiplier);
        EXPECT_LE(std::abs(e.dX + e.nWidth / 2 - k.cx), reach + 1) << k.a.left << " x" << k.multiplier;
        EXPECT_LE(std::abs(e.dY + e.nHeight / 2 - k.cy), reach + 1) << k.a.top << " x" << k.multiplier;
    }
}

TEST_F(EffectObjTest, AnEffectRunsItsFramesAndOneWithoutFramesEndsAtOnce) {
    cEffectObj none;
    StartHitEffect(none, 0, {0, 0, 9, 9}, {0, 0, 9, 9}, 1);
    std::int32_t cell = 0;
    // Effect 0 has no frames, so its first step returns 1 and ends it.
    EXPECT_EQ(StepEffect(none, false, cell), 1);

    cEffectPlacement p;
    p.sEffect = 1;
    p.nWidth = 16, p.nHeight = 8;
    cEffectObj e;
    SetupEffectAt(e, p);
    // A placement the size of the cell, 16 x 8, is unscaled; the 32-wide one below is scaled.
    EXPECT_EQ(e.bScaled, 0);
    int frames = 0;
    while (StepEffect(e, false, cell) == 0 && frames < 100) ++frames;
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, 100);

    // Held, it stands unless it animates while held.
    cEffectObj held;
    p.nWidth = 32;
    SetupEffectAt(held, p);
    EXPECT_EQ(held.bScaled, 1);
    // Held, no step ends it over 200 steps, until bAnimateWhileHeld lets the frames run out.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(StepEffect(held, true, cell), 0);
    held.bAnimateWhileHeld = 1;
    int more = 0;
    while (StepEffect(held, true, cell) == 0 && more < 100) ++more;
    EXPECT_LT(more, 100);
}

} // namespace

namespace {

// Drawing an effect: its pictures, two a record from record 1 on, each
// filled with a colour of its own, drawn onto a cleared target.
class EffectDrawTest : public GraphicsTest {
protected:
    // The DirectDraw layer starts at 32 bits before any surface is made; effects 1 and 2 each get
    // one 8 x 8 frame of wait 10, and EffectSD four 8 x 8 pictures, each filled with its own
    // kColours entry.
    void SetUp() override {
        ASSERT_TRUE(StartDirectDraw(32));
        cEffect none;
        none.Frames.clear();
        cEffect one;
        one.nCellWidth = one.nCellHeight = 8;
        one.Frames.clear();
        cEffectFrame f;
        f.nCell = 0;
        f.nWait = 10;
        one.Frames.push_back(f);
        Database.Effect = {none, one, one};
        BuildEffectTable(Database.Effect, EffectFrameTable);
        EffectSD.resize(4);
        for (std::size_t i = 0; i < EffectSD.size(); ++i) {
            ASSERT_TRUE(DDCreateSurface(&EffectSD[i], 8, 8, 1, 1, 0, 0, 0));
            DDFillSurfaceColor(&EffectSD[i], kColours[i]);
        }
        ASSERT_TRUE(DDCreateSurface(&target, 32, 32, 1, 1, 0, 0, 0));
    }
    void TearDown() override {
        // Surfaces are released before the globals are restored and the base class tears down.
        DDReleaseSurfaceVec(EffectSD);
        EffectSD.clear();
        DDReleaseSurface(&target);
        Database = savedDatabase;
        EffectFrameTable = savedTable;
        GraphicsTest::TearDown();
    }
    static constexpr std::uint32_t kColours[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFF00};
    cDatabase savedDatabase = Database;
    AnimeFrameTableType savedTable = EffectFrameTable;
    DDSURFACEDATA target;
};

TEST_F(EffectDrawTest, AnEffectIsDrawnFromTheFirstPictureOfItsOwnRecord) {
    // Effect 1 owns pictures 0 and 1, effect 2 pictures 2 and 3.
    const struct {
        std::int16_t effect;
        std::uint32_t colour;
    } cases[] = {{1, kColours[0]}, {2, kColours[2]}};
    for (const auto& k : cases) {
        DDFillSurfaceColor(&target, 0);
        cEffectPlacement p;
        p.sEffect = k.effect;
        // At 4,4 with size 8 the picture covers 4..11, so 6,6 is inside and 2,2 stays cleared; the
        // mask drops the top byte.
        p.dX = 4, p.dY = 4;
        p.nWidth = p.nHeight = 8;
        cEffectObj e;
        SetupEffectAt(e, p);
        EXPECT_EQ(DrawEffect(e, &target, false, 0, 0), 0);
        EXPECT_EQ(At(target, 6, 6) & 0xFFFFFF, k.colour) << "effect " << k.effect;
        EXPECT_EQ(At(target, 2, 2) & 0xFFFFFF, 0u) << "effect " << k.effect;
    }
}

} // namespace
