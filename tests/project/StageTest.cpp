/*
 * Tests how cStage turns its level into step and speed values, its defaults, how Normalize clamps
 * the scroll limits, and how its byte loader handles each file version. Files come either from
 * StageFile, which writes a source stage at a version chosen with AtVersion (with options for the
 * tables and the end marker), or word by word from ByteBuilder. Each file is read back through
 * LoadFromBytes and the members are compared. Several tests preset a field such as nMapWidth = 3
 * to show that a refused load leaves the stage untouched. Each test builds its own cStage; only
 * the Normalize test reads the global Stage, to show that it is not changed.
 */
#include "project/Stage.h"

#include "StageFixture.h"
#include "fixtures/ByteBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Every value SetLevel derives comes from the level and dAccel alone. Level 15 gives 5 sub-steps
// and 25 squared, cap 60, speed step 60 / 5 = 12, integer cap 30, 40 jump steps, and an accel step
// of 0.5 / 25 = 0.02.
TEST(Stage, SetLevelTable) {
    struct Case {
        std::int32_t level, subSteps;
        double speedCap;
    };
    // Per the table, levels 11 to 19 take level minus 10 sub-steps but keep level 10's cap of 60.
    // Every other level uses the level itself as its sub-step count and six times it as its cap,
    // e.g. 150 gives 900.
    for (Case c : {Case{15, 5, 60}, Case{20, 20, 120}, Case{10, 10, 60}, Case{11, 1, 60}, Case{19, 9, 60},
                   Case{1, 1, 6}, Case{150, 150, 900}}) {
        cStage s;
        s.dAccel = 0.5;
        s.SetLevel(c.level);
        EXPECT_EQ(s.nLevel, c.level);
        EXPECT_EQ(s.nSubSteps, c.subSteps) << c.level;
        EXPECT_DOUBLE_EQ(s.dSubSteps, c.subSteps);
        EXPECT_DOUBLE_EQ(s.dSubSteps2, double(c.subSteps) * c.subSteps);
        EXPECT_DOUBLE_EQ(s.dSpeedCap, c.speedCap) << c.level;
        EXPECT_DOUBLE_EQ(s.dSpeedStep, c.speedCap / c.subSteps);
        EXPECT_EQ(s.nSpeedCapInt, 6 * c.subSteps);
        EXPECT_EQ(s.nJumpSteps, 8 * c.subSteps);
        EXPECT_DOUBLE_EQ(s.dAccelStep, 0.5 / (double(c.subSteps) * c.subSteps));
    }
}

