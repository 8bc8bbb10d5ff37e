// Palette fades and cycling, the screen fades' phase over frames on each face
// and depth, the true-colour picture fade and palettes read from pixels.
#include "EffectFixture.h"

#include "fixtures/ErrorLogCapture.h"
#include "graphics/Effects.h"
#include "graphics/GraphicsGlobals.h"

#include <cmath>
#include <numbers>

namespace palette_fade_test {

// Gives each index a distinct entry (red i, green 255 - i, blue i * 7 cut to a byte, flags 0), so
// a test can rebuild any entry and tell which base index a slot came from.
PALETTEENTRY Entry(int i) {
    return {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), 0};
}

// Compares field by field, peFlags included, so the mark of 1 that a fade sets on each entry it
// changes is checked too.
bool operator==(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue && a.peFlags == b.peFlags;
}

// Turns a phase in degrees into a fade level, truncated toward zero: at scale 256, 30 degrees
// gives 128, 45 gives 181, 60 gives 221 and 90 gives 256.
int LevelAt(double degrees, int scale) {
    return static_cast<int>(std::sin(degrees * std::numbers::pi / 180.0) * scale);
}

TEST(PaletteFade, MixesTheRangeTowardTheColourAndMarksIt) {
    PALETTEENTRY base[256], out[256];
    for (int i = 0; i < 256; ++i) base[i] = out[i] = Entry(i);
    // Levels 0 and 256 are the two ends (all colour, base untouched), and 1 and 255 sit just
    // inside them; at level 128, entry 10's red is (10 * 128 + 200 * 128) >> 8 = 105.
    const struct { int level; } cases[] = {{0}, {1}, {128}, {255}, {256}};
    for (const auto& c : cases) {
        // out is reused across levels, yet each level's expected values come from base alone, so
        // the fade must read base and never its own earlier output.
        DDFadePalette(out, 10, 20, c.level, 200, 100, 50, base);
        for (int i = 0; i < 256; ++i) {
            PALETTEENTRY want = Entry(i);
            // Both ends of the range are inclusive; entries outside it must keep flags 0, so the
            // fade never wrote to them.
            if (i >= 10 && i <= 20)
                want = {static_cast<BYTE>((base[i].peRed * c.level + 200 * (256 - c.level)) >> 8),
                        static_cast<BYTE>((base[i].peGreen * c.level + 100 * (256 - c.level)) >> 8),
                        static_cast<BYTE>((base[i].peBlue * c.level + 50 * (256 - c.level)) >> 8), 1};
            EXPECT_TRUE(out[i] == want) << "level " << c.level << " entry " << i;
        }
    }
    // A range outside the palette changes nothing.
    DDFadePalette(out, 250, 300, 0, 0, 0, 0, base);
    // Entry 250 lies inside the requested range, yet it is left as it was: a range ending past 255
    // is not clipped to 255 and faded.
    EXPECT_TRUE(out[250] == Entry(250));
}

// Adds nothing to GraphicsTest; the 8-bit picture-fade test at the end of the file also uses it.
class PaletteCycle : public GraphicsTest {};

TEST_F(PaletteCycle, TurnsTheRangeEitherWay) {
    ASSERT_TRUE(StartDirectDraw(16));
    PALETTEENTRY base[256], out[256];
    for (int i = 0; i < 256; ++i) base[i] = Entry(i);
    const struct {
        int step, direction;
        // Direction 0 turns one way and 1 the other; a step of 3 (the range's length) is a whole
        // turn, so 4 acts as 1 and -1 as 2; direction 2 leaves the order as it is.
        int want[3]; // entries 10, 11, 12 as base indices
    } cases[] = {{1, 0, {12, 10, 11}}, {1, 1, {11, 12, 10}},  {2, 0, {11, 12, 10}}, {3, 0, {10, 11, 12}},
                 {4, 0, {12, 10, 11}}, {-1, 0, {11, 12, 10}}, {1, 2, {10, 11, 12}}};
    for (const auto& c : cases) {
        // out starts uninitialised and all 256 of its entries are checked, so the cycle must copy
        // base into every entry of out, not only the range.
        DDCyclePalette(out, 10, 12, c.step, c.direction, base);
        for (int i = 0; i < 256; ++i) {
            // Inside the range the slot holds the base entry named in want; outside it, its own.
            const int from = i >= 10 && i <= 12 ? c.want[i - 10] : i;
            EXPECT_TRUE(out[i] == Entry(from))
                << "step " << c.step << " direction " << c.direction << " entry " << i;
        }
    }
}

