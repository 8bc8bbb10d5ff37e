#include "platform/DecodedPictures.h"

#include "fixtures/TempDir.h"
#include "platform/Image.h"
#include "platform/ImageBuilders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// A 4 x 2 picture of 24 bits, every pixel `colour`.
void WritePicture(const std::string& path, std::uint32_t colour) {
    const auto bytes = MakeBmp(4, 2, 24, std::vector<std::uint32_t>(8, colour), {});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The first pixel as both loaders give it (0 when they differ).
std::uint32_t FirstPixel(const std::string& path) {
    cImage image;
    EXPECT_TRUE(LoadImageFile(path, image)) << path;
    const auto shared = LoadImageShared(path);
    if (!shared || image.argb.empty() || shared->argb != image.argb) return 0;
    return image.argb[0];
}

// Written long enough ago that the file's times can no longer stand still
// across a rewrite.
void Settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
}

// Sets the file's modification time `ahead` of now. A minute on, the file
// looks just written to a reading however late it comes; a minute back, it
// looks written long ago once its change time (now) has settled.
void Stamp(const std::string& path, std::chrono::minutes ahead) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() + ahead);
}

constexpr std::size_t kPictureBytes = 4 * 2 * 4;

class DecodedPicturesTest : public ::testing::Test {
protected:
    void SetUp() override { decoded_pictures::Clear(); }
    void TearDown() override { decoded_pictures::Clear(); }
    TempDir dir;
};

TEST_F(DecodedPicturesTest, AFileRewrittenAtItsSizeIsDecodedAnewInAScopeAndInTheNext) {
    WritePicture("a.bmp", 0x112233);
    Settle();
    {
        decoded_pictures::cScope scope;
        EXPECT_EQ(FirstPixel("a.bmp"), 0xFF112233u);
        // One decode serves the scope.
        EXPECT_EQ(LoadImageShared("a.bmp").get(), LoadImageShared("a.bmp").get());
        WritePicture("a.bmp", 0x445566);
        Stamp("a.bmp", std::chrono::minutes(1));
        EXPECT_EQ(FirstPixel("a.bmp"), 0xFF445566u);
    }
    // Just written: not kept for the next scope.
    EXPECT_EQ(decoded_pictures::KeptBytes(), 0u);
    Stamp("a.bmp", std::chrono::minutes(-1));
    Settle();
    {
        decoded_pictures::cScope scope;
        EXPECT_EQ(FirstPixel("a.bmp"), 0xFF445566u);
    }
    EXPECT_EQ(decoded_pictures::KeptBytes(), kPictureBytes);
    WritePicture("a.bmp", 0x778899);
    // Outside a scope every load is its own.
    EXPECT_NE(LoadImageShared("a.bmp").get(), LoadImageShared("a.bmp").get());
    {
        decoded_pictures::cScope scope;
        EXPECT_EQ(FirstPixel("a.bmp"), 0xFF778899u);
    }
}

TEST_F(DecodedPicturesTest, OnlyThePicturesTheLastScopeUsedAreKeptAndNoneOutsideAScope) {
    WritePicture("a.bmp", 0x010203);
    WritePicture("b.bmp", 0x040506);
    Settle();
    EXPECT_EQ(FirstPixel("a.bmp"), 0xFF010203u);
    EXPECT_EQ(decoded_pictures::KeptBytes(), 0u);
    {
        decoded_pictures::cScope scope;
        FirstPixel("a.bmp");
        {
            decoded_pictures::cScope inner; // part of the outer one
            FirstPixel("b.bmp");
        }
        EXPECT_EQ(decoded_pictures::KeptBytes(), 0u);
    }
    EXPECT_EQ(decoded_pictures::KeptBytes(), 2 * kPictureBytes);
    {
        decoded_pictures::cScope scope;
        FirstPixel("b.bmp");
    }
    EXPECT_EQ(decoded_pictures::KeptBytes(), kPictureBytes);
    // A file that is gone is not served from what was kept.
    std::filesystem::remove("b.bmp");
    {
        decoded_pictures::cScope scope;
        cImage image;
        EXPECT_FALSE(LoadImageFile("b.bmp", image));
    }
    EXPECT_EQ(decoded_pictures::KeptBytes(), 0u);
    decoded_pictures::Clear();
    EXPECT_EQ(decoded_pictures::KeptBytes(), 0u);
}

} // namespace