// Zero, negative and both int32 extremes must still give at least one sub-step, so every division
// in SetLevel stays finite and positive while nLevel keeps the raw value.
TEST(Stage, LevelZeroOrBelowGivesFiniteSpeeds) {
    for (std::int32_t level :
         {0, -1, -10, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        cStage s;
        s.SetLevel(level);
        EXPECT_EQ(s.nLevel, level);
        EXPECT_GE(s.nSubSteps, 1) << level;
        for (double d : {s.dSubSteps, s.dSubSteps2, s.dSpeedCap, s.dSpeedStep, s.dAccelStep}) {
            EXPECT_TRUE(std::isfinite(d)) << level;
            EXPECT_GT(d, 0) << level;
        }
        EXPECT_GT(s.nJumpSteps, 0);
    }
}

TEST(Stage, NormalizeSetsTheLevelOfTheStageItself) {
    // The playing stage's sub-step count is captured first, to show that Normalize on another
    // stage leaves the global untouched.
    const std::int32_t playing = Stage.nSubSteps;
    cStage s;
    s.nLevel = 15;
    s.Normalize();
    EXPECT_EQ(s.nSubSteps, 5);
    EXPECT_DOUBLE_EQ(s.dSpeedCap, 60);
    EXPECT_EQ(Stage.nSubSteps, playing);
}

TEST(Stage, DefaultsOfANewStage) {
    cStage s;
    EXPECT_EQ(s.nFps, 60);
    EXPECT_EQ(s.nTimeLimit, 200);
    EXPECT_DOUBLE_EQ(s.dAccel, 0.4);
    EXPECT_EQ(s.nSubSteps, 10);
    // This agrees with SetLevel at the default level 10: 0.4 / (10 × 10) = 0.004.
    EXPECT_DOUBLE_EQ(s.dAccelStep, 0.004);
    EXPECT_EQ(s.Switches, cVector<std::int32_t>({1, 1, 1, 1, 1}));
    EXPECT_EQ(s.PaletteCharas.size(), 1u);
    EXPECT_TRUE(s.Charas.empty());
    EXPECT_EQ(s.Backgrounds.size(), 1u);
    EXPECT_EQ(s.nWords74[10], 1);
}

TEST(Stage, ScrollLimitsFollowTheMapSize) {
    cStage s;
    s.nMapWidth = 12;
    s.nMapHeight = 40;
    s.nScrollMinX = 5;
    s.nScrollMaxX = 30;
    s.nScrollMinY = 30;
    s.nScrollMaxY = 30;
    // For a 12-wide map, the minimum X of 5 comes out as -8 and the maximum of 30 is cut to 11,
    // the width minus one. For the 40-high map, a minimum Y of 30 is brought down to 25 while the
    // maximum of 30 stays.
    s.Normalize();
    EXPECT_EQ(s.nScrollMinX, -8); // a map narrower than the screen
    EXPECT_EQ(s.nScrollMaxX, 11);
    EXPECT_EQ(s.nScrollMinY, 25);
    EXPECT_EQ(s.nScrollMaxY, 30);
    // With the smallest int32 width, the limit calculation must not wrap, and the minimum ends up
    // at that same value.
    s.nMapWidth = std::numeric_limits<std::int32_t>::min();
    s.Normalize();
    EXPECT_EQ(s.nScrollMinX, std::numeric_limits<std::int32_t>::min());
}

// A stage whose version-dependent fields all differ from every default.
cStage MarkedStage() {
    // Each field set to 7 (or another non-default value) shows whether a loader wrote it or left
    // it alone.
    cStage s;
    s.nMapWidth = 40;
    s.nMapHeight = 30;
    s.nHeroSizeP[0] = 20;
    s.nHeroSizeP[1] = 22;
    s.nHeroSizeP2[0] = 7;
    s.nHeroSizeP2[1] = 7;
    s.nCharaSizeQ[0] = 9;
    s.nCharaSizeQ[1] = 11;
    s.nCharaSizeQ2[0] = 7;
    s.nCharaSizeQ2[1] = 7;
    s.bHeroSizeFlags[0] = s.bCharaSizeFlags[0] = 7;
    s.bBgmLoop = 7;
    s.bBgmKeep = 7;
    s.nWordB = 7;
    s.nWordA = 7;
    s.bObjectLayers = 7;
    for (auto* w : {s.nHeroHitSize, s.nCharaHitSize}) std::fill(w, w + 4, 7);
    for (auto* w : {s.bHeroHitBottom, s.bCharaHitBottom}) std::fill(w, w + 2, 7);
    s.bAttackRestrict = s.nFallAllowance = 7;
    s.Switches = {1, 1, 1, 1, 1};
    return s;
}

TEST(Stage, Version154TakesTheLaterFieldsFromItsOlderValues) {
    cStage src = MarkedStage();
    // The target starts as the marked stage, so any field the version-154 loader did not set would
    // still read 7 or the marked size.
    cStage s = MarkedStage();
    ASSERT_TRUE(s.LoadFromBytes(StageFile(src, AtVersion(154))));
    EXPECT_EQ(s.nHeroSizeP2[0], 20); // P' copies P
    EXPECT_EQ(s.nHeroSizeP2[1], 22);
    EXPECT_EQ(s.nCharaSizeQ2[0], 9); // Q' copies Q
    EXPECT_EQ(s.nCharaSizeQ2[1], 11);
    EXPECT_EQ(s.bHeroSizeFlags[0], 0);
    EXPECT_EQ(s.bCharaSizeFlags[0], 0);
    EXPECT_EQ(s.bBgmLoop, 1);
    EXPECT_EQ(s.bBgmKeep, 0);
    EXPECT_EQ(s.nWordB, 1);
    EXPECT_EQ(s.nWordA, 0);
    EXPECT_EQ(s.bObjectLayers, 0);
    // The five stored switches come back with the last two set to 0 for this version.
    EXPECT_EQ(s.Switches, cVector<std::int32_t>({1, 1, 1, 0, 0}));
    EXPECT_EQ(s.nCharaHitSize[1], 30);
    // The text table is brought to 1000 entries, whatever the source held.
    EXPECT_EQ(s.Texts.size(), 1000u);
}

TEST(Stage, Version199TakesTheVersion200Words) {
    cStage src = MarkedStage();
    src.Switches = {1, 1, 1, 1, 1};
    // Here the target is a fresh stage, so the values checked below come either from the file or
    // from the loader's fill-in for fields added in version 200.
    cStage s;
    ASSERT_TRUE(s.LoadFromBytes(StageFile(src, AtVersion(199))));
    const std::int32_t hero[] = {16, 24, 16, 16}, chara[] = {16, 30, 16, 30};
    EXPECT_TRUE(std::equal(hero, hero + 4, s.nHeroHitSize));
    EXPECT_TRUE(std::equal(chara, chara + 4, s.nCharaHitSize));
    EXPECT_EQ(s.bHeroHitBottom[0], 1);
    EXPECT_EQ(s.bHeroHitBottom[1], 0);
    EXPECT_EQ(s.bCharaHitBottom[0], 1);
    EXPECT_EQ(s.bCharaHitBottom[1], 1);
    EXPECT_EQ(s.bAttackRestrict, 0);
    EXPECT_EQ(s.nFallAllowance, 5);
    // Stored in 199 already: kept as written.
    EXPECT_EQ(s.bBgmKeep, 7);
    EXPECT_EQ(s.nWordA, 7);
    EXPECT_EQ(s.nHeroSizeP2[0], 7);
    EXPECT_EQ(s.Switches, cVector<std::int32_t>({1, 1, 1, 1, 1}));
    // Object layers are still filled in, because 199 predates them, while the fields a 199 file
    // already stores keep their written 7.
    EXPECT_EQ(s.bObjectLayers, 0); // from 225
}

// The layers are resized to the file's count: the one layer of a new stage
// (its reset state, second value 1) is read over and keeps the fields an old
// file lacks; the layers added are default layers.
TEST(Stage, OldLayersKeepWhatTheStageHeldForTheFieldsTheyLack) {
    // Both source layers carry the same non-default values, so a value that comes out different
    // was not read from the file.
    cStage src;
    src.Backgrounds.resize(2);
    for (cEdBackground& b : src.Backgrounds) {
        b.Fill = 0;
        b.FillColor = 5;
        b.Enabled = 3;
        b.SpeedX = 2.5;
        b.AutoOffsetX = 4.5;
    }
    struct Case {
        std::uint32_t version;
        std::int32_t enabled0, enabled1;
        double speed0, speed1, offset0, offset1;
    };
    // At version 60, layer 0 keeps the new stage's Enabled 0 and speed 0.0, while the added layer
    // 1 gets the default layer's 1 and 0.1. Version 61 reads SpeedX, and 62 also reads Enabled and
    // AutoOffsetX.
    for (Case c : {Case{60, 0, 1, 0.0, 0.1, 0.0, 0.0}, Case{61, 0, 1, 2.5, 2.5, 0.0, 0.0},
                   Case{62, 3, 3, 2.5, 2.5, 4.5, 4.5}}) {
        StageFileOptions o = AtVersion(c.version);
        o.tables = false;
        cStage s;
        ASSERT_TRUE(s.LoadFromBytes(StageFile(src, o))) << c.version;
        ASSERT_EQ(s.Backgrounds.size(), 2u);
        const cEdBackground &b0 = s.Backgrounds[0], &b1 = s.Backgrounds[1];
        EXPECT_EQ(b0.FillColor, 5) << c.version; // stored by every version
        EXPECT_EQ(b0.Fill, 0) << c.version;
        EXPECT_EQ(b0.Enabled, c.enabled0) << c.version;
        EXPECT_EQ(b1.Enabled, c.enabled1) << c.version;
        EXPECT_EQ(b0.SpeedX, c.speed0) << c.version;
        EXPECT_EQ(b1.SpeedX, c.speed1) << c.version;
        EXPECT_EQ(b0.AutoOffsetX, c.offset0) << c.version;
        EXPECT_EQ(b1.AutoOffsetX, c.offset1) << c.version;
    }
}

// Even with no palette entries in the file, each palette table is loaded with two entries, while
// the placement table stays empty.
TEST(Stage, EmptyPaletteTablesLoadAsTwoEntries) {
    cStage src;
    cStage s;
    StageFileOptions o;
    o.tables = false;
    ASSERT_TRUE(s.LoadFromBytes(StageFile(src, o)));
    EXPECT_EQ(s.PaletteBlocks.size(), 2u);
    EXPECT_EQ(s.PaletteCharas.size(), 2u);
    EXPECT_EQ(s.PaletteItems.size(), 2u);
    EXPECT_TRUE(s.Blocks.empty());
}

// From version 173 on, a trailing word must be present, but any value is accepted, such as 42.
// Cutting those last four bytes makes the file short. Version 172 has no such word and loads
// without it.
TEST(Stage, EndMarkerIsReadFrom173OnButNotCompared) {
    cStage src;
    src.nMapWidth = 33;
    for (std::uint32_t version : {173u, 174u, 818u}) {
        cStage s;
        StageFileOptions o = AtVersion(version);
        o.marker = 42u;
        EXPECT_TRUE(s.LoadFromBytes(StageFile(src, o))) << version;
        EXPECT_EQ(s.nMapWidth, 33);
        // Without its last word the file is short.
        std::vector<std::uint8_t> cut = StageFile(src, AtVersion(version));
        cut.resize(cut.size() - 4);
        cStage t;
        EXPECT_FALSE(t.LoadFromBytes(cut)) << version;
    }
    cStage s;
    EXPECT_TRUE(s.LoadFromBytes(StageFile(src, AtVersion(172))));
    EXPECT_EQ(s.nMapWidth, 33);
}

TEST(Stage, DamagedFileLeavesTheStageAsItWas) {
    cStage src;
    src.nMapWidth = 50;
    std::vector<std::uint8_t> good = StageFile(src);
    cStage s;
    s.nMapWidth = 3;
    // The cuts are at half the file, just past the header area, and one byte short; each is
    // refused.
    for (std::size_t cut : {good.size() / 2, std::size_t(12), good.size() - 1}) {
        std::vector<std::uint8_t> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(s.LoadFromBytes(bytes));
        EXPECT_EQ(s.nMapWidth, 3);
        // The one palette entry of a new stage remains, not the two an empty-table load would
        // give, so nothing was partly applied.
        EXPECT_EQ(s.PaletteCharas.size(), 1u);
    }
}

} // namespace

