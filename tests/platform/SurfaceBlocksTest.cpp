/*
 * Tests a cache of pixel blocks that have been let go. Keep stores a block under its byte size.
 * Take hands back a block of exactly that size, zeroed, or null. Kept bytes stay at or below
 * kMostKept, and the blocks kept longest are dropped first to make room. cSurface puts its block
 * into the cache when it goes and takes one from the cache when it allocates, so each test starts
 * and ends with an empty cache.
 */
#include "platform/SurfaceBlocks.h"
#include "platform/Surface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

class SurfaceBlocksTest : public ::testing::Test {
protected:
    // Clearing on both sides keeps a block left behind by one test, or by a surface, from serving
    // the next test.
    void SetUp() override { surface_blocks::Clear(); }
    void TearDown() override { surface_blocks::Clear(); }
    // A block of `bytes` written all over, as a surface's pixels would be.
    static void* Dirty(std::size_t bytes) {
        void* p = std::malloc(bytes);
        // 0x5A is not zero, so AllZero can only pass if Take itself zeroed the bytes.
        std::memset(p, 0x5A, bytes);
        return p;
    }
    static bool AllZero(const void* p, std::size_t bytes) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < bytes; ++i)
            if (b[i] != 0) return false;
        return true;
    }
};

TEST_F(SurfaceBlocksTest, AKeptBlockServesOnlyItsOwnSizeAndComesBackZeroed) {
    // 640 * 480 * 2 = 614400 bytes.
    constexpr std::size_t big = 640 * 480 * 2;
    void* kept = Dirty(big);
    ASSERT_TRUE(surface_blocks::Keep(kept, big));
    EXPECT_EQ(surface_blocks::KeptBytes(), big);
    // Four bytes more is refused: a kept block serves only its exact size, never a larger request.
    EXPECT_EQ(surface_blocks::Take(big + 4), nullptr);
    void* again = surface_blocks::Take(big);
    EXPECT_EQ(again, kept);
    EXPECT_TRUE(AllZero(again, big));
    EXPECT_EQ(surface_blocks::Take(big), nullptr) << "taken once";
    // After Take the block is the caller's again, so it is freed here.
    std::free(again);

    // Small blocks are not worth keeping, nor one larger than all the room.
    void* small = Dirty(surface_blocks::kSmallest - 1);
    EXPECT_FALSE(surface_blocks::Keep(small, surface_blocks::kSmallest - 1));
    std::free(small);
    EXPECT_FALSE(surface_blocks::Keep(nullptr, big));
    // Zero, because the one kept block was taken and both refusals stored nothing.
    EXPECT_EQ(surface_blocks::KeptBytes(), 0u);
}

TEST_F(SurfaceBlocksTest, TheBlocksKeptLongestMakeRoomForTheLatest) {
    // Three blocks of quarter + 64 KiB already need three quarters plus 192 KiB, so the first
    // quarter cannot stay beside them.
    constexpr std::size_t quarter = surface_blocks::kMostKept / 4;
    void* first = Dirty(quarter);
    ASSERT_TRUE(surface_blocks::Keep(first, quarter));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(surface_blocks::Keep(Dirty(quarter + 64 * 1024), quarter + 64 * 1024));
    // The first goes: with three blocks of more than a quarter it would not fit.
    EXPECT_LE(surface_blocks::KeptBytes(), surface_blocks::kMostKept);
    EXPECT_EQ(surface_blocks::Take(quarter), nullptr);
    void* latest = surface_blocks::Take(quarter + 64 * 1024);
    ASSERT_NE(latest, nullptr);
    std::free(latest);
}

TEST_F(SurfaceBlocksTest, ASurfaceMadeAfterAnotherOfItsSizeWentStartsZeroed) {
    {
        cSurface old;
        // 320 * 240 at two bytes per R5G6B5 pixel is 153600 bytes, well above kSmallest.
        ASSERT_TRUE(old.Allocate(320, 240, PixelFormat::R5G6B5));
        old.FillRect(0, 0, 320, 240, 0xF81F);
    }
    EXPECT_GT(surface_blocks::KeptBytes(), 0u);
    cSurface fresh;
    ASSERT_TRUE(fresh.Allocate(320, 240, PixelFormat::R5G6B5));
    EXPECT_EQ(surface_blocks::KeptBytes(), 0u) << "the block let go of served";
    // The old surface was filled with a nonzero colour, so all zeros here shows the reused block
    // was zeroed.
    EXPECT_TRUE(AllZero(fresh.Data(), fresh.SizeBytes()));
}

} // namespace
