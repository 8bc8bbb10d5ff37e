#include "platform/DecodedPictures.h"

#include "fixtures/TempDir.h"
#include "fixtures/WaitUntil.h"
#include "platform/Image.h"
#include "platform/ImageBuilders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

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

// A file written while it is read may not show in the decode: that decode
// serves its own scope only, however long ago the write seems by the time
// the reading ends.
TEST_F(DecodedPicturesTest, ADecodeOfAFileWrittenWhileItWasReadIsNotKept) {
    WritePicture("a.bmp", 0x112233);
    Settle();
    const std::int64_t readingStart = decoded_pictures::ReadingStart();
    cImage read; // what the reading got before the write
    ASSERT_TRUE(LoadImageFile("a.bmp", read));
    WritePicture("a.bmp", 0x445566);
    Settle();
    {
        decoded_pictures::cScope scope;
        std::FILE* fp = std::fopen("a.bmp", "rb");
        ASSERT_NE(fp, nullptr);
        decoded_pictures::Offer("a.bmp", fileno(fp), std::make_shared<cImage>(read), readingStart);
        std::fclose(fp);
    }
    EXPECT_EQ(decoded_pictures::KeptBytes(), 0u);
    decoded_pictures::cScope scope;
    EXPECT_EQ(FirstPixel("a.bmp"), 0xFF445566u);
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

// A stand-in decoder for the preparation's thread: it counts the files it
// is given, marks its decodes (a colour table entry a 24-bit picture does
// not use), and while `hold` is set keeps a file back until it is cleared.
// With `rewrite` set, the file it has just read is written over in place
// (0x445566) and left to settle before the decode ends.
struct cAheadDecoder {
    static constexpr std::uint32_t kMark = 0xA4EADu;
    static inline std::mutex lock;
    static inline std::condition_variable changed;
    static inline std::size_t files = 0;
    static inline bool hold = false;
    static inline std::string rewrite;

    static void Reset() {
        std::lock_guard<std::mutex> l(lock);
        files = 0;
        hold = false;
        rewrite.clear();
    }
    static bool Decode(std::FILE* fp, cImage& out) {
        {
            std::unique_lock<std::mutex> l(lock);
            ++files;
            changed.notify_all();
            changed.wait(l, [] { return !hold; });
        }
        if (!ReadImageFile(fp, out)) return false;
        if (!rewrite.empty()) {
            WritePicture(rewrite, 0x445566);
            Settle();
        }
        out.palette[255] = kMark;
        return true;
    }
    static bool Made(const std::shared_ptr<const cImage>& image) {
        return image && image->palette[255] == kMark;
    }
    static std::size_t Files() {
        std::lock_guard<std::mutex> l(lock);
        return files;
    }
    // True once the thread has begun its `n`th file.
    static bool BeganFiles(std::size_t n) {
        return WaitUntil([n] { return Files() >= n; });
    }
    static void Hold(bool on) {
        std::lock_guard<std::mutex> l(lock);
        hold = on;
        changed.notify_all();
    }
    // Lets the held file go a little later, from another thread.
    static std::thread LetGoSoon() {
        return std::thread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            Hold(false);
        });
    }
};

class DecodedAhead : public DecodedPicturesTest {
protected:
    void SetUp() override {
        DecodedPicturesTest::SetUp();
        cAheadDecoder::Reset();
    }
    void TearDown() override {
        cAheadDecoder::Hold(false);
        DecodedPicturesTest::TearDown();
    }
    static void Prepare(std::vector<std::string> paths) {
        decoded_pictures::Prepare(std::move(paths), cAheadDecoder::Decode);
    }
};