// The screen fades on each face and depth, stepped frame by frame.
class ScreenFade : public GraphicsTest, public ::testing::WithParamInterface<std::tuple<bool, int>> {
protected:
    // The parameter picks the face (true means Direct3D) and the depth; the global BasePalette is
    // refilled with Entry values before each test.
    void SetUp() override {
        d3d = std::get<0>(GetParam());
        bpp = std::get<1>(GetParam());
        ASSERT_TRUE(d3d ? StartDirect3D(bpp) : StartDirectDraw(bpp));
        for (int i = 0; i < 256; ++i) BasePalette[i] = Entry(i);
    }
    void TearDown() override {
        // A finished fade leaves its phase at the start for the next test.
        DDFadeOut(Palette, 0, 255, 0, 0, 0, 1, BasePalette, 1);
        DDFadeIn(Palette, 0, 255, 0, 0, 0, 1, BasePalette, 1);
        // The base teardown runs last, while the display the two fades draw to is still started.
        GraphicsTest::TearDown();
    }
    // The screen as a known picture: each pixel its own colour.
    void PaintScreen() {
        // Each pixel gets red x * 3, green y * 5 and blue (x + y) * 2, packed to the screen's own
        // format; pixel (13, 7) is 39, 35, 40.
        cSurface& s = Screen();
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                s.Set(x, y, PackArgb(s.Format(), MakeArgb(255, x * 3, y * 5, (x + y) * 2)));
    }
    cSurface& Screen() const {
        // On Direct3D with a virtual back buffer the fade draws there, and otherwise to the back
        // buffer; the const_cast lets tests paint through a const accessor.
        return const_cast<cSurface&>(PixelsOf(d3d && lpDTCon->bVirBackBuffer ? VirBackBuffer : BackBuffer));
    }
    // What the frame at `level` shows for the painted pixel (x, y).
    std::uint32_t Expected(int x, int y, int level) const {
        const PixelFormat f = Screen().Format();
        // Packing and unpacking first gives the colour the precision the screen really stores,
        // before any mixing.
        const std::uint32_t argb = UnpackToArgb(f, PackArgb(f, MakeArgb(255, x * 3, y * 5, (x + y) * 2)));
        if (d3d) {
            // Only the two ends are exact whatever the blend's rounding: untouched and black.
            return PackArgb(f, level == 255 ? argb : 0xFF000000u);
        }
        // DirectDraw widens each channel to 8 bits, mixes it as DDFadePalette does and narrows it
        // back. With a channel maximum of 63, c = 17 widens to 68; at level 128 with colour 80,
        // (68 * 128 + 80 * 128) >> 8 = 74, which narrows to 18.
        const FormatMasks m = MasksOf(f);
        const std::uint32_t p = PackArgb(f, argb);
        const int colour[3] = {40, 80, 120};
        const int shift[3] = {m.rShift, m.gShift, m.bShift}, max[3] = {m.rMax, m.gMax, m.bMax};
        // At 32 bits the stored alpha byte is kept; at 16 bits the result starts empty.
        std::uint32_t out = bpp == 32 ? (p & 0xFF000000u) : 0;
        for (int n = 0; n < 3; ++n) {
            const int c = static_cast<int>((p >> shift[n]) & static_cast<std::uint32_t>(max[n]));
            const int mixed = (c * 255 / max[n] * level + colour[n] * (256 - level)) >> 8;
            out |= static_cast<std::uint32_t>(mixed * max[n] / 255) << shift[n];
        }
        return out;
    }
    // Both are set from the parameter in SetUp.
    bool d3d = false;
    int bpp = 8;
};

