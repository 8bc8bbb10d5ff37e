#include "platform/DecodedPictures.h"

#include "platform/Image.h"

#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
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

// Whether a file whose times stand as `key` after a reading that started at
// `readingStart` was read as it stands: a write made while it was read moves
// its times past the start, less a tick at most.
bool Settled(const cFileKey& key, std::int64_t readingStart) {
    const std::int64_t limit = readingStart - kSettledNs;
    return key.modified < limit && key.changed < limit;
}

std::size_t BytesOf(const cImage& image) {
    return image.argb.size() * sizeof(std::uint32_t) + image.indices.size();
}

using cDecode = bool (*)(std::FILE*, cImage&);

// The files decoded ahead for the next scope, and the thread decoding them.
struct cAhead {
    std::deque<std::string> waiting; // not begun, in order
    std::string current;             // being decoded when `busy`
    bool busy = false;
    cPictures ready; // decoded, settled, not yet taken
    std::size_t bytes = 0;
    // Moves on with a scope's close, clearing, and a new preparation that
    // does not name the file in flight: a decode begun before is not kept.
    std::uint64_t generation = 0;
    cDecode decode = nullptr;
    bool running = false; // the thread takes files until none wait
    std::thread worker;
    std::condition_variable changed; // a file ended, or the thread did
};

struct cKept {
    std::mutex lock; // scopes may be opened on the loading threads too
    cPictures pictures;
    std::size_t bytes = 0;
    cAhead ahead;
};

// Never destroyed: a scope may close during the static destruction.
cKept& Kept() {
    static cKept* kept = new cKept();
    return *kept;
}

thread_local cPictures* tOpen = nullptr;

// The decode of `path` as it stands, unless it is kept from the last scope
// as it stands (`kept`: its key there, if it was kept; the scope will find
// it there); null when it can't be read or decoded, or was written too
// recently, or while it was read, to be trusted later. Running out of memory
// on the way ends neither this thread nor the program: the file is left to
// the scope, which meets the shortage (or not) as without this.
cEntry DecodeAhead(const std::string& path, cDecode decode, const std::optional<cFileKey>& kept) {
    cEntry entry;
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) return entry;
    cFileKey before;
    const bool known = KeyOf(fileno(fp), before);
    // Times clearly behind the reading's start move with any write made
    // while it reads: the same key after it means the decode is the file's.
    // (Judged at the end, a long decode would find a write made at its start
    // settled, and keep what it read before under the file's new times.)
    const bool settled = known && Settled(before, ReadingStart());
    if (!known || !kept || !(*kept == before)) {
        try {
            auto image = std::make_shared<cImage>();
            if (decode(fp, *image) && settled && KeyOf(fileno(fp), entry.key) && entry.key == before)
                entry.image = std::move(image);
        } catch (...) {
            entry = cEntry{};
        }
    }
    std::fclose(fp);
    return entry;
}

void DecodeWaitingFiles() {
    cKept& kept = Kept();
    cAhead& ahead = kept.ahead;
    std::unique_lock<std::mutex> hold(kept.lock);
    for (;;) {
        // Past the bound the scope decodes the rest itself.
        if (ahead.waiting.empty() || ahead.bytes >= kMostKept) {
            ahead.waiting.clear();
            ahead.running = false;
            ahead.changed.notify_all();
            return;
        }
        const std::string path = std::move(ahead.waiting.front());
        ahead.waiting.pop_front();
        ahead.current = path;
        ahead.busy = true;
        const std::uint64_t generation = ahead.generation;
        const cDecode decode = ahead.decode;
        // Taken now: a scope opened meanwhile takes the kept pictures over.
        std::optional<cFileKey> keptKey;
        if (auto it = kept.pictures.find(path); it != kept.pictures.end()) keptKey = it->second.key;
        hold.unlock();
        cEntry entry = DecodeAhead(path, decode, keptKey);
        hold.lock();
        if (entry.image && generation == ahead.generation && !ahead.ready.contains(path)) {
            ahead.bytes += BytesOf(*entry.image);
            ahead.ready.emplace(path, std::move(entry));
        }
        ahead.busy = false;
        ahead.changed.notify_all();
    }
}

// Lets go of the preparation's files.
void DropPrepared(cAhead& ahead) {
    ++ahead.generation;
    ahead.waiting.clear();
    ahead.ready.clear();
    ahead.bytes = 0;
}

// The thread once it has ended (or none), for the caller to wait for
// outside the lock.
std::thread EndedWorker(cAhead& ahead) {
    return ahead.running ? std::thread() : std::move(ahead.worker);
}