TEST_F(DecodedAhead, TheNextScopeTakesAPreparedDecodeOnlyWhileTheFileStandsAsItWasRead) {
    enum class After { kNothing, kRewrite, kRemove, kRewriteWhileDecoded };
    struct Case {
        const char* what;
        bool settled; // written long before it was decoded ahead; else its time is not yet behind its reading
        bool damaged;
        After after;            // done between the decode ahead and the scope
        std::uint32_t expected; // first pixel the scope loads; 0: it fails as without a preparation
        bool handedOver;
    };
    const Case cases[] = {
        {"unchanged", true, false, After::kNothing, 0xFF112233u, true},
        {"rewritten at its size", true, false, After::kRewrite, 0xFF445566u, false},
        {"written as it was read", false, false, After::kNothing, 0xFF112233u, false},
        {"removed", true, false, After::kRemove, 0, false},
        {"rewritten at its size while it was decoded", true, false, After::kRewriteWhileDecoded, 0xFF445566u,
         false},
        {"damaged", true, true, After::kNothing, 0, false},
    };
    for (const Case& c : cases) {
        decoded_pictures::Clear();
        cAheadDecoder::Reset();
        if (c.damaged) {
            std::ofstream("a.bmp", std::ios::binary) << "BM not a picture";
        } else {
            WritePicture("a.bmp", 0x112233);
        }
        if (c.settled) {
            Settle();
        } else {
            Stamp("a.bmp", std::chrono::minutes(1));
        }
        if (c.after == After::kRewriteWhileDecoded) cAheadDecoder::rewrite = "a.bmp";
        Prepare({"a.bmp"});
        decoded_pictures::WaitForPreparation();
        ASSERT_EQ(cAheadDecoder::Files(), 1u) << c.what;
        // Only a decode that may serve later is held for the scope.
        const bool serves = c.settled && !c.damaged && c.after != After::kRewriteWhileDecoded;
        EXPECT_EQ(decoded_pictures::PreparedBytes(), serves ? kPictureBytes : 0u) << c.what;
        if (c.after == After::kRewrite) WritePicture("a.bmp", 0x445566);
        if (c.after == After::kRemove) std::filesystem::remove("a.bmp");
        {
            decoded_pictures::cScope scope;
            const auto shared = LoadImageShared("a.bmp");
            EXPECT_EQ(cAheadDecoder::Made(shared), c.handedOver) << c.what;
            cImage copy;
            EXPECT_EQ(LoadImageFile("a.bmp", copy), c.expected != 0) << c.what;
            if (c.expected) {
                ASSERT_TRUE(shared) << c.what;
                EXPECT_EQ(shared->argb[0], c.expected) << c.what;
                EXPECT_EQ(copy.argb, shared->argb) << c.what;
            } else {
                EXPECT_FALSE(shared) << c.what;
            }
        }
        EXPECT_EQ(decoded_pictures::PreparedBytes(), 0u) << c.what;
        // Outside a scope the file loads as it does without any of this.
        cImage alone;
        EXPECT_EQ(LoadImageFile("a.bmp", alone), c.expected != 0) << c.what;
    }
}

TEST_F(DecodedAhead, AScopeWaitsForTheFileBeingDecodedAndDecodesOneNotBegunItself) {
    WritePicture("a.bmp", 0x010203);
    WritePicture("b.bmp", 0x040506);
    Settle();
    cAheadDecoder::Hold(true);
    Prepare({"a.bmp", "b.bmp"});
    ASSERT_TRUE(cAheadDecoder::BeganFiles(1)); // a is being decoded, b waits
    {
        decoded_pictures::cScope scope;
        EXPECT_EQ(FirstPixel("b.bmp"), 0xFF040506u);
        EXPECT_FALSE(cAheadDecoder::Made(LoadImageShared("b.bmp"))) << "b, not begun, is decoded here";
        std::thread letGo = cAheadDecoder::LetGoSoon();
        const auto a = LoadImageShared("a.bmp");
        letGo.join();
        ASSERT_TRUE(a);
        EXPECT_TRUE(cAheadDecoder::Made(a)) << "the decode in flight is waited for, not made again";
        EXPECT_EQ(a->argb[0], 0xFF010203u);
    }
    decoded_pictures::WaitForPreparation();
    EXPECT_EQ(cAheadDecoder::Files(), 1u) << "b, taken by the scope, is not decoded ahead as well";
    EXPECT_EQ(decoded_pictures::KeptBytes(), 2 * kPictureBytes);
}

