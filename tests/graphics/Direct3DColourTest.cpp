// Colours through the Direct3D face: a 16-bit picture into the 16-bit screen,
// and the screen copied back into a texture.
#include "GraphicsFixture.h"
#include "graphics/Effects.h"

namespace {

class Direct3DColours : public GraphicsTest {
protected:
    void TearDown() override {
        for (DDSURFACEDATA* sd : {&pic, &copy}) DDReleaseSurface(sd);
        GraphicsTest::TearDown();
    }
    DDSURFACEDATA pic, copy;
};

TEST_F(Direct3DColours, AFullScreenCopyOfASixteenBitPictureKeepsItsColours) {
    ASSERT_TRUE(StartDirect3D(16, false)); // full screen: a 5-6-5 back buffer
    // Every colour of a 16-bit picture, each channel widened from 5 bits.
    auto colour = [](int x, int y) { return (y * 640 + x) % 32768; };
    std::vector<std::uint32_t> px(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const int c = colour(x, y);
            px[y * 640 + x] =
                static_cast<std::uint32_t>(WidenChannel(c >> 10, 31) << 16 |
                                           WidenChannel((c >> 5) & 31, 31) << 8 | WidenChannel(c & 31, 31));
        }
    WriteFile("screen.bmp", MakeBmp(640, 480, 24, px));
    ASSERT_EQ(DDCreateSurfaceFromFile(&pic, "screen.bmp", 0, 16, 0, 0, 0, 0, 0, 0, 0), 0);
    DDBltFast(&BackBuffer, 0, 0, 640, 480, &pic, 0, 0, 0);
    int wrongTexels = 0, wrongPixels = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const std::uint32_t c = static_cast<std::uint32_t>(colour(x, y));
            if (At(pic, x, y) != (0x8000u | c)) ++wrongTexels;
            // Red and blue bit for bit; green carried to six bits.
            const std::uint32_t green =
                static_cast<std::uint32_t>(NarrowChannel(WidenChannel((c >> 5) & 31, 31), 63));
            if (At(BackBuffer, x, y) != ((c >> 10) << 11 | green << 5 | (c & 31))) ++wrongPixels;
        }
    EXPECT_EQ(wrongTexels, 0);
    EXPECT_EQ(wrongPixels, 0);
}

TEST_F(Direct3DColours, TheBackBufferCopiesIntoATextureTheDeviceCannotDrawInto) {
    // The copy takes the back buffer's values as they stand: at 16 bits full
    // screen that is the 5-6-5 value, unconverted (only copies into the back
    // buffer convert).
    const struct {
        int bpp;
        bool window;
        PixelFormat screen;
    } faces[] = {{32, true, PixelFormat::A8R8G8B8}, {16, false, PixelFormat::R5G6B5}};
    for (const auto& f : faces) {
        SCOPED_TRACE(f.bpp);
        ASSERT_TRUE(StartDirect3D(f.bpp, f.window));
        ASSERT_TRUE(DDCreateSurface(&copy, 4, 2, 0, 0, DTMEMORYTYPE_SYSTEM, 0, 0));
        DDFillSurfaceColor(&BackBuffer, 0xFF000000u);
        DDFillRectColor(&BackBuffer, 1, 0, 2, 1, 0xFFFF0000u);
        DDFillRectColor(&BackBuffer, 0, 1, 4, 1, 0xFF0000FFu);
        DDBltFast(&copy, 0, 0, 4, 2, &BackBuffer, 0, 0, 0);
        const std::uint32_t want[2][4] = {{0xFF000000u, 0xFFFF0000u, 0xFFFF0000u, 0xFF000000u},
                                          {0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(At(copy, x, y), PackArgb(f.screen, want[y][x]) & (f.bpp == 16 ? 0xFFFFu : ~0u))
                    << x << "," << y;
        DDReleaseSurface(&copy);
        DDRelease();
    }
}

TEST_F(Direct3DColours, APixelCopiedOutOfTheFullScreenBackBufferKeepsItsValue) {
    ASSERT_TRUE(StartDirect3D(16, false)); // 5-6-5 back buffer, 1-5-5-5 textures
    ASSERT_TRUE(DDCreateSurface(&copy, 2, 1, 0, 0, DTMEMORYTYPE_SYSTEM, 0, 0));
    cSurface& screen = const_cast<cSurface&>(PixelsOf(BackBuffer));
    screen.Set(0, 0, 0x043Eu);
    screen.Set(1, 0, 0xA01Fu);
    DDBltFast(&copy, 0, 0, 2, 1, &BackBuffer, 0, 0, 0);
    EXPECT_EQ(At(copy, 0, 0), 0x043Eu); // not repacked to 0x821E
    EXPECT_EQ(At(copy, 1, 0), 0xA01Fu);
    // A transparent copy tests the value as every 16-bit source is tested:
    // neither bit 15 nor bit 13 set is transparent.
    const cSurface& copied = PixelsOf(copy);
    const_cast<cSurface&>(copied).FillRect(0, 0, 2, 1, 0x1234u);
    DDBltFast(&copy, 0, 0, 2, 1, &BackBuffer, 0, 0, 1);
    EXPECT_EQ(At(copy, 0, 0), 0x1234u);
    EXPECT_EQ(At(copy, 1, 0), 0xA01Fu);
}

TEST_F(Direct3DColours, EffectsDoubleTheFiveBitGreenIntoTheFullScreenBackBuffer) {
    ASSERT_TRUE(StartDirect3D(16, false)); // 5-6-5 back buffer, 1-5-5-5 textures
    ASSERT_TRUE(DDCreateSurface(&pic, 2, 2, 0, 0, DTMEMORYTYPE_SYSTEM, 0, 0));
    const_cast<cSurface&>(PixelsOf(pic)).FillRect(0, 0, 2, 2, 0x83E0u); // green 31 of 31
    cSurface& screen = const_cast<cSurface&>(PixelsOf(BackBuffer));
    screen.FillRect(0, 0, 8, 1, 0x0020u); // green 1 of 63
    DDBltMosaic(&BackBuffer, 0, 0, 2, 1, 2, &pic, 0, 0, 0);
    DDBltHalfAlpha(&BackBuffer, 4, 0, 2, 1, &pic, 0, 0, 0);
    EXPECT_EQ(At(BackBuffer, 0, 0), 62u << 5);              // 31 doubled
    EXPECT_EQ(At(BackBuffer, 4, 0), ((62u + 1) >> 1) << 5); // (62 + 1) / 2
    EXPECT_EQ(At(BackBuffer, 6, 0), 0x0020u);
}

} // namespace
