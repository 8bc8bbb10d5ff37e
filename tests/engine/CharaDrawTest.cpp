// Drawing characters: each of the 17 character-effect kinds drawn into a small
// surface and compared pixel for pixel with what the graphics layer's
// primitive draws with the values the kind asks for; the blink's rhythm, the
// mark, enlarged pictures, hidden characters, defeated ones and the choice
// among queued animations.
#include "engine/CharaEffects.h"
#include "engine/GraphicSource.h"

#include "fixtures/EngineHarness.h"
#include "fixtures/RuntimeTablesGuard.h"
#include "graphics/Effects.h"
#include "graphics/GraphicsFixture.h"
#include "graphics/SystemSurfaces.h"
#include "records/EffectPlayback.h"

#include <cmath>
#include <functional>

namespace {

// Both surfaces are filled with this colour before drawing, and Drawn() counts any pixel of
// another colour as drawn.
constexpr DWORD kBackground = 0x404040;
// The transparent colour. It is the only palette entry of key.bmp, and each picture's top-left 6 x
// 6 corner uses it, so a transparent blit leaves the background showing there.
constexpr DWORD kKeyColour = 0xFF00FF;
// The side of the target and expected surfaces. ExpectSame and Drawn scan every one of these 64 x
// 64 pixels.
constexpr int kTarget = 64;
constexpr int kAt = 16; // the character's picture is pinned at (16, 16)

// A 32 x 32 picture: quadrants of four colours, one corner transparent, a
// diagonal line so that rotations and mirrors show; `tone` tells pictures apart.
DWORD PicturePixel(int x, int y, DWORD tone) {
    // The corner test comes before the diagonal, so diagonal pixels (0,0) to (5,5) stay
    // transparent and the white line starts at (6,6).
    if (x < 6 && y < 6) return kKeyColour;
    if (x == y) return 0xFFFFFF;
    const DWORD quadrant[4] = {0xF01010, 0x10E010, 0x1010F0, 0xE0E010};
    // x / 16 picks the left or right column and 2 * (y / 16) adds the lower row. For example, (20,
    // 3) gives index 1 and (3, 20) gives index 2. XOR with the tone keeps sheets built from the
    // same pattern distinguishable.
    return quadrant[(x / 16) + 2 * (y / 16)] ^ tone;
}

// SetUp builds the sheets, the mark sheet, the work surfaces, the palette and two comparison
// surfaces, then adds one NPC pinned at (16, 16). TearDown releases the surfaces and puts back the
// effect database that Start overwrites.
class CharaDraw : public GraphicsTest, public cEngineWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartDirectDraw(32));
        lpDDCon->rgbConvert = {0xFF, 0x00, 0xFF};
        // A one-pixel 8-bit bitmap whose palette holds only kKeyColour is registered with
        // DDSetTransmit. The ASSERT stops SetUp if that fails.
        WriteFile("key.bmp", MakeBmp(1, 1, 8, {0}, {kKeyColour}));
        ASSERT_TRUE(DDSetTransmit("key.bmp"));
        // Facing left, the character draws from sheet 4 (as loaded: the effect-less
        // drawing) and sheet 22 (the second form: the effects), its mirror from 23.
        Picture(SystemSD[SD_CHARA], 0x000000);
        // The two tones differ from the plain sheet's 0, so a drawing taken from the wrong sheet
        // fails the pixel comparison.
        Picture(SystemSD[SD_CHARA + SD_CHARA_ALT_OFFSET], 0x080808);
        Picture(SystemSD[SD_CHARA + 1 + SD_CHARA_ALT_OFFSET], 0x101010);
        // The mark sheet is a 4 x 4 grid of 32-pixel cells, each filled with a colour from its
        // column and row. For example, the cell at (32, 32) gets 0x202020 * 2 + 32 = 0x404060.
        ASSERT_TRUE(DDCreateSurface(&SystemSD[SD_MARK_ALT], 128, 128, 1, 0, 0, 0, 0));
        for (int y = 0; y < 128; y += 32)
            for (int x = 0; x < 128; x += 32)
                DDFillRectColor(&SystemSD[SD_MARK_ALT], x, y, 32, 32,
                                0x202020u * static_cast<DWORD>(x / 32 + 1) + static_cast<DWORD>(y));
        // Both work surfaces exist before SelectSystemSurfaces runs.
        for (int entry : {int{SD_WORK}, int{SD_WORK_SHARED}})
            ASSERT_TRUE(DDCreateSurface(&SystemSD[entry], 256, 256, 1, 0, 0, 0, 0));
        SelectSystemSurfaces();
        // Palette entry 0 is the transparent colour that clears the work surfaces.
        for (int i = 0; i < 256; ++i)
            Palette[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 0x40, 0};
        Palette[0] = {0xFF, 0x00, 0xFF, 0};
        // Unlike the sheets, target and expected are created with a fourth argument of 0, not 1.
        ASSERT_TRUE(DDCreateSurface(&target, kTarget, kTarget, 0, 0, 0, 0, 0));
        ASSERT_TRUE(DDCreateSurface(&expected, kTarget, kTarget, 0, 0, 0, 0, 0));
        Clear();

        // The database is saved here because Start replaces Database.CharaEffect; TearDown assigns
        // it back.
        savedEffects = Database.CharaEffect;
        chara = &AddNpc(Def(), 3, 5);
        // With the pin set, the picture's top-left lands at (kAt, kAt) whatever the map position
        // (3, 5). Every expected drawing is placed from kAt.
        chara->DrawState.bPinX = chara->DrawState.bPinY = 1;
        chara->DrawState.nPinX = chara->DrawState.nPinY = kAt;
    }
    void TearDown() override {
        for (DDSURFACEDATA& sd : SystemSD) DDReleaseSurface(&sd);
        DDReleaseSurface(&target);
        DDReleaseSurface(&expected);
        Database.CharaEffect = savedEffects;
        GraphicsTest::TearDown();
    }
    // ASSERT_TRUE inside this static void helper returns only from the helper, so the caller goes
    // on with a surface that was never filled.
    static void Picture(DDSURFACEDATA& sd, DWORD tone) {
        ASSERT_TRUE(DDCreateSurface(&sd, 32, 32, 1, 0, 0, 0, 0));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) DDFillRectColor(&sd, x, y, 1, 1, PicturePixel(x, y, tone));
    }
    void Clear() {
        // Both surfaces start identical, so only pixels the drawing touches can differ.
        DDFillRectColor(&target, 0, 0, kTarget, kTarget, kBackground);
        DDFillRectColor(&expected, 0, 0, kTarget, kTarget, kBackground);
    }
    // Record 1 of the CharaEffect database is the effect (kind, p1 .. p5), started on the character.
    void Start(int kind, std::initializer_list<std::int32_t> params, int mode = EFFECT_NORMAL, int loop = 0) {
        // The database becomes two records: 0 of kind 0, and 1 holding the effect under test.
        // Parameters fill nParam from index 0 in order.
        Database.CharaEffect.assign(2, cCharaEffect());
        Database.CharaEffect[0].nKind = 0;
        Database.CharaEffect[1].nKind = kind;
        int n = 0;
        for (std::int32_t p : params) Database.CharaEffect[1].nParam[n++] = p;
        // The same record vector is passed as both sources, and the R and L tables are rebuilt
        // before StartCharaEffect is given record 1.
        BuildCharaEffectTables(Database.CharaEffect, Database.CharaEffect, CharaEffectTableR,
                               CharaEffectTableL);
        StartCharaEffect(*chara, 1, mode, loop);
    }
    // ASSERT_EQ in this helper stops at the first differing pixel and names its coordinates. The
    // test still fails but only one mismatch is reported.
    void ExpectSame() {
        for (int y = 0; y < kTarget; ++y)
            for (int x = 0; x < kTarget; ++x)
                ASSERT_EQ(At(target, x, y), At(expected, x, y)) << "pixel " << x << "," << y;
    }
    // Returns true at the first non-background pixel, and false when the whole 64 x 64 area is
    // still background.
    bool Drawn() const {
        for (int y = 0; y < kTarget; ++y)
            for (int x = 0; x < kTarget; ++x)
                if (At(target, x, y) != kBackground) return true;
        return false;
    }
    // The sheet at SD_CHARA + SD_CHARA_ALT_OFFSET, which SetUp fills with tone 0x080808 and every
    // effect case draws from.
    DDSURFACEDATA* Sheet() { return &SystemSD[SD_CHARA + SD_CHARA_ALT_OFFSET]; }

    cNpcChara* chara = nullptr;
    DDSURFACEDATA target, expected;
    cVector<cCharaEffect> savedEffects;
    // The tests build the effect tables from records of their own.
    cRuntimeTablesGuard savedTables;
};

