#include "platform/DecodedPictures.h"

#include "platform/Image.h"

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace decoded_pictures {
namespace {

// What a file is: the same key means the same bytes.
struct cFileKey {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0, changed = 0; // nanoseconds
    bool operator==(const cFileKey&) const = default;
};

struct cEntry {
    cFileKey key;
    std::shared_ptr<const cImage> image;
    bool used = false;   // asked for or decoded in the scope open now
    bool settled = true; // the file's times were older than its reading by more than a clock tick
};

using cPictures = std::unordered_map<std::string, cEntry>;

std::int64_t Nanoseconds(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool KeyOf(int fd, cFileKey& key) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return false;
    key.device = static_cast<std::uint64_t>(st.st_dev);
    key.inode = static_cast<std::uint64_t>(st.st_ino);
    key.size = static_cast<std::int64_t>(st.st_size);
    key.modified = Nanoseconds(st.st_mtim);
    key.changed = Nanoseconds(st.st_ctim);
    return true;
}

// A file's times come from a clock that moves a tick (a few milliseconds)
// at a time: a file written in the tick it was read in may keep the times
// it was read with. Such a decode serves its own scope only.
constexpr std::int64_t kSettledNs = 50'000'000;

bool Settled(const cFileKey& key) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t limit = Nanoseconds(now) - kSettledNs;
    return key.modified < limit && key.changed < limit;
}

std::size_t BytesOf(const cImage& image) {
    return image.argb.size() * sizeof(std::uint32_t) + image.indices.size();
}

struct cKept {
    std::mutex lock; // scopes may be opened on the loading threads too
    cPictures pictures;
    std::size_t bytes = 0;
};

// Never destroyed: a scope may close during the static destruction.
cKept& Kept() {
    static cKept* kept = new cKept();
    return *kept;
}

thread_local cPictures* tOpen = nullptr;

} // namespace

cScope::cScope() {
    if (tOpen) return;
    bOwner = true;
    auto* pictures = new cPictures();
    {
        std::lock_guard<std::mutex> hold(Kept().lock);
        pictures->swap(Kept().pictures);
        Kept().bytes = 0;
    }
    for (auto& [path, entry] : *pictures) entry.used = false;
    tOpen = pictures;
}

cScope::~cScope() {
    if (!bOwner) return;
    cPictures* pictures = tOpen;
    tOpen = nullptr;
    cPictures keep;
    std::size_t bytes = 0;
    for (auto& [path, entry] : *pictures) {
        const std::size_t size = BytesOf(*entry.image);
        if (!entry.used || !entry.settled || bytes + size > kMostKept) continue;
        bytes += size;
        keep.emplace(path, std::move(entry));
    }
    delete pictures;
    std::lock_guard<std::mutex> hold(Kept().lock);
    Kept().pictures.swap(keep);
    Kept().bytes = bytes;
}

bool Open() {
    return tOpen != nullptr;
}

std::shared_ptr<const cImage> Find(const std::string& path, int fd) {
    if (!tOpen) return nullptr;
    auto it = tOpen->find(path);
    if (it == tOpen->end()) return nullptr;
    cFileKey key;
    if (!KeyOf(fd, key) || !(key == it->second.key)) {
        tOpen->erase(it);
        return nullptr;
    }
    it->second.used = true;
    return it->second.image;
}

void Offer(const std::string& path, int fd, std::shared_ptr<const cImage> image) {
    if (!tOpen || !image) return;
    cEntry entry;
    if (!KeyOf(fd, entry.key)) return;
    entry.settled = Settled(entry.key);
    entry.used = true;
    entry.image = std::move(image);
    (*tOpen)[path] = std::move(entry);
}

void Clear() {
    cPictures gone;
    std::lock_guard<std::mutex> hold(Kept().lock);
    gone.swap(Kept().pictures);
    Kept().bytes = 0;
}

std::size_t KeptBytes() {
    std::lock_guard<std::mutex> hold(Kept().lock);
    return Kept().bytes;
}

} // namespace decoded_pictures
