/*
 * Asks the kernel, in one madvise call, to make the whole pages inside a block present for
 * writing. Nothing is done when MADV_POPULATE_WRITE is undefined or the block is small.
 */
#include "platform/Prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void PrefaultWritable(void* block, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    if (!block || bytes < kPrefaultSmallest) return;
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // The start rounds up and the end rounds down, so only whole pages inside the block are
    // touched. With 4096-byte pages, block 0x1010 of 0x3000 bytes gives 0x2000 to 0x4000.
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(page - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)block;
    (void)bytes;
#endif
}