// One kind: its parameters, and what the primitive draws for them with the
// progress at its start value (the drawing is frozen, so it stays there).
struct KindCase {
    const char* name;
    int kind;
    std::initializer_list<std::int32_t> params;
    std::function<void(DDSURFACEDATA* exp, DDSURFACEDATA* sheet, DDSURFACEDATA* mirror, DDSURFACEDATA* plain)>
        draw;
};

// With the drawing frozen, each row's expected call uses the kind's start value. For zoom {10, 48,
// 64}, the 32-pixel picture is stretched to 48 and moved back (48 - 32) / 2 = 8 to (8, 8), keeping
// its centre at (32, 32).
const KindCase kKinds[] = {
    {"none", 0, {}, [](auto e, auto, auto, auto plain) { DDBltFast(e, kAt, kAt, 32, 32, plain, 0, 0, 1); }},
    {"burst",
     1,
     {10, 3, 9},
     [](auto e, auto s, auto, auto) { DDBltQuarters(e, kAt, kAt, 32, 32, s, 0, 0, 3, 1); }},
    {"split across",
     2,
     {10, 2, 9, 5},
     [](auto e, auto s, auto, auto) { DDBltStripShift(e, kAt, kAt, 32, 32, 7, 2, s, 0, 0, 1, 1); }},
    {"split across without a strip count: one plain blit",
     2,
     {10, 2, 9, 0},
     [](auto e, auto s, auto, auto) { DDBltStripShift(e, kAt, kAt, 32, 32, 0, 2, s, 0, 0, 1, 1); }},
    {"split down",
     3,
     {10, 2, 9, 4},
     [](auto e, auto s, auto, auto) { DDBltStripShift(e, kAt, kAt, 32, 32, 8, 2, s, 0, 0, 1, 0); }},
    {"wave across",
     4,
     {10, 3, 9, 2, 4},
     [](auto e, auto s, auto, auto) { DDBltWave(e, kAt, kAt, 32, 32, 2, 3.0, 0, 4, s, 0, 0, 1, 1); }},
    {"wave down",
     5,
     {10, 3, 9, 2, 4},
     [](auto e, auto s, auto, auto) { DDBltWave(e, kAt, kAt, 32, 32, 2, 3.0, 0, 4, s, 0, 0, 1, 0); }},
    {"blink, first frame hidden", 6, {100, 10}, [](auto, auto, auto, auto) {}},
    {"rotation A",
     7,
     {10, 30, 90},
     [](auto e, auto s, auto, auto) { DDBltRotate(e, kAt + 16, kAt + 16, 32, 32, 16, 16, 30, s, 0, 0, 1); }},
    {"rotation B",
     8,
     {10, 45, 90},
     [](auto e, auto s, auto, auto) { DDBltRotate(e, kAt + 16, kAt + 16, 32, 32, 16, 16, 45, s, 0, 0, 1); }},
    {"card turn",
     9,
     {10, 20, 40},
     [](auto e, auto s, auto m, auto) {
         // The card turn takes both the sheet and its mirror, the surface at SD_CHARA + 1 +
         // SD_CHARA_ALT_OFFSET.
         DDBltTurn(e, kAt, kAt, 32, 32, s, 0, 0, m, 0, 0, 32, 32, 1, 20, 0);
     }},
    {"circle",
     10,
     {10, 12, 30, 2},
     [](auto e, auto s, auto, auto) { DDBltCircle(e, kAt + 16, kAt + 16, 16, 16, 12, 2, s, 16, 16, 1); }},
    {"zoom",
     11,
     {10, 48, 64},
     [](auto e, auto s, auto, auto) { DDBltStretch(e, kAt - 8, kAt - 8, 48, 48, s, 0, 0, 32, 32, 1); }},
    {"lens",
     12,
     {10, 6, 20, 3, -2},
     [](auto e, auto s, auto, auto) {
         // The lens centre in the picture is (16 + 3, 16 - 2) = (19, 14). Its farthest corner, (0,
         // 32), lies 19 across and 18 down, so r = ceil(sqrt(361 + 324)) = ceil(26.17...) = 27.
         const int r = static_cast<int>(std::ceil(std::sqrt(19.0 * 19.0 + 18.0 * 18.0)));
         DDBltRadial(e, kAt + 16 + 3, kAt + 16 - 2, r, 6, s, 16 + 3, 16 - 2, 1, 0);
     }},
    {"colour change",
     13,
     {10, 2, 4, 9},
     [](auto e, auto s, auto, auto) { DDBltTint(e, kAt, kAt, 32, 32, s, 0, 0, 1, Palette, 9, 2); }},
    {"half transparent",
     14,
     {100, 10},
     [](auto e, auto s, auto, auto) { DDBltHalfAlpha(e, kAt, kAt, 32, 32, s, 0, 0, 1); }},
    {"mosaic",
     15,
     {10, 4, 8},
     [](auto e, auto s, auto, auto) { DDBltMosaic(e, kAt, kAt, 32, 32, 4, s, 0, 0, 1); }},
    {"blur",
     16,
     {10, 2, 8},
     [](auto e, auto s, auto, auto) { DDBltBlur(e, kAt, kAt, 32, 32, 2, 2, s, 0, 0, 1); }},
    {"an unknown kind draws plainly",
     17,
     {10},
     [](auto e, auto s, auto, auto) { DDBltFast(e, kAt, kAt, 32, 32, s, 0, 0, 1); }},
};

