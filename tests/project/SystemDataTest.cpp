/*
 * Tests cSystemData's loading, saving and upgrading of older files. SystemFileBuilder writes a
 * file at a chosen version from named field values and tables. LoadFromBytes parses it, runs the
 * upgrade steps that an older version needs, pads short tables to their fixed counts, and sets
 * music numbers outside Database.Bgm to 0. The fixture empties Database.Bgm before each test and
 * restores it after. A file at the current layout is expected to come back byte for byte from
 * SaveToBytes, and a refused load must leave the record as it was. Gauge warning levels and
 * ranking flag counts are checked on a plain record.
 */
#include "project/SystemData.h"
#include "project/Database.h"
#include "project/ScreenWords.h"
#include "project/SystemDataUpgrade.h"

#include "project/SystemFileBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Screen music numbers are checked against the loaded Bgm database.
class SystemDataTest : public ::testing::Test {
protected:
    // The global Bgm table is saved and then emptied, so each test decides how many music numbers
    // are valid; TearDown puts it back for the tests that follow.
    void SetUp() override {
        saved_ = Database.Bgm;
        SetBgmCount(0);
    }
    void TearDown() override { Database.Bgm = saved_; }
    static void SetBgmCount(std::size_t n) { Database.Bgm.resize(n); }

private:
    cVector<cBgm> saved_;
};

// These are the screen words of a new project, used both to build files and as the expected table.
std::vector<std::string> DefaultWords() {
    return std::vector<std::string>(std::begin(kDefaultScreenWords), std::end(kDefaultScreenWords));
}

std::vector<std::string> KeyNames(const cSystemData& d) {
    std::vector<std::string> names;
    for (const cIniKey& k : d.IniKeys) names.push_back(k.Name);
    return names;
}

// A current file in which every value differs from what any upgrade step would make of it.
SystemFileBuilder CurrentFileNoStepWouldLeave() {
    // Version 818 serves here as a current file: no upgrade step is expected to run on it.
    SystemFileBuilder f(818);
    // Each field its own value, none of which an upgrade step would set.
    std::int32_t value = 1000;
    // Values counting up from 1000 give every named field a distinct value, so a field read into
    // the wrong member shows up at once.
    for (const auto& field : SystemFileBuilder::Fields()) f.values[field.name] = value++;
    f.colour[0] = 1, f.colour[1] = 2, f.colour[2] = 3;
    // The carry table is all 0 except one 1, and the second carry table is all 1, so both are told
    // apart from any inserted default.
    f.carry.assign(25, 0);
    f.carry[3] = 1;
    f.secondCarry.assign(25, 1);
    f.gauges[2].threshold = 10; // the upgrade would make it 33 percent
    f.unlimitedLives = {1, 0, 1, 0};
    f.rankingFlags[1].flags = {0, 1, 0, 1, 1};
    f.words = DefaultWords(); // word 22 empty: the upgrade would insert there
    f.words[0] = "ワールドX";
    f.music = {3, 0, 2, 1};
    f.musicFlags = {0, 1, 0, 1};
    f.saveMenu = {{1, "A"}, {0, "B"}, {1, "C"}, {1, "D"}};
    f.keys[3] = {0, "VSync", 5, ""}; // the upgrade would clamp it to 2
    f.keys[8] = {1, "FreeStage", 0, "stage\\a.stg4"};
    return f;
}