TEST_F(DecodedAhead, KeptFilesAreNotDecodedAgainAndWhatTheScopeLeavesIsLetGoOf) {
    WritePicture("a.bmp", 0x010203);
    WritePicture("b.bmp", 0x040506);
    WritePicture("c.bmp", 0x070809);
    Settle();
    {
        decoded_pictures::cScope scope;
        FirstPixel("a.bmp");
    }
    Prepare({"a.bmp", "b.bmp", "b.bmp", "c.bmp"}); // two slots name b
    decoded_pictures::WaitForPreparation();
    EXPECT_EQ(cAheadDecoder::Files(), 2u) << "a is kept from the last scope as it stands, b decoded once";
    EXPECT_EQ(decoded_pictures::PreparedBytes(), 2 * kPictureBytes);
    {
        decoded_pictures::cScope scope;
        EXPECT_EQ(FirstPixel("a.bmp"), 0xFF010203u);
        EXPECT_TRUE(cAheadDecoder::Made(LoadImageShared("b.bmp")));
        EXPECT_TRUE(cAheadDecoder::Made(LoadImageShared("b.bmp")));
        EXPECT_EQ(decoded_pictures::PreparedBytes(), kPictureBytes) << "c is left";
    }
    // c was not asked for: let go of, and not kept.
    EXPECT_EQ(decoded_pictures::PreparedBytes(), 0u);
    EXPECT_EQ(decoded_pictures::KeptBytes(), 2 * kPictureBytes);

    // Clearing (the graphics' release) waits for a decode in flight and
    // keeps nothing of it.
    cAheadDecoder::Reset();
    cAheadDecoder::Hold(true);
    Prepare({"c.bmp"});
    ASSERT_TRUE(cAheadDecoder::BeganFiles(1));
    std::thread letGo = cAheadDecoder::LetGoSoon();
    decoded_pictures::Clear();
    letGo.join();
    EXPECT_EQ(decoded_pictures::PreparedBytes(), 0u);
    EXPECT_EQ(decoded_pictures::KeptBytes(), 0u);
}

TEST_F(DecodedAhead, AFileTheOpenScopeHoldsFromTheLastIsNotDecodedAheadAfterIt) {
    WritePicture("a.bmp", 0x010203);
    WritePicture("b.bmp", 0x040506);
    Settle();
    {
        decoded_pictures::cScope scope;
        FirstPixel("b.bmp");
    }
    cAheadDecoder::Hold(true);
    Prepare({"a.bmp", "b.bmp"});
    ASSERT_TRUE(cAheadDecoder::BeganFiles(1)); // a is being decoded, b waits
    {
        // The entry opens its scope before the thread has come to b.
        decoded_pictures::cScope scope;
        cAheadDecoder::Hold(false);
        decoded_pictures::WaitForPreparation();
        EXPECT_EQ(cAheadDecoder::Files(), 1u) << "b, kept from the last scope, is not decoded again";
        EXPECT_EQ(FirstPixel("b.bmp"), 0xFF040506u);
        EXPECT_TRUE(cAheadDecoder::Made(LoadImageShared("a.bmp")));
    }
    EXPECT_EQ(decoded_pictures::KeptBytes(), 2 * kPictureBytes);
}

TEST_F(DecodedAhead, ANewPreparationKeepsTheDecodesDoneOrInFlightOfTheFilesItNamesToo) {
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"}) WritePicture(name, 0x010203);
    Settle();
    Prepare({"a.bmp", "b.bmp"});
    decoded_pictures::WaitForPreparation();
    // A stage loaded again before the last one was entered (a menu cancelled
    // and another stage chosen): most files are the same.
    cAheadDecoder::Hold(true);
    Prepare({"b.bmp", "c.bmp", "d.bmp"});
    ASSERT_TRUE(cAheadDecoder::BeganFiles(3)); // c is being decoded, d waits
    EXPECT_EQ(decoded_pictures::PreparedBytes(), kPictureBytes) << "b is kept, a let go of";
    Prepare({"c.bmp", "d.bmp"});
    cAheadDecoder::Hold(false);
    decoded_pictures::WaitForPreparation();
    EXPECT_EQ(cAheadDecoder::Files(), 4u) << "each file decoded once";
    EXPECT_EQ(decoded_pictures::PreparedBytes(), 2 * kPictureBytes);
    decoded_pictures::cScope scope;
    EXPECT_TRUE(cAheadDecoder::Made(LoadImageShared("c.bmp")));
    EXPECT_TRUE(cAheadDecoder::Made(LoadImageShared("d.bmp")));
    EXPECT_FALSE(cAheadDecoder::Made(LoadImageShared("b.bmp")));
}

TEST_F(DecodedAhead, ADecodeAheadThatRunsOutOfMemoryLeavesTheFileToTheScope) {
    WritePicture("a.bmp", 0x010203);
    WritePicture("b.bmp", 0x040506);
    Settle();
    decoded_pictures::Prepare({"a.bmp", "b.bmp"},
                              [](std::FILE*, cImage&) -> bool { throw std::bad_alloc(); });
    decoded_pictures::WaitForPreparation();
    EXPECT_EQ(decoded_pictures::PreparedBytes(), 0u);
    decoded_pictures::cScope scope;
    EXPECT_EQ(FirstPixel("a.bmp"), 0xFF010203u);
    EXPECT_EQ(FirstPixel("b.bmp"), 0xFF040506u);
}

} // namespace