std::ostream& operator<<(std::ostream& o, const KindCase& c) {
    return o << c.name;
}

class EffectKinds : public CharaDraw, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EffectKinds, DrawnAsItsPrimitiveDrawsIt) {
    const KindCase& c = GetParam();
    Start(c.kind, c.params);
    // The second argument 1 freezes the drawing, so the effect stays at its start value for the
    // comparison.
    chara->Draw(&target, 1);
    // The last argument is SD_CHARA, the effect-less sheet that only the kind-0 case draws from.
    c.draw(&expected, Sheet(), &SystemSD[SD_CHARA + 1 + SD_CHARA_ALT_OFFSET], &SystemSD[SD_CHARA]);
    ExpectSame();
}

INSTANTIATE_TEST_SUITE_P(Kinds, EffectKinds, ::testing::ValuesIn(kKinds));

// With {100, 10} the expected string is 11 hidden frames, then runs of 10 shown, 10 hidden and 10
// shown, which is 41 draws in all.
TEST_F(CharaDraw, ABlinkHidesForItsIntervalPlusOneThenShowsAndHidesInTurn) {
    Start(6, {100, 10});
    std::string seen;
    for (int frame = 0; frame < 41; ++frame) {
        Clear();
        // Passing 0 lets each draw advance the blink by one tick.
        chara->Draw(&target, 0);
        seen += Drawn() ? 'x' : '.';
    }
    EXPECT_EQ(seen,
              std::string(11, '.') + std::string(10, 'x') + std::string(10, '.') + std::string(10, 'x'));
}