TEST_F(SystemDataTest, CurrentFileRunsNoUpgradeAndRoundTripsByteForByte) {
    // Four music entries make the stored numbers 3, 0, 2 and 1 all valid, so none is set to 0 and
    // the bytes can match.
    SetBgmCount(4);
    const std::vector<std::uint8_t> file = CurrentFileNoStepWouldLeave().bytes();
    cSystemData d;
    ASSERT_TRUE(d.LoadFromBytes(file));
    // Every field lands in its member, in file order.
    using Member = std::int32_t cSystemData::*;
    // These pairs, in file order, map each builder field name to its member, so one loop can check
    // every field.
    const std::pair<const char*, Member> members[] = {
        {"bExtraLife", &cSystemData::bExtraLife},
        {"nExtraLifeStep", &cSystemData::nExtraLifeStep},
        {"bDrawWorldSwitch", &cSystemData::bDrawWorldSwitch},
        {"nTextSettingA", &cSystemData::nTextSettingA},
        {"nFontNumber", &cSystemData::nFontNumber},
        {"nTextSettingB", &cSystemData::nTextSettingB},
        {"bKeepFlows", &cSystemData::bKeepFlows},
        {"bReplay", &cSystemData::bReplay},
        {"bTitleSwitch", &cSystemData::bTitleSwitch},
        {"bWorldMapSwitchA", &cSystemData::bWorldMapSwitchA},
        {"bContinue", &cSystemData::bContinue},
        {"bWorldMapSwitchB", &cSystemData::bWorldMapSwitchB},
        {"nChallengeStages", &cSystemData::nChallengeStages},
        {"bChallengeCount", &cSystemData::bChallengeCount},
        {"bWorldMapSwitchC", &cSystemData::bWorldMapSwitchC},
        {"bSaveScreenSwitch", &cSystemData::bSaveScreenSwitch},
        {"bRestoreA", &cSystemData::bRestoreA},
        {"bPauseMenuA", &cSystemData::bPauseMenuA},
        {"bChallengeSwitchA", &cSystemData::bChallengeSwitchA},
        {"bChallengeSwitchB", &cSystemData::bChallengeSwitchB},
        {"bRestoreB", &cSystemData::bRestoreB},
        {"bPauseMenuB", &cSystemData::bPauseMenuB},
        {"bRestoreC", &cSystemData::bRestoreC},
        {"bRestoreD", &cSystemData::bRestoreD},
        {"bColourMode", &cSystemData::bColourMode},
        {"bMovement", &cSystemData::bMovement},
        {"bRescaleOffsets", &cSystemData::bRescaleOffsets},
        {"bStagePlaySwitchA", &cSystemData::bStagePlaySwitchA},
        {"bCharaDrawSwitch", &cSystemData::bCharaDrawSwitch},
        {"nFlashPeriod", &cSystemData::nFlashPeriod},
        {"bDrawingSwitch", &cSystemData::bDrawingSwitch},
        {"bPauseMenuC", &cSystemData::bPauseMenuC},
        {"bFlowStartA", &cSystemData::bFlowStartA},
        {"bShotSwitch", &cSystemData::bShotSwitch},
        {"bStagePlaySwitchB", &cSystemData::bStagePlaySwitchB},
        {"bCharaEngineSwitch", &cSystemData::bCharaEngineSwitch},
        {"bStagePlaySwitchC", &cSystemData::bStagePlaySwitchC},
        {"bNegativeMoveTime", &cSystemData::bNegativeMoveTime},
        {"bStoredSwitch", &cSystemData::bStoredSwitch},
        {"bStageSetUp", &cSystemData::bStageSetUp},
        {"bWarp", &cSystemData::bWarp},
        {"bChargeMove", &cSystemData::bChargeMove},
        {"bNpcSwitch", &cSystemData::bNpcSwitch},
        {"bFlowStartB", &cSystemData::bFlowStartB},
        {"bJump", &cSystemData::bJump},
        {"bCodeStatement", &cSystemData::bCodeStatement},
        {"bGroupCollisionA", &cSystemData::bGroupCollisionA},
        {"bGroupCollisionB", &cSystemData::bGroupCollisionB},
        {"bPlacement", &cSystemData::bPlacement},
        {"bStraightMoveA", &cSystemData::bStraightMoveA},
        {"bKeepKnockbackAbove", &cSystemData::bKeepKnockbackAbove},
        {"bDistanceCond", &cSystemData::bDistanceCond},
        {"bStraightMoveB", &cSystemData::bStraightMoveB},
        {"bStagePlaySwitchD", &cSystemData::bStagePlaySwitchD},
        {"bGroundTurn", &cSystemData::bGroundTurn},
        {"bSolidCharaA", &cSystemData::bSolidCharaA},
        {"bSolidCharaB", &cSystemData::bSolidCharaB},
        {"bHeroSwitch", &cSystemData::bHeroSwitch},
        {"nDepthSecond", &cSystemData::nDepthSecond},
        {"nDepthFirst", &cSystemData::nDepthFirst},
    };
    const SystemFileBuilder f = CurrentFileNoStepWouldLeave();
    for (const auto& [name, member] : members) EXPECT_EQ(d.*member, f.values.at(name)) << name;
    EXPECT_EQ(d.TransparentColour[1], 2);
    EXPECT_EQ(d.IniKeys.At(3).nIntDefault, 5);
    EXPECT_EQ(d.Gauges.At(2).nLowThreshold, 10);
    EXPECT_EQ(d.Words.At(22), "");
    EXPECT_EQ(d.ScreenMusic, (cVector<std::int32_t>{3, 0, 2, 1}));
    // An identical save shows that no upgrade changed a value and that saving writes the layout
    // that was read.
    EXPECT_EQ(d.SaveToBytes(), file);
}