TEST_P(ScreenFade, FadeOutStepsAlongTheSineAndStartsAgain) {
    if (bpp != 8) PaintScreen();
    // The full level is 255 on Direct3D and 256 on DirectDraw, matching Expected's untouched end
    // and DDFadePalette's.
    const int scale = d3d ? 255 : 256;
    // Phases 90, 60, 30, 0: the last frame reports the end, and the next fade starts at 90 again.
    const double phases[] = {90, 60, 30, 0, 90};
    // Only the call that reaches phase 0 returns true.
    const bool done[] = {false, false, false, true, false};
    for (int frame = 0; frame < 5; ++frame) {
        const int level = LevelAt(phases[frame], scale);
        // Each call steps 30 degrees toward colour 40, 80, 120, with finish flag 0.
        EXPECT_EQ(DDFadeOut(Palette, 0, 255, 40, 80, 120, 30, BasePalette, 0), done[frame]) << frame;
        if (bpp == 8) {
            PALETTEENTRY want[256], shown[256];
            // At 8 bits the global Palette must equal DDFadePalette's result at this frame's
            // level, and the device palette must show it; only red is read back from the device.
            DDFadePalette(want, 0, 255, level, 40, 80, 120, BasePalette);
            lpDDPalette->GetEntries(0, 0, 256, shown);
            for (int i = 0; i < 256; ++i) {
                EXPECT_TRUE(Palette[i] == want[i]) << "frame " << frame << " entry " << i;
                EXPECT_EQ(shown[i].peRed, want[i].peRed) << "frame " << frame << " entry " << i;
            }
        } else if (!d3d) {
            // Every frame mixes the picture taken on the first one.
            for (int y : {0, 7, 40})
                for (int x : {0, 13, 50})
                    EXPECT_EQ(Screen().Get(x, y), Expected(x, y, level))
                        << "frame " << frame << " " << x << "," << y;
            // The picture is painted again after each check, so the next frame's expected values
            // start from the painted colours again.
            PaintScreen();
        } else if (level == 255 || level == 0) {
            EXPECT_EQ(Screen().Get(13, 7), Expected(13, 7, level)) << "frame " << frame;
            PaintScreen();
        }
    }
}

TEST_P(ScreenFade, FadeInRisesAndFinishJumpsToTheEnd) {
    if (bpp != 8) PaintScreen();
    const int scale = d3d ? 255 : 256;
    // The first call draws phase 0, level 0, so every entry becomes the fade colour itself.
    EXPECT_FALSE(DDFadeIn(Palette, 0, 255, 40, 80, 120, 45, BasePalette, 0)); // phase 0: all colour
    if (bpp == 8) {
        EXPECT_TRUE(Palette[5] == (PALETTEENTRY{40, 80, 120, 1}));
    }
    if (!d3d && bpp != 8) {
        EXPECT_EQ(Screen().Get(13, 7), Expected(13, 7, 0));
    }
    if (bpp != 8) PaintScreen();
    // 45 degrees later the level is 181 on DirectDraw and 180 on Direct3D.
    EXPECT_FALSE(DDFadeIn(Palette, 0, 255, 40, 80, 120, 45, BasePalette, 0)); // phase 45
    if (bpp == 8) {
        PALETTEENTRY want[256];
        DDFadePalette(want, 0, 255, LevelAt(45, scale), 40, 80, 120, BasePalette);
        EXPECT_TRUE(Palette[5] == want[5]);
    }
    // Finishing draws the end level (the picture) and reports the end at once.
    if (bpp != 8) PaintScreen();
    // With finish flag 1 the call returns true at once, although the phase has only reached 45.
    EXPECT_TRUE(DDFadeIn(Palette, 0, 255, 40, 80, 120, 45, BasePalette, 1));
    if (bpp == 8) {
        PALETTEENTRY want = BasePalette[5];
        // The finished entry carries the base colours but still has the fade's mark.
        want.peFlags = 1;
        EXPECT_TRUE(Palette[5] == want);
    } else {
        // The end level is 256 on DirectDraw, and on Direct3D 255, which Expected treats as the
        // untouched picture.
        EXPECT_EQ(Screen().Get(13, 7), Expected(13, 7, d3d ? 255 : 256));
    }
}

TEST_P(ScreenFade, AFadeLeftUnfinishedAtTheReleaseStartsWholeAfterTheNextStartUp) {
    // The call draws phase 0 and leaves the fade's phase part-way through.
    EXPECT_FALSE(DDFadeIn(Palette, 0, 255, 0, 0, 0, 45, BasePalette, 0)); // phase 0, then 45
    // DDRelease comes between the two start-ups; the three calls below show the fade starting over
    // from phase 0.
    DDRelease();
    ASSERT_TRUE(d3d ? StartDirect3D(bpp) : StartDirectDraw(bpp));
    // Phases 0, 45 and 90: three frames, as any fade-in at 45 degrees a frame.
    EXPECT_FALSE(DDFadeIn(Palette, 0, 255, 0, 0, 0, 45, BasePalette, 0));
    EXPECT_FALSE(DDFadeIn(Palette, 0, 255, 0, 0, 0, 45, BasePalette, 0));
    // Only the third call, at phase 90, reports the end.
    EXPECT_TRUE(DDFadeIn(Palette, 0, 255, 0, 0, 0, 45, BasePalette, 0));
}