// Draw returns 0 on each of the six ticks while sEffect stays 1. The seventh draw returns 1 and
// clears sEffect.
TEST_F(CharaDraw, AnEffectAdvancesOncePerDrawAndEndsItself) {
    Start(1, {1, 0, 6}); // six ticks from 0 to 6
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_EQ(chara->Draw(&target, 0), 0);
        EXPECT_EQ(chara->DrawState.sEffect, 1);
    }
    EXPECT_EQ(chara->Draw(&target, 0), 1);
    EXPECT_EQ(chara->DrawState.sEffect, 0);
    // Frozen, it neither advances nor ends.
    Start(1, {1, 0, 6});
    // All 20 frozen draws return 0, and the progress value stays at 0.
    for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(chara->Draw(&target, 1), 0);
    EXPECT_EQ(chara->DrawState.Effect.Data.dValue, 0);
}

// Before the two bad starts sEffect is 1. An index past the two records, or -1, leaves it at 0
// rather than keeping the running effect.
TEST_F(CharaDraw, AnEffectPastTheDatabaseStartsNothing) {
    Start(1, {1, 0, 6});
    StartCharaEffect(*chara, 2, EFFECT_NORMAL, 0);
    EXPECT_EQ(chara->DrawState.sEffect, 0);
    StartCharaEffect(*chara, -1, EFFECT_NORMAL, 0);
    EXPECT_EQ(chara->DrawState.sEffect, 0);
    EXPECT_EQ(MainWindowCloseRequests(), closeRequests); // no fault reported
}