// The prepared decode of `path` for the open scope, once the file stands as
// it was read; one not begun is left to the scope.
std::shared_ptr<const cImage> TakePrepared(const std::string& path, int fd) {
    cKept& kept = Kept();
    cAhead& ahead = kept.ahead;
    cEntry entry;
    {
        std::unique_lock<std::mutex> hold(kept.lock);
        auto waiting = std::find(ahead.waiting.begin(), ahead.waiting.end(), path);
        if (waiting != ahead.waiting.end()) {
            ahead.waiting.erase(waiting);
            return nullptr;
        }
        ahead.changed.wait(hold, [&] { return !ahead.busy || ahead.current != path; });
        auto it = ahead.ready.find(path);
        if (it == ahead.ready.end()) return nullptr;
        entry = std::move(it->second);
        ahead.ready.erase(it);
        ahead.bytes -= BytesOf(*entry.image);
    }
    cFileKey key;
    if (!KeyOf(fd, key) || !(key == entry.key)) return nullptr;
    entry.used = true;
    std::shared_ptr<const cImage> image = entry.image;
    (*tOpen)[path] = std::move(entry);
    return image;
}

} // namespace

std::int64_t ReadingStart() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

cScope::cScope() {
    if (tOpen) return;
    bOwner = true;
    auto* pictures = new cPictures();
    {
        std::lock_guard<std::mutex> hold(Kept().lock);
        pictures->swap(Kept().pictures);
        Kept().bytes = 0;
        // What it holds from the last scope is its own to check against the
        // file: not decoded ahead as well.
        std::erase_if(Kept().ahead.waiting,
                      [&](const std::string& path) { return pictures->contains(path); });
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
    std::thread ended;
    {
        std::lock_guard<std::mutex> hold(Kept().lock);
        Kept().pictures.swap(keep);
        Kept().bytes = bytes;
        DropPrepared(Kept().ahead);
        ended = EndedWorker(Kept().ahead);
    }
    if (ended.joinable()) ended.join();
}

bool Open() {
    return tOpen != nullptr;
}

std::shared_ptr<const cImage> Find(const std::string& path, int fd) {
    if (!tOpen) return nullptr;
    auto it = tOpen->find(path);
    if (it == tOpen->end()) return TakePrepared(path, fd);
    cFileKey key;
    if (!KeyOf(fd, key) || !(key == it->second.key)) {
        // Changed since: it may have been decoded ahead as it stands now.
        tOpen->erase(it);
        return TakePrepared(path, fd);
    }
    it->second.used = true;
    return it->second.image;
}

void Offer(const std::string& path, int fd, std::shared_ptr<const cImage> image, std::int64_t readingStart) {
    if (!tOpen || !image) return;
    cEntry entry;
    if (!KeyOf(fd, entry.key)) return;
    entry.settled = Settled(entry.key, readingStart);
    entry.used = true;
    entry.image = std::move(image);
    (*tOpen)[path] = std::move(entry);
}

void Prepare(std::vector<std::string> paths, cDecode decode) {
    cKept& kept = Kept();
    cAhead& ahead = kept.ahead;
    std::thread ended;
    {
        std::lock_guard<std::mutex> hold(kept.lock);
        // A stage loaded again before the last one was entered names mostly
        // the same files: what the last preparation decoded of them, or is
        // decoding, serves this one too; the rest is let go of.
        const bool inFlight =
            ahead.busy && std::find(paths.begin(), paths.end(), ahead.current) != paths.end();
        cPictures carried;
        std::size_t carriedBytes = 0;
        for (const std::string& path : paths) {
            if (auto node = ahead.ready.extract(path)) {
                carriedBytes += BytesOf(*node.mapped().image);
                carried.insert(std::move(node));
            }
        }
        if (!inFlight) ++ahead.generation;
        ahead.waiting.clear();
        ahead.ready.swap(carried);
        ahead.bytes = carriedBytes;
        ended = EndedWorker(ahead);
        // Slots that name one file share its decode: it is decoded once.
        for (std::string& path : paths)
            if (!ahead.ready.contains(path) && !(inFlight && path == ahead.current) &&
                std::find(ahead.waiting.begin(), ahead.waiting.end(), path) == ahead.waiting.end())
                ahead.waiting.push_back(std::move(path));
        ahead.decode = decode ? decode : ReadImageFile;
        if (!ahead.running && !ahead.waiting.empty()) {
            try {
                ahead.worker = std::thread(DecodeWaitingFiles);
                ahead.running = true;
            } catch (const std::system_error&) {
                ahead.waiting.clear(); // the scope decodes them itself
            }
        }
    }
    if (ended.joinable()) ended.join();
}

void WaitForPreparation() {
    cKept& kept = Kept();
    std::unique_lock<std::mutex> hold(kept.lock);
    kept.ahead.changed.wait(hold, [&] { return !kept.ahead.running; });
}

std::size_t PreparedBytes() {
    std::lock_guard<std::mutex> hold(Kept().lock);
    return Kept().ahead.bytes;
}

void Clear() {
    cPictures gone;
    cPictures goneAhead;
    std::thread ended;
    {
        std::lock_guard<std::mutex> hold(Kept().lock);
        gone.swap(Kept().pictures);
        Kept().bytes = 0;
        goneAhead.swap(Kept().ahead.ready);
        DropPrepared(Kept().ahead);
        // Running, it ends at its next file: nothing waits any more.
        ended = std::move(Kept().ahead.worker);
    }
    if (ended.joinable()) ended.join();
}

std::size_t KeptBytes() {
    std::lock_guard<std::mutex> hold(Kept().lock);
    return Kept().bytes;
}

} // namespace decoded_pictures