// A step of 0, or the negative step below, returns true on the very first call.
TEST_P(ScreenFade, AStepThatCannotMoveEndsTheFade) {
    // A step of 0 (or less) would otherwise never reach the end.
    EXPECT_TRUE(DDFadeOut(Palette, 0, 255, 0, 0, 0, 0, BasePalette, 0));
    EXPECT_TRUE(DDFadeIn(Palette, 0, 255, 0, 0, 0, -5, BasePalette, 0));
}

// Five faces: DirectDraw at 8, 16 and 32 bits and Direct3D at 16 and 32; no Direct3D 8-bit face.
INSTANTIATE_TEST_SUITE_P(Faces, ScreenFade,
                         ::testing::Values(std::make_tuple(false, 8), std::make_tuple(false, 16),
                                           std::make_tuple(false, 32), std::make_tuple(true, 16),
                                           std::make_tuple(true, 32)),
                         [](const auto& info) {
                             // Builds test names such as DirectDraw16.
                             return std::string(std::get<0>(info.param) ? "Direct3D" : "DirectDraw") +
                                    std::to_string(std::get<1>(info.param));
                         });

// The picture fade and the palette read from pixels on the effect faces.
class TrueColourPalette : public EffectFaces {};

TEST_P(TrueColourPalette, PictureFadeMixesEachPixelOfTheSource) {
    DDSURFACEDATA copy;
    ASSERT_TRUE(DDCreateSurface(&copy, kSize, kSize, 0, 0, 0, 0, 0));
    // On Direct3D the call still returns 1, but it writes a message to the error log and leaves
    // the target grey.
    if (d3d) {
        cErrorLogCapture log;
        EXPECT_EQ(DDFade_UnPal(&dst, 128, 0, 0, 0, &pic), 1);
        EXPECT_NE(log.Text().find(U8(u8"D3DではDDFade_UnPalは未対応")), std::string::npos);
        EXPECT_EQ(At(dst, 0, 0), Stored(kGrey));
        DDReleaseSurface(&copy);
        return;
    }
    // Uses the same widen, mix and narrow rule as ScreenFade::Expected, toward colour 255, 0, 90.
    const FormatMasks m = MasksOf(Format());
    const int shift[3] = {m.rShift, m.gShift, m.bShift}, max[3] = {m.rMax, m.gMax, m.bMax};
    const int colour[3] = {255, 0, 90};
    // Level 0 is all colour and 256 is the picture. At 77 with a 32-bit red of 200: (200 * 77 +
    // 255 * 179) >> 8 = 238.
    for (int level : {0, 77, 256}) {
        // The 4 x 4 picture is the source: the target's pixels beyond it are left.
        DDFillRectColor(&dst, 0, 0, kSize, kSize, Stored(kGrey));
        EXPECT_EQ(DDFade_UnPal(&dst, level, 255, 0, 90, &pic), 1);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                std::uint32_t want = Stored(kGrey);
                if (x < 4 && y < 4) {
                    const std::uint32_t p = At(pic, x, y);
                    want = bpp == 32 ? (p & 0xFF000000u) : 0;
                    for (int n = 0; n < 3; ++n) {
                        const int c = static_cast<int>((p >> shift[n]) & static_cast<std::uint32_t>(max[n]));
                        const int mixed = (c * 255 / max[n] * level + colour[n] * (256 - level)) >> 8;
                        want |= static_cast<std::uint32_t>(mixed * max[n] / 255) << shift[n];
                    }
                }
                EXPECT_EQ(At(dst, x, y), want) << "level " << level << " pixel " << x << "," << y;
            }
    }
    DDReleaseSurface(&copy);
}