// Seven draws are the six ticks plus the ending one, so the effect finishes while the hidden
// character draws nothing. Afterwards, Def.Transparent alone also keeps the target clear.
TEST_F(CharaDraw, AHiddenCharacterRunsItsEffectWithoutDrawing) {
    chara->DrawState.bHidden = 1;
    Start(1, {1, 0, 6});
    for (int frame = 0; frame < 7; ++frame) chara->Draw(&target, 0);
    EXPECT_EQ(chara->DrawState.sEffect, 0);
    EXPECT_FALSE(Drawn());
    chara->DrawState.bHidden = 0;
    chara->Def.Transparent = 1;
    chara->Draw(&target, 0);
    EXPECT_FALSE(Drawn());
}

TEST_F(CharaDraw, TheMarkIsTakenFromItsCellOfTheMarkSheet) {
    chara->Def.MarkShow = 1;
    chara->Def.MarkNumber = 16;
    chara->Draw(&target, 1);
    // The expected drawing is the plain picture, then the mark cell at (32, 32) of the mark sheet
    // laid over it at the same place.
    DDBltFast(&expected, kAt, kAt, 32, 32, &SystemSD[SD_CHARA], 0, 0, 1);
    DDBltFast(&expected, kAt, kAt, 32, 32, &SystemSD[SD_MARK_ALT], 32, 32, 1);
    ExpectSame();
}

TEST_F(CharaDraw, AnEnlargedCharacterOfALargeCellBitmapIsNotStretched) {
    // Exclusive bitmap 1 of cells of 64: its first surface holds one cell.
    CharaExcSD.assign(4, DDSURFACEDATA());
    ASSERT_TRUE(DDCreateSurface(&CharaExcSD[0], 64, 64, 1, 0, 0, 0, 0));
    // Each picture pixel covers a 2 x 2 block, so the 64-pixel cell looks like the 32-pixel
    // picture doubled.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            DDFillRectColor(&CharaExcSD[0], x, y, 1, 1, PicturePixel(x / 2, y / 2, 0x303030));
    // The bitmap records are saved here and assigned back after the comparison.
    cVector<cBmp_CharaExc> saved = Database.Bmp_CharaExc;
    Database.Bmp_CharaExc.assign(2, cBmp_CharaExc());
    Database.Bmp_CharaExc[1].bLargeCell = 1;
    Database.Bmp_CharaExc[1].nCellMultiple = 2;
    chara->Def.GraphicKind = GRAPHIC_EXCLUSIVE;
    chara->Def.GraphicIndex = 1;
    chara->Def.CharaScale = 2;
    chara->SetUnitScale(2, 1);
    // With the pin at 0, the whole 64 x 64 cell fits the 64 x 64 target.
    chara->DrawState.nPinX = chara->DrawState.nPinY = 0;
    chara->Draw(&target, 1);
    // The expected drawing is a straight 64 x 64 copy of the cell, with no stretch.
    DDBltFast(&expected, 0, 0, 64, 64, &CharaExcSD[0], 0, 0, 1);
    ExpectSame();
    Database.Bmp_CharaExc = saved;
    DDReleaseSurfaceVec(CharaExcSD);
    CharaExcSD.clear();
}

// With no effect running, DrawDefeated returns 1 on the first call. With the six-tick effect it
// returns 0 six times, then 1.
TEST_F(CharaDraw, ADefeatedComputerCharacterGoesWhenItsDeathEffectEnds) {
    EXPECT_EQ(chara->DrawDefeated(&target, 0), 1); // no effect: at once
    Start(1, {1, 0, 6});
    int frames = 0;
    while (chara->DrawDefeated(&target, 0) == 0 && frames < 100) ++frames;
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(chara->DrawState.sEffect, 0);
}