TEST_F(SystemDataTest, SavedNewProjectLoadsBackUnchanged) {
    cSystemData d;
    d.GameTitle = "タイトル";
    std::vector<std::uint8_t> bytes = d.SaveToBytes();
    cSystemData back;
    // The target holds a different title and word, so the checks show the loaded values replace
    // them.
    back.GameTitle = "other";
    back.Words.At(0) = "other";
    ASSERT_TRUE(back.LoadFromBytes(bytes));
    EXPECT_EQ(back.GameTitle, "タイトル");
    EXPECT_EQ(back.SaveToBytes(), bytes);
}

// The transparent colour stands in the file as three one-byte fields: a current
// file counts 60 fields of 32 bits and those three, and the bytes follow F25.
TEST_F(SystemDataTest, TransparentColourIsThreeFieldsOfOneByte) {
    cSystemData d;
    // Distinct colour bytes and a word with four distinct bytes make the position of the colour
    // bytes and of the field after them visible.
    d.TransparentColour[0] = 7, d.TransparentColour[1] = 8, d.TransparentColour[2] = 9;
    d.bMovement = 0x01020304;
    const std::vector<std::uint8_t> bytes = d.SaveToBytes();
    ASSERT_GT(bytes.size(), 120u);
    std::uint32_t fieldCount = 0;
    std::memcpy(&fieldCount, bytes.data() + 4, 4);
    EXPECT_EQ(fieldCount, 63u);
    // 8 + 25 × 4 = 108: the colour bytes sit at 108 to 110, and the next 32-bit field starts
    // unaligned at 111, hence the memcpy.
    const std::size_t colourAt = 8 + 25 * 4; // version word, field count, F1 to F25
    EXPECT_EQ(bytes[colourAt], 7);
    EXPECT_EQ(bytes[colourAt + 1], 8);
    EXPECT_EQ(bytes[colourAt + 2], 9);
    std::int32_t next = 0;
    std::memcpy(&next, bytes.data() + colourAt + 3, 4);
    EXPECT_EQ(next, 0x01020304);

    // A version-187 file, the first with the colour: 16 fields of 32 bits (F1 to F4,
    // F6 to F10, F13 to F16, F19, F20, F25) and the three colour bytes.
    SystemFileBuilder f(187);
    f.values = {{"bColourMode", 1}};
    f.colour[0] = 4, f.colour[1] = 5, f.colour[2] = 6;
    const std::vector<std::uint8_t> old = f.bytes();
    std::memcpy(&fieldCount, old.data() + 4, 4);
    // 16 + 3 = 19 fields for this version.
    ASSERT_EQ(fieldCount, 19u);
    cSystemData e;
    ASSERT_TRUE(e.LoadFromBytes(old));
    EXPECT_EQ(e.bColourMode, 1);
    EXPECT_EQ(e.TransparentColour[0], 4);
    EXPECT_EQ(e.TransparentColour[1], 5);
    EXPECT_EQ(e.TransparentColour[2], 6);
}

