/*
 * Checks that the game database loads, saves and defaults as a whole and file by file. Each test
 * writes database files into a temporary directory through the data paths. It then loads them into
 * a fresh cDatabase and checks the tables, comparing each against the records written or the
 * built-in defaults. A BoxCapture member answers and records every message box, so load errors can
 * be counted and their text checked. The last test also drives the global Database and the runtime
 * tables built from it, and resets them afterwards.
 */
#include "project/Database.h"

#include "project/DataPath.h"
#include "records/EffectPlayback.h"

#include "fixtures/ByteBuilder.h"
#include "fixtures/RuntimeTablesGuard.h"
#include "fixtures/TempDir.h"
#include "project/BoxCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Data paths use backslashes, as the load-error text shows, so they are turned into forward
// slashes before the filesystem or a stream sees them.
std::string RealPath(int dataPath) {
    std::string p = DataPath.At(dataPath);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

void WriteBytes(int dataPath, const std::vector<std::uint8_t>& bytes) {
    std::string path = RealPath(dataPath);
    // A table's folder may not exist yet in a fresh temporary directory, so it is created before
    // the file is opened.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A database file of the current version holding `records`.
template <class T> void WriteDatabase(int dataPath, cVector<T> records) {
    // The bytes come from the same record writer the program saves with, so the count and records
    // are in the current version's layout.
    RecordFilePtr file = OpenRecordMemoryWrite();
    file->WriteU32(static_cast<std::uint32_t>(records.size()));
    for (T& r : records) r.Save(*file);
    WriteBytes(dataPath, file->Bytes());
}

// Only the names are set, so every other field keeps the value a default-constructed record has.
template <class T> cVector<T> Named(std::initializer_list<const char*> names) {
    cVector<T> v;
    for (const char* n : names) {
        v.emplace_back();
        v.back().strName = n;
    }
    return v;
}

class DatabaseTest : public ::testing::Test {
protected:
    // Every table gets short names with its own prefix, so a test can tell which file a record
    // came from. The order here is the order the tests assume LoadAll reads the tables in.
    void WriteAll() {
        WriteDatabase(DP_ANIME_SET, Named<cAnimeSet>({"set0", "set1"}));
        WriteDatabase(DP_ANIME, Named<cAnime>({"a0", "a1", "a2"}));
        WriteDatabase(DP_BMP_CHARA_EXC, Named<cBmp_CharaExc>({"b0", "b1", "b2"}));
        WriteDatabase(DP_SWORD_TYPE, Named<cSwordType>({"s0", "s1"}));
        WriteDatabase(DP_EFFECT, Named<cEffect>({"e0", "e1", "e2"}));
        WriteDatabase(DP_CHARA_EFFECT, Named<cCharaEffect>({"c0", "c1", "c2"}));
        WriteDatabase(DP_SCR_EFFECT, Named<cScrEffect>({"r0", "r1", "r2"}));
        WriteDatabase(DP_PICTURE, Named<cPicture>({"p0", "p1", "p2"}));
        WriteDatabase(DP_SOUND, Named<cSound>({"w0", "w1", "w2"}));
        WriteDatabase(DP_BGM, Named<cBgm>({"m0", "m1", "m2"}));
    }

    TempDir dir_;
    BoxCapture boxes_;
};

// Each database file loads and saves on its own, on any database object and
// any path: what one object saves, another loads back to the same file.
TEST_F(DatabaseTest, EachFileLoadsAndSavesOnItsOwnObjectAndPath) {
    cDatabase source;
    // Every table a size of its own, so that a file read into the wrong table shows.
    source.AnimeSet.resize(3);
    source.Anime.resize(4);
    source.Bmp_CharaExc.resize(5);
    source.SwordType.resize(6);
    source.Effect.resize(7);
    source.CharaEffect.resize(8);
    source.ScrEffect.resize(9);
    source.Picture.resize(10);
    source.Sound.resize(11);
    // Bgm is given named records, so the check after the loop can look at one record's content and
    // not only at a count.
    source.Bgm = Named<cBgm>({"m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "m11"});
    cDatabase loaded;
    for (int i = 0; i < kDatabaseCount; ++i) {
        const auto which = static_cast<eDatabase>(i);
        const std::string path = "db" + std::to_string(i) + ".dat";
        // Each table goes to a file of its own name, so the loop proves that SaveFile and LoadFile
        // take any path and not only the data path.
        ASSERT_TRUE(source.SaveFile(which, path)) << i;
        ASSERT_TRUE(loaded.LoadFile(which, path)) << i;
        // Comparing the encoded bytes of both objects checks the whole table without knowing each
        // record type's fields.
        EXPECT_EQ(loaded.FileBytes(which), source.FileBytes(which)) << i;
    }
    EXPECT_EQ(loaded.Bgm.size(), 12u);
    EXPECT_EQ(loaded.Bgm[11].strName, "m11");
    EXPECT_TRUE(boxes_.boxes.empty());

    // A file that is not there leaves the table and shows its load error.
    EXPECT_FALSE(loaded.LoadFile(eDatabase::Sound, "missing.dat"));
    // The Sound table still holds the 11 records loaded in the loop, so a failed load has not
    // cleared it.
    EXPECT_EQ(loaded.Sound.size(), 11u);
    EXPECT_EQ(boxes_.boxes.size(), 1u);
    // A missing folder makes SaveFile return false. Whether it also shows a box is not checked
    // here.
    EXPECT_FALSE(source.SaveFile(eDatabase::Sound, "no-such-folder/x.dat"));
}

TEST_F(DatabaseTest, DefaultsHoldTheNoneRecords) {
    cDatabase db;
    EXPECT_EQ(db.AnimeSet.size(), 1u);
    // The single default anime set comes with four slots.
    ASSERT_EQ(db.AnimeSet[0].Slots.size(), 4u);
    ASSERT_EQ(db.Anime.size(), 2u);
    EXPECT_EQ(db.Anime[0].strName, "なし");
    EXPECT_EQ(db.Anime[1].strName, "アクションA");
    EXPECT_EQ(db.Anime[1].Frames.size(), 1u);
    EXPECT_EQ(db.SwordType.size(), 1u);
    // The default sword type has a first entry whose duration is 1.
    EXPECT_EQ(db.SwordType[0].Entries.at(0).nDuration, 1);
    for (std::size_t n : {db.Bmp_CharaExc.size(), db.Effect.size(), db.CharaEffect.size(),
                          db.ScrEffect.size(), db.Picture.size(), db.Sound.size(), db.Bgm.size()})
        EXPECT_EQ(n, 2u);
    // The work copies stay empty until MakeWorkCopies fills them.
    EXPECT_TRUE(db.CharaEffectWork.empty());
    EXPECT_TRUE(db.ScrEffectWork.empty());
}

TEST_F(DatabaseTest, LoadsAllTenAndClearsTheFirstEffectKinds) {
    WriteAll();
    cDatabase db;
    ASSERT_TRUE(db.LoadAll());
    EXPECT_EQ(db.AnimeSet.size(), 2u);
    EXPECT_EQ(db.AnimeSet[1].strName, "set1");
    EXPECT_EQ(db.Anime[2].strName, "a2");
    EXPECT_EQ(db.Bgm[2].strName, "m2");
    // Every record was written with its default kind. After loading, only the first record of each
    // of the two effect tables reads 0, while the second still holds 1.
    EXPECT_EQ(db.CharaEffect[0].nKind, 0);
    EXPECT_EQ(db.ScrEffect[0].nKind, 0);
    EXPECT_EQ(db.CharaEffect[1].nKind, 1);
    EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(DatabaseTest, FailureAtTheFifthFileKeepsTheFirstFourAndDefaultsForTheRest) {
    WriteAll();
    // Effect is the fifth file in load order. Removing it lets LoadAll read the four files before
    // it and then stop.
    std::filesystem::remove(RealPath(DP_EFFECT));
    cDatabase db;
    EXPECT_FALSE(db.LoadAll());
    EXPECT_EQ(db.AnimeSet[1].strName, "set1");
    EXPECT_EQ(db.Anime[2].strName, "a2");
    EXPECT_EQ(db.Bmp_CharaExc[2].strName, "b2");
    EXPECT_EQ(db.SwordType[1].strName, "s1");
    // Effect and the tables after it are back at their two default records with empty names, not
    // left half loaded.
    EXPECT_EQ(db.Effect.size(), 2u);
    EXPECT_EQ(db.Effect[1].strName, "");
    EXPECT_EQ(db.CharaEffect.size(), 2u);
    EXPECT_EQ(db.CharaEffect[1].strName, "");
    EXPECT_EQ(db.Bgm.size(), 2u);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, "data\\database\\Effect.dat の読み込みに失敗しました！");
    EXPECT_EQ(boxes_.boxes[0].caption, "エラー");
}

TEST_F(DatabaseTest, NewerOrDamagedFilesFailAndLeaveTheDatabaseAsItWas) {
    WriteAll();
    // The first word of a database file is its version. One above the current version is refused
    // with the newer-version message.
    WriteBytes(DP_ANIME, ByteBuilder().u32(819).u32(0).get());
    cDatabase db;
    EXPECT_FALSE(db.LoadAll());
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_NE(boxes_.boxes[0].text.find("ソフトより上位のバージョンのファイルは使用できません。"),
              std::string::npos);
    EXPECT_EQ(db.Anime[0].strName, "なし");

    // A count the file can't hold, and a record cut short.
    const std::vector<std::vector<std::uint8_t>> damaged = {
        ByteBuilder().u32(818).u32(1000000).u32(0).u32(0).get(),
        ByteBuilder().u32(818).u32(2).u32(1).i32(0).u32(1).str("p").u32(1).get(),
    };
    for (const auto& bytes : damaged) {
        WriteAll();
        WriteBytes(DP_PICTURE, bytes);
        cDatabase d;
        EXPECT_FALSE(d.LoadAll());
        EXPECT_EQ(d.Picture.size(), 2u);
        EXPECT_EQ(d.Picture[0].strName, "");
        // ScrEffect comes before Picture in load order, so it keeps its loaded record while
        // Picture falls back to its defaults.
        EXPECT_EQ(d.ScrEffect[2].strName, "r2");
    }
}

TEST_F(DatabaseTest, EveryCutOfAFileFailsCleanly) {
    WriteAll();
    cVector<cAnimeSet> sets = Named<cAnimeSet>({"set0", "set1"});
    // Frames inside a slot make the file deep enough that cuts fall inside nested lists as well as
    // between records.
    sets[1].Slots[2].Frames.resize(3);
    RecordFilePtr file = OpenRecordMemoryWrite();
    file->WriteU32(2);
    for (cAnimeSet& s : sets) s.Save(*file);
    const std::vector<std::uint8_t> whole = file->Bytes();
    // Each prefix length from 0 up to one byte short of the whole file is tried. For example, a
    // 100-byte file gives 100 cut files of 0 to 99 bytes. Each one must fail and leave the one
    // default set with an empty name.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        WriteBytes(DP_ANIME_SET,
                   std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(n)));
        cDatabase db;
        ASSERT_FALSE(db.LoadAll()) << n;
        ASSERT_EQ(db.AnimeSet.size(), 1u) << n;
        ASSERT_EQ(db.AnimeSet[0].strName, "") << n;
    }
    WriteBytes(DP_ANIME_SET, whole);
    cDatabase db;
    ASSERT_TRUE(db.LoadAll());
    EXPECT_EQ(db.AnimeSet[1].Slots[2].Frames.size(), 3u);
}

TEST_F(DatabaseTest, AnEmptyFileKeepsTheNoneRecord) {
    WriteAll();
    WriteDatabase(DP_ANIME, cVector<cAnime>());
    WriteDatabase(DP_CHARA_EFFECT, cVector<cCharaEffect>());
    cDatabase db;
    ASSERT_TRUE(db.LoadAll());
    // A count of 0 does not empty the table. The first default record stays in place, so index 0
    // can always be used.
    ASSERT_EQ(db.Anime.size(), 1u);
    EXPECT_EQ(db.Anime[0].strName, "なし");
    ASSERT_EQ(db.CharaEffect.size(), 1u);
    EXPECT_EQ(db.CharaEffect[0].nKind, 0);

    AnimeFrameTableType table;
    BuildAnimeTable(db.Anime, table);
    ASSERT_EQ(table.size(), 1u);
    // Even the one-record table ends its frame list with ANIME_LOOP.
    EXPECT_EQ(table[0].back().nCell, ANIME_LOOP);
}

TEST_F(DatabaseTest, CarriageReturnsAreDroppedFromStrings) {
    WriteAll();
    cVector<cPicture> pictures = Named<cPicture>({"p0", "line1\r\nline2"});
    pictures[1].strFile = "a\r\nb";
    WriteDatabase(DP_PICTURE, pictures);
    cVector<cAnimeSet> sets = Named<cAnimeSet>({"s\r\n0"});
    sets[0].Slots[0].strName = "slot\r\nname";
    WriteDatabase(DP_ANIME_SET, sets);
    cDatabase db;
    ASSERT_TRUE(db.LoadAll());
    // Each CR LF pair is loaded as a single LF, in top-level strings and in the nested slot names
    // alike.
    EXPECT_EQ(db.Picture[1].strName, "line1\nline2");
    EXPECT_EQ(db.Picture[1].strFile, "a\nb");
    EXPECT_EQ(db.AnimeSet[0].strName, "s\n0");
    EXPECT_EQ(db.AnimeSet[0].Slots[0].strName, "slot\nname");
}

TEST_F(DatabaseTest, OldVersionsLeaveOutTheirLaterFields) {
    // Version 152: the from-151 number is stored but cleared; 150 doesn't store it.
    WriteAll();
    WriteBytes(DP_PICTURE, ByteBuilder().u32(152).u32(1).u32(1).i32(9).u32(2).str("p").str("f.bmp").get());
    WriteBytes(DP_SOUND, ByteBuilder().u32(150).u32(1).u32(0).u32(2).str("w").str("a.wav").get());
    WriteBytes(DP_BGM, ByteBuilder().u32(813).u32(1).u32(1).i32(4).u32(2).str("m").str("x.ogg").get());
    WriteBytes(DP_BMP_CHARA_EXC,
               ByteBuilder().u32(171).u32(1).u32(1).i32(3).u32(2).str("b").str("b.bmp").get());
    // A sword entry of version 137 has eight numbers.
    ByteBuilder sword;
    // The sword file holds one type with eight numbers in its first entry. The checks below show
    // which field each of them lands in.
    sword.u32(137).u32(1).u32(0).u32(3).str("s").str("1.bmp").str("2.bmp").u32(1).u32(8);
    for (int i = 1; i <= 8; ++i) sword.i32(i);
    sword.u32(0);
    WriteBytes(DP_SWORD_TYPE, sword.get());
    cDatabase db;
    ASSERT_TRUE(db.LoadAll());
    EXPECT_EQ(db.Picture[0].nNumber, 0);
    EXPECT_EQ(db.Picture[0].strFile, "f.bmp");
    EXPECT_EQ(db.Sound[0].strFile, "a.wav");
    EXPECT_EQ(db.Bgm[0].nNumber, 4);
    // Version 813 predates the track value, so it takes the value 100 the record starts with.
    EXPECT_EQ(db.Bgm[0].nTrackValue, 100); // not stored before 814
    EXPECT_EQ(db.Bmp_CharaExc[0].nNumber, 3);
    // The bytes hold no cell multiple, so the record keeps 2 for it.
    EXPECT_EQ(db.Bmp_CharaExc[0].nCellMultiple, 2);
    const cSwordTypeEntry& e = db.SwordType[0].Entries.at(0);
    EXPECT_EQ(e.nOffsetX, 1);
    EXPECT_EQ(e.nOffsetY, 2);
    EXPECT_EQ(e.bMirrorX, 1);
    EXPECT_EQ(e.bMirrorY, 0);
    EXPECT_EQ(e.nAnchor, 3);
    EXPECT_EQ(e.nDuration, 8);
    EXPECT_EQ(db.SwordType[0].strFile2, "2.bmp");
}

TEST_F(DatabaseTest, RuntimeTablesFollowTheLoadedDatabase) {
    // The guard is kept alive for the whole test, around the global Database and tables that this
    // test changes.
    const cRuntimeTablesGuard kept;
    WriteAll();
    cVector<cCharaEffect> effects = Named<cCharaEffect>({"none", "spin"});
    effects[1].nKind = 7;
    effects[1].nParam[0] = 10;
    // nParam[2] shows up below as the table entry's nStart of 1440.
    effects[1].nParam[2] = 1440;
    WriteDatabase(DP_CHARA_EFFECT, effects);
    ASSERT_TRUE(Database.LoadAll());
    Database.MakeWorkCopies();
    ASSERT_EQ(Database.CharaEffectWork.size(), 2u);
    BuildRuntimeTables();
    // Building twice must not append to the tables: their sizes still match the three anime
    // records, the two effects written here and the three ScrEffect records.
    BuildRuntimeTables(); // a second build gives the same tables
    EXPECT_EQ(AnimeFrameTable.size(), 3u);
    EXPECT_EQ(EffectFrameTable.size(), 3u);
    ASSERT_EQ(CharaEffectTableL.size(), 2u);
    EXPECT_EQ(CharaEffectTableL[1].nStart, 1440);
    EXPECT_EQ(Database.CharaEffectWork[1].nParam[1], 0);
    EXPECT_EQ(ScrEffectTableR.size(), 3u);
    cCharaEffectState s;
    s.Start(1, EFFECT_NORMAL, 0);
    int n = 1;
    while (!s.Step()) ++n;
    // Starting at 1, n counts the calls to Step up to and including the one that returns true, so
    // the effect lasts 61 steps.
    EXPECT_EQ(n, 61);
    // Database is a global, so it is put back to its defaults for the tests that follow.
    Database.SetDefaults();
}

} // namespace
