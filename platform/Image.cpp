/*
 * Reads and decodes pictures: DecodeImage picks the BMP, PNG or JPEG reader by the first bytes,
 * ReadImageFile takes a whole file in under the kMaxImageFileBytes cap, and the loaders either
 * decode straight into the caller's image or, while a decoded_pictures scope is open, go through
 * that scope's shared pictures first.
 */
#include "platform/Image.h"

#include "platform/DecodedPictures.h"
#include "platform/Surface.h"

#include <cstdio>

bool ImageSizeAllowed(std::int64_t width, std::int64_t height) {
    // Each side is checked before the product, which is formed in 64 bits.
    return width >= 1 && height >= 1 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide &&
           width * height <= kMaxSurfacePixels;
}

bool DecodeImage(const std::uint8_t* data, std::size_t size, cImage& out) {
    out = cImage{};
    // Four bytes are the longest signature tested, so shorter input fails with an empty image.
    if (!data || size < 4) return false;
    bool ok = false;
    if (data[0] == 'B' && data[1] == 'M')
        ok = DecodeBmp(data, size, out);
    else if (data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G')
        ok = DecodePng(data, size, out);
    else if (data[0] == 0xFF && data[1] == 0xD8)
        ok = DecodeJpeg(data, size, out);
    // A reader that fails part-way may leave partial data; resetting here means failure always
    // yields an empty image.
    if (!ok) out = cImage{};
    return ok;
}

bool ReadImageFile(std::FILE* fp, cImage& out) {
    std::vector<std::uint8_t> bytes;
    // Room for the whole file at once, when its size is known: no regrowing copies.
    if (std::fseek(fp, 0, SEEK_END) == 0) {
        const long size = std::ftell(fp);
        if (size > 0 && static_cast<unsigned long>(size) <= kMaxImageFileBytes)
            bytes.reserve(static_cast<std::size_t>(size));
        std::rewind(fp);
    }
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, fp)) > 0) {
        // Checked before each append, so an oversized file stops at the chunk that crosses the cap
        // without growing further.
        if (bytes.size() + n > kMaxImageFileBytes) return false;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return DecodeImage(bytes.data(), bytes.size(), out);
}

std::shared_ptr<const cImage> LoadImageShared(const std::string& path) {
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) return nullptr;
    std::shared_ptr<const cImage> found = decoded_pictures::Find(path, fileno(fp));
    if (!found) {
        const std::int64_t readingStart = decoded_pictures::ReadingStart();
        auto image = std::make_shared<cImage>();
        if (ReadImageFile(fp, *image)) {
            found = std::move(image);
            decoded_pictures::Offer(path, fileno(fp), found, readingStart);
        }
    }
    std::fclose(fp);
    return found;
}

bool LoadImageFile(const std::string& path, cImage& out) {
    out = cImage{};
    if (decoded_pictures::Open()) {
        std::shared_ptr<const cImage> shared = LoadImageShared(path);
        if (!shared) return false;
        // The caller owns out, so the shared picture is copied into it.
        out = *shared;
        return true;
    }
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) return false;
    const bool ok = ReadImageFile(fp, out);
    std::fclose(fp);
    if (!ok) out = cImage{};
    return ok;
}