// A project saved by version 100: the layout of that time, upgraded through every step.
TEST_F(SystemDataTest, Version100RunsTheWholeChain) {
    SystemFileBuilder f(100);
    f.values = {{"nExtraLifeStep", 500},
                {"bDrawWorldSwitch", 1},
                {"bWorldMapSwitchA", 1},
                {"nChallengeStages", 30},
                {"bChallengeCount", 1}};
    // The word table of that time: 21 words, the later ones inserted by the upgrade.
    std::vector<std::string> d = DefaultWords();
    f.words.clear();
    // These default indices form the version-100 table. Indices 8, 9, 14 to 16 and 22 to 24 are
    // missing, so the upgrade has to insert them at their places.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 17, 18, 19, 20, 21, 25, 26, 27, 28})
        f.words.push_back(d[i]);
    // The upgrade adds an entry at 1, which moves "タイトルへ" to 3.
    f.saveMenu = {{1, "セーブ"}, {1, "もどる"}, {1, "タイトルへ"}};
    // Five keys at this version: the upgrade adds Direct3D at the front, three keys after VSync,
    // and English at the end, giving ten.
    f.keys = {{0, "WindowMode", 1, ""},
              {0, "Bpp", 16, ""},
              {0, "VSync", 3, ""},
              {0, "ShowFps", 0, ""},
              {1, "FreeStage", 0, ""}};
    // 22 carry flags, numbered by what they become.
    f.carry.clear();
    // Each flag holds its own number, so the expected table shows where each ended up after the
    // insertions.
    for (std::uint8_t i = 1; i <= 22; ++i) f.carry.push_back(i);
    f.gauges = std::vector<OldGauge>(5);
    f.music = {0, 0, 0, 0};

    cSystemData s;
    ASSERT_TRUE(s.LoadFromBytes(f.bytes()));

    std::vector<std::string> words = DefaultWords();
    words[22] = "マップへ戻る";
    EXPECT_EQ(std::vector<std::string>(s.Words.begin(), s.Words.end()), words);
    EXPECT_EQ(s.Words.At(14), "オートセーブＯＮ");
    EXPECT_EQ(s.Words.At(15), "オートセーブＯＦＦ");
    EXPECT_EQ(s.Words.At(16), "保存先が不明です！一度は「セーブ」して下さい！");

    ASSERT_EQ(s.SaveMenu.size(), 4u);
    EXPECT_EQ(s.SaveMenu.At(1).Text, "オートセーブ");
    EXPECT_EQ(s.SaveMenu.At(3).Text, "タイトルへ");

    EXPECT_EQ(KeyNames(s), (std::vector<std::string>{"Direct3D", "WindowMode", "Bpp", "VSync",
                                                     "D3D_FontCache", "DD_FontCache", "DD_VideoStretch",
                                                     "ShowFps", "FreeStage", "English"}));
    // The inserted Direct3D key gets 1, not the new project's default of 2.
    EXPECT_EQ(s.IniKeys.At(0).nIntDefault, 1);
    EXPECT_EQ(s.IniKeys.At(2).nIntDefault, 16);
    EXPECT_EQ(s.IniKeys.At(3).nIntDefault, 2); // VSync above 2 is brought down
    EXPECT_EQ(s.IniKeys.At(5).nIntDefault, 1);
    EXPECT_EQ(s.IniKeys.At(8).nKind, 1);

    // Inserted: 1 at 16 (168), 0 at 14 (201), 0 at 9 (210); the last flags drop out.
    cVector<std::uint8_t> carry{1,  2,  3, 4,  5,  6, 7,  8,  9,  0,  10, 11, 12,
                                13, 14, 0, 15, 16, 1, 17, 18, 19, 20, 21, 22};
    EXPECT_EQ(s.CarryFlags, carry);
    // The second carry table, absent from this file, comes out as 25 zeros.
    EXPECT_EQ(s.ClearCarryFlags, cVector<std::uint8_t>(25, 0));

    // Switches: the value each older file gets.
    EXPECT_EQ(s.nExtraLifeStep, 500);
    EXPECT_EQ(s.bExtraLife, 1);
    EXPECT_EQ(s.bKeepFlows, 0);
    EXPECT_EQ(s.bReplay, 1);
    EXPECT_EQ(s.bTitleSwitch, 0);
    EXPECT_EQ(s.bContinue, 0);
    EXPECT_EQ(s.bWorldMapSwitchB, 0);
    // A sum of 4 over four switches means each of them was set to 1.
    EXPECT_EQ(s.bWorldMapSwitchC + s.bSaveScreenSwitch + s.bChallengeSwitchA + s.bChallengeSwitchB, 4);
    EXPECT_EQ(s.bRestoreA + s.bRestoreB + s.bRestoreC + s.bRestoreD, 4);
    EXPECT_EQ(s.bPauseMenuA + s.bPauseMenuB + s.bPauseMenuC, 0);
    EXPECT_EQ(s.nFontNumber, 60);
    EXPECT_EQ(s.bColourMode, 0);
    EXPECT_EQ(s.TransparentColour[0], 0);
    EXPECT_EQ(s.TransparentColour[1], 177);
    EXPECT_EQ(s.TransparentColour[2], 0);
    EXPECT_EQ(s.bDrawingSwitch, 1);
    EXPECT_EQ(s.nFlashPeriod, 16);
    EXPECT_EQ(s.bStagePlaySwitchA, 0);
    EXPECT_EQ(s.bCharaDrawSwitch, 0);
    EXPECT_EQ(s.bStagePlaySwitchB, 1);
    EXPECT_EQ(s.nDepthSecond, 0);
    EXPECT_EQ(s.nDepthFirst, 2);
    for (std::int32_t sw : {s.bMovement,          s.bRescaleOffsets,
                            s.bFlowStartA,        s.bShotSwitch,
                            s.bCharaEngineSwitch, s.bStagePlaySwitchC,
                            s.bNegativeMoveTime,  s.bStoredSwitch,
                            s.bStageSetUp,        s.bWarp,
                            s.bChargeMove,        s.bNpcSwitch,
                            s.bFlowStartB,        s.bJump,
                            s.bCodeStatement,     s.bGroupCollisionA,
                            s.bGroupCollisionB,   s.bPlacement,
                            s.bStraightMoveA,     s.bKeepKnockbackAbove,
                            s.bDistanceCond,      s.bStraightMoveB,
                            s.bStagePlaySwitchD,  s.bGroundTurn,
                            s.bSolidCharaA,       s.bSolidCharaB,
                            s.bHeroSwitch})
        EXPECT_EQ(sw, 1);

    // Only the last game mode gets unlimited lives.
    EXPECT_EQ(s.UnlimitedLives, (cVector<std::int32_t>{0, 0, 0, 1}));
    EXPECT_EQ(s.ScreenMusicFlags, cVector<std::uint8_t>(4, 1));
    // Gauges 2 and 3 get the 33 percent warning level; CurrentFileNoStepWouldLeave stores 10 at
    // gauge 2 to show this step is skipped there.
    for (std::int64_t k : {2, 3}) {
        EXPECT_EQ(s.Gauges.At(k).nLowThreshold, 33);
        EXPECT_EQ(s.Gauges.At(k).bLowPercent, 1);
    }
    for (const cGauge& g : s.Gauges) EXPECT_EQ(g.bShowNumber, 1);
    // Ranking flags 3 and 4 are cleared in each of the four modes.
    for (std::int64_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.RankingFlags.At(i).Flags.At(3), 0);
        EXPECT_EQ(s.RankingFlags.At(i).Flags.At(4), 0);
    }

    // Saved, it is a current file that loads back as it is.
    std::vector<std::uint8_t> saved = s.SaveToBytes();
    // The upgraded record, saved in the current layout, must load back without any step changing
    // it.
    cSystemData back;
    ASSERT_TRUE(back.LoadFromBytes(saved));
    EXPECT_EQ(back.SaveToBytes(), saved);
}

