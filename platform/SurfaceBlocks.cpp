#include "platform/SurfaceBlocks.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <vector>

namespace surface_blocks {
namespace {

struct cBlock {
    void* memory;
    std::size_t bytes;
};

struct cKept {
    std::mutex lock;            // surfaces are made on the loading threads too
    std::vector<cBlock> blocks; // the latest last
    std::size_t bytes = 0;
};

// Never destroyed: surfaces may be let go of during the static destruction.
cKept& Kept() {
    static cKept* kept = new cKept();
    return *kept;
}

} // namespace

void* Take(std::size_t bytes) {
    if (bytes < kSmallest) return nullptr;
    void* found = nullptr;
    {
        std::lock_guard<std::mutex> hold(Kept().lock);
        cKept& k = Kept();
        // The latest of that size: the likeliest to be still in the caches.
        for (auto it = k.blocks.rbegin(); it != k.blocks.rend(); ++it) {
            if (it->bytes != bytes) continue;
            found = it->memory;
            k.bytes -= bytes;
            k.blocks.erase(std::next(it).base());
            break;
        }
    }
    if (found) std::memset(found, 0, bytes);
    return found;
}

bool Keep(void* block, std::size_t bytes) {
    if (!block || bytes < kSmallest || bytes > kMostKept) return false;
    std::vector<cBlock> gone;
    {
        std::lock_guard<std::mutex> hold(Kept().lock);
        cKept& k = Kept();
        // The blocks kept longest make room: the sizes wanted next are
        // those let go of last.
        std::size_t drop = 0;
        while (k.bytes + bytes > kMostKept) {
            k.bytes -= k.blocks[drop].bytes;
            gone.push_back(k.blocks[drop++]);
        }
        k.blocks.erase(k.blocks.begin(), k.blocks.begin() + static_cast<std::ptrdiff_t>(drop));
        k.blocks.push_back({block, bytes});
        k.bytes += bytes;
    }
    for (const cBlock& b : gone) std::free(b.memory);
    return true;
}

void Clear() {
    std::vector<cBlock> gone;
    {
        std::lock_guard<std::mutex> hold(Kept().lock);
        gone.swap(Kept().blocks);
        Kept().bytes = 0;
    }
    for (const cBlock& b : gone) std::free(b.memory);
}

std::size_t KeptBytes() {
    std::lock_guard<std::mutex> hold(Kept().lock);
    return Kept().bytes;
}

} // namespace surface_blocks
