// Decoded pictures shared while a set of surfaces is made, and kept for the
// next such set. Entering a stage loads several pictures into two slots
// each (a character's picture and its mirror, a shot sheet...) and the next
// stage mostly loads the same files again: while a scope is open on a
// thread, LoadImageShared on that thread decodes a file once and hands
// out that decode for as long as the file stands as it was (same place,
// size and times). When the scope closes, the pictures it used are
// kept for the next scope, up to a bound; older ones are let go of.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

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
// Offers the decode of the open file `fd` to this thread's scope (nothing
// when none is open).
void Offer(const std::string& path, int fd, std::shared_ptr<const cImage> image);
// Lets go of every kept picture.
void Clear();
// The bytes of decoded pixels kept between scopes now.
std::size_t KeptBytes();

} // namespace decoded_pictures
