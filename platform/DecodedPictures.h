// Decoded pictures shared while a set of surfaces is made, and kept for the
// next such set. Entering a stage loads several pictures into two slots
// each (a character's picture and its mirror, a shot sheet...) and the next
// stage mostly loads the same files again: while a scope is open on a
// thread, LoadImageShared on that thread decodes a file once and hands
// out that decode for as long as the file stands as it was (same place,
// size and times). When the scope closes, the pictures it used are
// kept for the next scope, up to a bound; older ones are let go of.
// The files the next scope will ask for may be decoded ahead on a thread of
// their own (Prepare), while the caller goes on: the scope takes those
// decodes instead of decoding the files again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct cImage;

namespace decoded_pictures {

// At most this many bytes of decoded pixels are kept between scopes.
constexpr std::size_t kMostKept = 24 * 1024 * 1024;

// Opens a scope on this thread; one opened inside another is part of it.
class cScope {
public:
    cScope();
    ~cScope();
    cScope(const cScope&) = delete;
    cScope& operator=(const cScope&) = delete;

private:
    bool bOwner = false;
};

// True while a scope is open on this thread.
bool Open();
// What the open file `fd` (named `path`) holds, decoded, when a scope is
// open on this thread and holds a decode of it as it stands now; else null.
std::shared_ptr<const cImage> Find(const std::string& path, int fd);
// The moment a reading of a file starts (for Offer).
std::int64_t ReadingStart();
// Offers the decode of the open file `fd` (named `path`), read from
// `readingStart` on, to this thread's scope (nothing when none is open). It
// is kept for the next scope only if the file's times were clearly behind
// that start: a write made while it was read may not show in the decode.
void Offer(const std::string& path, int fd, std::shared_ptr<const cImage> image, std::int64_t readingStart);
// Decodes the files at `paths` (real paths), in order, on a thread of its
// own, for the next scope opened on any thread. A scope that asks for one of
// them takes its decode when the file still stands as it was read and was
// not written just before; it waits for the one being decoded, and decodes
// itself one not yet begun (which is then not decoded ahead). A file that
// can't be read or decoded is left for the scope, which fails on it as
// without this. Files kept from the last scope as they stand now are not
// decoded again. What an earlier preparation decoded, or is decoding, of the
// files this one names serves this one; its other files are let go of, as is
// what the scope has not taken when it closes. `decode` reads an open file
// (tests stand in their own).
void Prepare(std::vector<std::string> paths, bool (*decode)(std::FILE*, cImage&) = nullptr);
// Waits until the preparation has nothing left to decode.
void WaitForPreparation();
// The bytes of decoded pixels prepared and not yet taken by a scope.
std::size_t PreparedBytes();
// Lets go of every kept and prepared picture, after the preparation's
// thread has ended.
void Clear();
// The bytes of decoded pixels kept between scopes now.
std::size_t KeptBytes();

} // namespace decoded_pictures