TEST_P(TrueColourPalette, PaletteFromTheBlockOfPixelsBelowTheTopRows) {
    // A 16 x 24 picture: rows 8 to 23 hold the 256 colours, entry 3 the transparent one.
    std::vector<std::uint32_t> px(16 * 24, 0x102030);
    auto colourOf = [](int i) {
        return static_cast<std::uint32_t>((i << 16) | ((255 - i) << 8) | ((i * 3) & 255));
    };
    // Entry i sits at column i % 16, row 8 + i / 16; entry 37 is at column 5, row 10.
    for (int i = 0; i < 256; ++i) px[static_cast<std::size_t>((8 + i / 16) * 16 + i % 16)] = colourOf(i);
    px[8 * 16 + 3] = kKey;
    WriteFile("palette.bmp", MakeBmp(16, 24, 24, px));
    // Direct3D loads the picture into system memory.
    const int memType = d3d ? DTMEMORYTYPE_SYSTEM : 0;
    // Loaded as the palette file is (no key), and keyed.
    for (int key : {0, 1}) {
        PALETTEENTRY palette[256];
        // A sentinel shows which entries a read leaves alone.
        for (auto& e : palette) e = {1, 2, 3, 4};
        DDSURFACEDATA kept;
        // DDCreateSurfaceFromFile returns 0 on success.
        ASSERT_EQ(DDCreateSurfaceFromFile(&kept, "palette.bmp", key, bpp, 1, memType, 0, 0, 0, 0, 0), 0);
        // Key 0 reads the palette straight from the file, and key 1 reads it from the loaded
        // surface.
        if (key == 0)
            ASSERT_TRUE(DDLoadPaletteFromFile(palette, "palette.bmp"));
        else
            ASSERT_TRUE(DDSetPalette_UnPal(palette, &kept));
        const FormatMasks m = MasksOf(Format());
        for (int i = 0; i < 256; ++i) {
            // Expected entries come from the loaded surface's stored pixels, so the format's
            // precision loss is already in them.
            const std::uint32_t p = At(kept, i % 16, 8 + i / 16);
            const int c[3] = {static_cast<int>((p >> m.rShift) & static_cast<std::uint32_t>(m.rMax)),
                              static_cast<int>((p >> m.gShift) & static_cast<std::uint32_t>(m.gMax)),
                              static_cast<int>((p >> m.bShift) & static_cast<std::uint32_t>(m.bMax))};
            // peFlags keeps the sentinel's 4, except at 32 bits, where it takes the pixel's alpha
            // byte.
            PALETTEENTRY want{static_cast<BYTE>(c[0]), static_cast<BYTE>(c[1]), static_cast<BYTE>(c[2]), 4};
            if (bpp == 32) want.peFlags = static_cast<BYTE>(p >> 24);
            // Direct3D at 16 bits widens each channel to 0 to 255.
            if (d3d && bpp == 16)
                want = {static_cast<BYTE>(c[0] * 255 / m.rMax), static_cast<BYTE>(c[1] * 255 / m.gMax),
                        static_cast<BYTE>(c[2] * 255 / m.bMax), 4};
            // Direct3D leaves the entries of transparent pixels as they were.
            const bool clear = bpp == 16 ? (p & 0xA000u) == 0 : (p >> 24) == 0;
            if (d3d && clear) want = {1, 2, 3, 4};
            EXPECT_TRUE(palette[i] == want) << "key " << key << " entry " << i;
        }
        // Entry 3 holds the key colour, so on keyed Direct3D it keeps the sentinel.
        if (d3d && key == 1) {
            EXPECT_TRUE(palette[3] == (PALETTEENTRY{1, 2, 3, 4}));
        }
        DDReleaseSurface(&kept);
    }
}

TEST_P(TrueColourPalette, APaletteFileThatCannotBeReadIsRefusedAndChangesNothing) {
    // Forty bytes of 0x42: present but unreadable, beside a file that does not exist.
    WriteFile("broken.bmp", std::vector<std::uint8_t>(40, 0x42));
    for (const char* name : {"missing.bmp", "broken.bmp"}) {
        PALETTEENTRY palette[256];
        for (auto& e : palette) e = {1, 2, 3, 4};
        // Both fail, and every entry keeps the sentinel.
        EXPECT_FALSE(DDLoadPaletteFromFile(palette, name)) << name;
        for (int i = 0; i < 256; ++i)
            EXPECT_TRUE(palette[i] == (PALETTEENTRY{1, 2, 3, 4})) << name << " " << i;
    }
}

INSTANTIATE_EFFECT_FACES(TrueColourPalette);

TEST_F(PaletteCycle, PictureFadeRefusesDepthsItCannotMix) {
    // The test runs at 8 bits, a depth the picture fade does not mix.
    ASSERT_TRUE(StartDirectDraw(8));
    DDSURFACEDATA a, b;
    ASSERT_TRUE(DDCreateSurface(&a, 4, 4, 0, 0, 0, 0, 0));
    ASSERT_TRUE(DDCreateSurface(&b, 4, 4, 0, 0, 0, 0, 0));
    DDFillSurfaceColor(&a, 7);
    DDFillSurfaceColor(&b, 9);
    cErrorLogCapture log;
    // The call still returns 1, but a keeps its 7 and the log names the function.
    EXPECT_EQ(DDFade_UnPal(&a, 0, 255, 255, 255, &b), 1);
    EXPECT_EQ(At(a, 1, 1), 7u);
    EXPECT_NE(log.Text().find("DDFade_UnPal"), std::string::npos);
    DDReleaseSurface(&a);
    DDReleaseSurface(&b);
}

} // namespace palette_fade_test