// The word table of versions 169 to 180 is five words short of today's; the
// upgrade brings it to its length before it inserts, so no stored word is lost.
TEST_F(SystemDataTest, WordsOfVersions169To180SurviveTheUpgrade) {
    for (std::uint32_t version : {169u, 175u, 180u}) {
        SystemFileBuilder f(version);
        f.words.clear();
        // Distinct stored words let the check follow each one after the upgrade has inserted its
        // own words.
        for (int i = 0; i < 24; ++i) f.words.push_back("w" + std::to_string(i));
        cSystemData s;
        ASSERT_TRUE(s.LoadFromBytes(f.bytes())) << version;
        ASSERT_EQ(s.Words.size(), kScreenWordCount);
        // The words at 8 and 9 are inserted defaults, so the stored words continue after them.
        EXPECT_EQ(s.Words.At(8), "残りHP");
        EXPECT_EQ(s.Words.At(9), "残りSP");
        // Every stored word is still there, in its order.
        std::size_t at = 0;
        // Each stored word is searched for after the place where the previous one was found, which
        // proves the order is kept and none was overwritten.
        for (int i = 0; i < 24; ++i) {
            auto found = std::find(s.Words.begin() + static_cast<std::ptrdiff_t>(at), s.Words.end(),
                                   "w" + std::to_string(i));
            ASSERT_NE(found, s.Words.end()) << "w" << i << " of version " << version;
            at = static_cast<std::size_t>(found - s.Words.begin()) + 1;
        }
    }
}

TEST_F(SystemDataTest, UpgradeStepsAreInAscendingOrder) {
    auto steps = SystemDataUpgradeSteps();
    ASSERT_FALSE(steps.empty());
    // The thresholds must rise strictly, and none may be above kProgramDataVersion.
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i - 1].below, steps[i].below) << i;
    EXPECT_LE(steps.back().below, kProgramDataVersion);
}

TEST_F(SystemDataTest, SwitchForFilesBefore617) {
    struct Case {
        std::uint32_t version;
        std::int32_t stored, expected;
    };
    // Version 616 turns a stored 0 into 1; from 617 on the stored value is kept, whether 0 or 1.
    for (Case c : {Case{616, 0, 1}, Case{617, 0, 0}, Case{636, 0, 0}, Case{637, 0, 0}, Case{637, 1, 1}}) {
        SystemFileBuilder f(c.version);
        f.values["bStagePlaySwitchB"] = c.stored;
        cSystemData d;
        // A preset 7 shows that the loader always writes this field.
        d.bStagePlaySwitchB = 7;
        ASSERT_TRUE(d.LoadFromBytes(f.bytes())) << c.version;
        EXPECT_EQ(d.bStagePlaySwitchB, c.expected) << c.version;
    }
}