// The frozen first call does not count toward the wait of 3. Three unfrozen calls return 0 and the
// fourth returns 1.
TEST_F(CharaDraw, ADefeatedHeroWaitsTheGamesDefeatWait) {
    cHeroChara& h = AddHero(Def(), 4, 5);
    harness.defeatWait = 3;
    EXPECT_EQ(h.DrawDefeated(&target, 1), 0); // frozen: no time passes
    EXPECT_EQ(h.DrawDefeated(&target, 0), 0);
    EXPECT_EQ(h.DrawDefeated(&target, 0), 0);
    EXPECT_EQ(h.DrawDefeated(&target, 0), 0);
    EXPECT_EQ(h.DrawDefeated(&target, 0), 1);
}

// Queued animations: (priority, counter, paused) of each, and which one's cell shows.
struct QueueCase {
    const char* name;
    std::vector<std::tuple<int, int, int>> nodes;
    int shown; // index of the node, or -1 for the character's own animation
};

std::ostream& operator<<(std::ostream& o, const QueueCase& c) {
    return o << c.name;
}

// Each row lists (priority, counter, paused). For example, among three prioritised nodes the one
// with counter 4, index 1, has the least time left and is chosen.
const QueueCase kQueues[] = {
    {"no queued animation", {}, -1},
    {"one without priority", {{0, 5, 0}}, 0},
    {"the first without priority", {{0, 5, 0}, {0, 9, 0}}, 0},
    {"a paused one is passed over", {{0, 5, 1}}, -1},
    {"priority with the least time left", {{1, 9, 0}, {1, 4, 0}, {1, 6, 0}}, 1},
    {"priority over no priority", {{0, 1, 0}, {1, 9, 0}}, 1},
    {"once two are up, the later up one with more time", {{1, -1, 0}, {1, -3, 0}, {1, -2, 0}}, 2},
};

class QueuedAnimes : public CharaDraw, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueuedAnimes, TheCellOfTheChosenAnimation) {
    const QueueCase& c = GetParam();
    // Node i is given cell i + 1, so the returned cell names the chosen node, and 0 means the
    // character's own animation.
    int cell = 1;
    for (auto [priority, counter, paused] : c.nodes) {
        cQueuedAnime node;
        cVector<cVector<ANIMEFRAME>> table(1);
        // A single frame lasting 1000 followed by ANIME_LOOP keeps every node running through the
        // call.
        table[0] = {{cell++, 1000, 0}, {ANIME_LOOP, 0, 0}};
        node.Anime.SetAnimeTable(table);
        node.bPriority = priority;
        node.nCounter = counter;
        node.bPaused = paused;
        chara->AnimeQueue.push_back(node);
    }
    // The frozen call returns the cell that shows. For example, shown -1 expects 0.
    EXPECT_EQ(chara->UpdateEffects(1), c.shown + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, QueuedAnimes, ::testing::ValuesIn(kQueues));

// After one unfrozen update, a one-frame animation followed by ANIME_ENDED is removed from the
// queue, and the cell returned is 0.
TEST_F(CharaDraw, AQueuedAnimationThatEndsIsTakenOff) {
    cQueuedAnime node;
    cVector<cVector<ANIMEFRAME>> table(1);
    table[0] = {{7, 1, 0}, {ANIME_ENDED, 0, 0}};
    node.Anime.SetAnimeTable(table);
    node.nCounter = 3;
    chara->AnimeQueue.push_back(node);
    EXPECT_EQ(chara->UpdateEffects(0), 0);
    EXPECT_TRUE(chara->AnimeQueue.empty());
}

// With CellBase 1000 and the flags Flying, BlockChara and Invincible 2 set, the drawn cell is 1000
// + 100 + 20 + 3 = 1123, and no tint is set.
TEST_F(CharaDraw, CellOffsetsOfTheAnimationSet) {
    cVector<cAnimeSet> saved = Database.AnimeSet;
    Database.AnimeSet.assign(2, cAnimeSet());
    Database.AnimeSet[1].nOffset1 = 100;
    Database.AnimeSet[1].nOffset2 = 20;
    Database.AnimeSet[1].nOffset3 = 3;
    chara->Def.AnimeSet = 1;
    chara->Def.CellBase = 1000;
    chara->Def.Flying = 1;
    chara->Def.BlockChara = 1;
    chara->Def.Invincible = 2;
    GraphicDesc desc;
    std::int32_t cell = 0;
    chara->GetDrawCell(desc, cell);
    EXPECT_EQ(cell, 1123);
    EXPECT_FALSE(desc.Tint);
    Database.AnimeSet = saved;
}

} // namespace