namespace {

TEST(Stage, NegativeMapSizeIsDamage) {
    // Either dimension negative makes the whole file refused.
    for (auto [w, h] : {std::pair{-1, 10}, {10, -1}}) {
        cStage src;
        src.nMapWidth = w;
        src.nMapHeight = h;
        cStage s;
        s.nMapWidth = 3;
        EXPECT_FALSE(s.LoadFromBytes(StageFile(src)));
        EXPECT_EQ(s.nMapWidth, 3);
    }
}

// Every stored word of the stage is a field of its own (a double is one field of
// eight bytes): a current file counts 98 fields, and a version-154 file, laid out
// word by word, counts 71 and loads into the right members.
TEST(Stage, GroupedWordsAreOneFieldEach) {
    cStage cur;
    const std::vector<std::uint8_t> saved = cur.SaveToBytes();
    std::uint32_t fieldCount = 0;
    // The field count is the second 32-bit word, after the version word at offset 0.
    std::memcpy(&fieldCount, saved.data() + 4, 4);
    EXPECT_EQ(fieldCount, 98u);

    ByteBuilder b;
    b.u32(154).u32(71);
    b.i32(40).i32(2).i32(3).i32(30);             // width, 2 words, height
    for (int i = 0; i < 8; ++i) b.i32(0);        // scroll flags and range
    b.i32(60).i32(0).i32(200).i32(20);           // fps, time limit, word
    for (int i = 0; i < 4; ++i) b.i32(0);        // automatic scroll
    b.f64(0.4).i32(10).i32(0).i32(0);            // accel, level, word, music
    b.i32(1).i32(0).i32(0);                      // 3 words
    b.i32(0);                                    // word
    b.i32(1).i32(1);                             // 2 words
    b.i32(21).i32(23);                           // P
    b.i32(12).i32(8).i32(16).i32(16);            // 4 words
    b.i32(0).i32(0).i32(0);                      // 3 words
    b.i32(0).i32(0).i32(0);                      // 3 words
    b.i32(13).i32(25);                           // Q
    b.i32(30).i32(30);                           // 2 words
    for (int i = 0; i < 11; ++i) b.i32(100 + i); // 11 words
    b.i32(5).i32(6);                             // view words
    // These are the stored values that level 10 derives: 10 and 100 sub-steps, cap 60, accel step
    // 0.4 / 100 = 0.004, speed step 6 and 80 jump steps, as SetLevel gives.
    b.i32(10).f64(10).f64(100).f64(60).f64(0.004).f64(6).i32(80);
    b.i32(1);                          // character option
    b.i32(31).i32(32).i32(33).i32(34); // frame counts
    b.u32(1).str("");                  // strText
    b.u32(0);                          // switches
    // Each of the five parameter groups is a count of 8, values g × 10 + i, then a zero count. The
    // fifth group's entry 7 is 47, which the last check reads.
    for (int g = 0; g < 5; ++g) {
        b.u32(8);
        for (int i = 0; i < 8; ++i) b.i32(g * 10 + i);
        b.u32(0);
    }
    for (int i = 0; i < 6; ++i) b.u32(0); // palette and placement tables
    b.u32(0).u32(0);                      // backgrounds, texts; no end marker before 173

    cStage s;
    ASSERT_TRUE(s.LoadFromBytes(b.get()));
    EXPECT_EQ(s.nMapWidth, 40);
    EXPECT_EQ(s.nWords2[1], 3);
    EXPECT_EQ(s.nMapHeight, 30);
    EXPECT_EQ(s.nHeroSizeP[0], 21);
    // Version 154 stores no P', so the loader copies the stored P of 21 and 23.
    EXPECT_EQ(s.nHeroSizeP2[1], 23); // the copy of P
    EXPECT_EQ(s.nCharaSizeQ[1], 25);
    EXPECT_EQ(s.nWords74[10], 110);
    EXPECT_EQ(s.nViewWords[1], 6);
    EXPECT_EQ(s.nFrameCounts[3], 34);
    EXPECT_EQ(s.Params5.nValue[7], 47);
}

} // namespace