TEST_F(SystemDataTest, RetiredFieldOnlyInVersions221To259) {
    for (std::uint32_t version : {220u, 221u, 250u, 259u, 260u}) {
        SystemFileBuilder f(version);
        // The builder is given the retired field for every version; these checks show a file at
        // each version still lines up.
        f.values = {{"bMovement", 0}, {"retired", 0x7777}};
        f.carry.assign(25, 0);
        f.carry[0] = 9;
        f.title = "T";
        cSystemData d;
        ASSERT_TRUE(d.LoadFromBytes(f.bytes())) << version;
        // What follows the fields is read in its place.
        EXPECT_EQ(d.GameTitle, "T") << version;
        EXPECT_EQ(d.CarryFlags.At(0), 9) << version;
        EXPECT_EQ(d.bRescaleOffsets, 1) << version; // the next field is not in these files
        // One field more than the version holds is damage, so a version without the field refuses it.
        f.extraField = true;
        cSystemData e;
        EXPECT_FALSE(e.LoadFromBytes(f.bytes())) << version;
    }
}

TEST_F(SystemDataTest, MusicNumbersOutsideTheBgmDatabaseBecomeZero) {
    struct Case {
        std::uint32_t bgm;
        std::vector<std::int32_t> stored, expected;
    };
    // With no Bgm entries, every number becomes 0. With three, only 0 to 2 are kept: -1 and 3
    // become 0.
    for (const Case& c : {Case{0, {-1, 0, 1, 5}, {0, 0, 0, 0}}, Case{3, {-1, 2, 3, 1}, {0, 2, 0, 1}}}) {
        SetBgmCount(c.bgm);
        SystemFileBuilder f(818);
        f.music = c.stored;
        cSystemData d;
        ASSERT_TRUE(d.LoadFromBytes(f.bytes()));
        EXPECT_EQ(std::vector<std::int32_t>(d.ScreenMusic.begin(), d.ScreenMusic.end()), c.expected);
    }
    // Saving checks them too.
    SetBgmCount(2);
    // With two entries, only 0 and 1 are valid: 1 stays, and 2 and -5 become 0 in the record
    // itself.
    cSystemData d;
    d.ScreenMusic = {1, 2, -5, 0};
    d.SaveToBytes();
    EXPECT_EQ(d.ScreenMusic, (cVector<std::int32_t>{1, 0, 0, 0}));
}

TEST_F(SystemDataTest, GaugeWarningLevel) {
    struct Case {
        std::int32_t percent, threshold, value, max, low;
    };
    cSystemData d;
    // With the percent flag, value x 100 / max in doubles: over a maximum of 0
    // a positive value is +infinity and 0 no number (neither is low), a
    // negative one -infinity (low).
    for (Case c :
         {Case{1, 33, 33, 100, 1}, Case{1, 33, 34, 100, 0}, Case{1, 33, 1, 3, 0}, Case{1, 34, 1, 3, 1},
          Case{1, 33, 0, 0, 0}, Case{1, 33, 5, 0, 0}, Case{1, 33, -1, 0, 1}, Case{1, 33, 5, -2, 1},
          Case{1, 33, -5, -2, 0}, Case{0, 10, 10, 0, 1}, Case{0, 10, 11, 100, 0}, Case{0, 10, -3, 100, 1}}) {
        d.Gauges.At(2).bLowPercent = c.percent;
        d.Gauges.At(2).nLowThreshold = c.threshold;
        // With the percent flag, 1 / 3 gives 33.3: threshold 33 is not low and 34 is, so low means
        // at or below the threshold, as 33 / 100 at 33 shows. 5 / -2 gives -250, which is low.
        // Without the flag the raw value is compared and the maximum is not used: 10 at threshold
        // 10 and -3 are low, 11 is not.
        EXPECT_EQ(d.IsGaugeLow(2, c.value, c.max), c.low)
            << c.percent << " " << c.threshold << " " << c.value << "/" << c.max;
    }
}

TEST_F(SystemDataTest, CountSetFlags) {
    cSystemData d;
    // The count is the number of set flags in that mode's ranking list: mode 0 holds five set
    // flags by default and mode 3 none.
    EXPECT_EQ(d.CountSetFlags(0), 5);
    EXPECT_EQ(d.CountSetFlags(3), 0);
    d.RankingFlags.At(1).Flags = {1, 0, 1, 1, 0};
    EXPECT_EQ(d.CountSetFlags(1), 3);
    // With the mode's switch off, the count is 0 whatever the flags hold.
    d.RankingFlags.At(1).bSwitch = 0;
    EXPECT_EQ(d.CountSetFlags(1), 0);
}

TEST_F(SystemDataTest, NewProjectDefaults) {
    cSystemData d;
    EXPECT_EQ(d.CarryFlags.size(), kCarryItemCount);
    EXPECT_EQ(d.CarryFlags.At(16), 1);
    EXPECT_EQ(d.CarryFlags.At(15), 0);
    EXPECT_EQ(d.ClearCarryFlags.At(11) + d.ClearCarryFlags.At(12), 2);
    ASSERT_EQ(d.Gauges.size(), kGaugeCount);
    EXPECT_EQ(d.Gauges.At(4).Label, "人");
    EXPECT_EQ(d.Gauges.At(0).nDigits, 4);
    EXPECT_EQ(d.StartLives, (cVector<std::int32_t>{5, 5, 5, 99}));
    EXPECT_EQ(d.SystemSounds.size(), kSystemSoundCount);
    EXPECT_EQ(d.ScreenMusicFlags, cVector<std::uint8_t>(4, 1));
    EXPECT_EQ(d.nFontNumber, 60);
    EXPECT_EQ(d.nDepthFirst, 2);
    EXPECT_EQ(d.Words.size(), kScreenWordCount);
    EXPECT_EQ(d.Words.At(22), "");
    ASSERT_EQ(d.IniKeys.size(), kIniKeyCount);
    // Only key 8, FreeStage, is of kind 1.
    for (std::size_t i = 0; i < kIniKeyCount; ++i) EXPECT_EQ(d.IniKeys[i].nKind, i == 8 ? 1 : 0) << i;
    EXPECT_EQ(d.IniKeys.At(8).Name, "FreeStage");
    EXPECT_EQ(d.IniKeys.At(0).nIntDefault, 2);
}

// A hand-made or damaged file may hold short tables; the screens and the
// System.ini reader index them by fixed numbers, so loading fills them up.
TEST_F(SystemDataTest, ShortTablesArePaddedWithDefaults) {
    SystemFileBuilder f(818);
    // Each table gets fewer entries than its fixed count, or none: given entries must be kept and
    // the rest filled from the defaults.
    f.carry = {1};
    f.secondCarry = {};
    f.gauges.resize(1);
    f.startLives = {3};
    f.unlimitedLives = {};
    f.rankingFlags.resize(1);
    f.rankingFlags[0].flags = {1, 1};
    f.words = {"a", "b"};
    f.sounds = {};
    f.music = {};
    f.musicFlags = {};
    f.titleMenu = {};
    f.saveMenu = {{0, "x"}};
    f.optionMenu = {};
    f.modeNames = {};
    // Key 1 keeps the name the file gives it, and keys 2 to 9 come from the defaults, including
    // FreeStage at 8 with kind 1.
    f.keys = {{0, "Direct3D", 0, ""}, {0, "Window", 1, ""}};
    cSystemData d;
    ASSERT_TRUE(d.LoadFromBytes(f.bytes()));
    EXPECT_EQ(d.CarryFlags.size(), kCarryItemCount);
    EXPECT_EQ(d.CarryFlags.At(0), 1);
    EXPECT_EQ(d.ClearCarryFlags.size(), kCarryItemCount);
    ASSERT_EQ(d.Gauges.size(), kGaugeCount);
    EXPECT_EQ(d.Gauges.At(3).Label, "SP");
    EXPECT_EQ(d.StartLives, (cVector<std::int32_t>{3, 5, 5, 99}));
    EXPECT_EQ(d.UnlimitedLives.size(), kGameModeCount);
    ASSERT_EQ(d.RankingFlags.size(), kGameModeCount);
    EXPECT_EQ(d.RankingFlags.At(0).Flags, (cVector<std::uint8_t>{1, 1, 0, 0, 0}));
    for (const cFlagList& l : d.RankingFlags) EXPECT_EQ(l.Flags.size(), kRankingTableCount);
    ASSERT_EQ(d.Words.size(), kScreenWordCount);
    EXPECT_EQ(d.Words.At(1), "b");
    EXPECT_EQ(d.Words.At(28), "F3キーでランキングへ登録");
    EXPECT_EQ(d.SystemSounds.size(), kSystemSoundCount);
    EXPECT_EQ(d.ScreenMusic.size(), kScreenMusicCount);
    EXPECT_EQ(d.ScreenMusicFlags.size(), kScreenMusicCount);
    ASSERT_EQ(d.TitleMenu.size(), kTitleMenuCount);
    EXPECT_EQ(d.TitleMenu.At(6).Text, "しゅうりょう");
    EXPECT_EQ(d.SaveMenu.At(0).bEnabled, 0);
    EXPECT_EQ(d.SaveMenu.At(3).Text, "タイトルへ");
    EXPECT_EQ(d.OptionMenu.size(), kOptionMenuCount);
    ASSERT_EQ(d.RankingModeNames.size(), kRankingModeCount);
    EXPECT_EQ(d.RankingModeNames.At(3), "自動登録（登録名固定）");
    ASSERT_EQ(d.IniKeys.size(), kIniKeyCount);
    EXPECT_EQ(d.IniKeys.At(1).Name, "Window");
    EXPECT_EQ(d.IniKeys.At(7).Name, "ShowFps");
    EXPECT_EQ(d.IniKeys.At(8).nKind, 1);
    EXPECT_EQ(d.IniKeys.At(9).Name, "English");
}

TEST_F(SystemDataTest, DamagedFilesAreRefusedAndLeaveTheRecordUnchanged) {
    SystemFileBuilder good(818);
    const std::vector<std::uint8_t> full = good.bytes();
    cSystemData d;
    d.GameTitle = "kept";
    d.Words.At(3) = "kept";
    // The record's own bytes before the loads are the reference for showing that no refused load
    // changed anything.
    const std::vector<std::uint8_t> before = d.SaveToBytes();
    for (std::size_t n = 0; n < full.size(); ++n) {
        std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        // Every prefix of a good file, from empty to one byte short, must be refused.
        ASSERT_FALSE(d.LoadFromBytes(cut)) << n;
    }
    EXPECT_EQ(d.SaveToBytes(), before);

    // Patch the count word of the word table (found behind the title) to huge values.
    SystemFileBuilder marked(818);
    marked.words = {"MARKER"};
    std::vector<std::uint8_t> bytes = marked.bytes();
    const std::string needle = "MARKER";
    auto it = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    ASSERT_NE(it, bytes.end());
    // The word table's four-byte count and the first word's four-byte length come just before the
    // word's characters, so the count starts 8 bytes earlier.
    std::size_t countAt = static_cast<std::size_t>(it - bytes.begin()) - 8; // count, then the length
    // Each huge value, placed either as the table count or as the first word's length, must be
    // refused, and the record keeps its bytes.
    for (std::uint32_t huge : {0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u, 1000000u}) {
        std::vector<std::uint8_t> bad = bytes;
        std::memcpy(&bad[countAt], &huge, 4);
        EXPECT_FALSE(d.LoadFromBytes(bad)) << huge;
        std::vector<std::uint8_t> badLength = bytes;
        std::memcpy(&badLength[countAt + 4], &huge, 4);
        EXPECT_FALSE(d.LoadFromBytes(badLength)) << huge;
    }
    EXPECT_EQ(d.SaveToBytes(), before);
}

} // namespace

namespace {

// Bytes of a good file changed at random places: every load either fails or
// leaves every table at its full length.
TEST_F(SystemDataTest, RandomlyDamagedFilesLoadSafely) {
    SystemFileBuilder f(700);
    f.words = {"a", "b", "c"};
    const std::vector<std::uint8_t> good = f.bytes();
    // A fixed seed makes the damage the same in every run, so a failing round number can be
    // replayed.
    std::uint32_t x = 12345;
    auto next = [&x] {
        x = x * 214013u + 2531011u;
        return (x >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bad = good;
        // Each round changes 1 to 4 bytes; about a third of the changes write 0xFF, and the rest a
        // value from the generator.
        for (int k = 0, n = 1 + static_cast<int>(next() % 4); k < n; ++k) {
            std::size_t at = next() % bad.size();
            bad[at] = static_cast<std::uint8_t>(next() % 3 == 0 ? 0xFF : next());
        }
        cSystemData d;
        // Some damage leaves a loadable file: such a load must still leave every table at its
        // fixed count or more.
        if (!d.LoadFromBytes(bad)) continue;
        ASSERT_GE(d.Words.size(), kScreenWordCount) << round;
        ASSERT_GE(d.IniKeys.size(), kIniKeyCount) << round;
        ASSERT_GE(d.Gauges.size(), kGaugeCount) << round;
        for (const cFlagList& l : d.RankingFlags) ASSERT_GE(l.Flags.size(), kRankingTableCount) << round;
    }
}

} // namespace
