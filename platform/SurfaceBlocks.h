// Large blocks of pixel memory let go of lately, kept for the next surface
// of the same size: a stage lets its pictures and work areas go and the next
// one (or the same one again) makes them anew at the same sizes. A block
// taken again is cleared in place instead of being faulted in afresh page
// by page. Only so many bytes are kept; the rest goes back at once.
#pragma once

#include <cstddef>

namespace surface_blocks {

// Blocks below this size are not worth keeping.
constexpr std::size_t kSmallest = 64 * 1024;
// At most this many bytes are kept: all the pictures and work areas of a
// large stage at 32 bits.
constexpr std::size_t kMostKept = 48 * 1024 * 1024;

// A kept block of exactly `bytes`, zeroed, or null when there is none.
void* Take(std::size_t bytes);
// Keeps a block that is let go of; false (and the block is not taken) when
// it is too small or larger than all the room. The blocks kept longest
// make room for it.
bool Keep(void* block, std::size_t bytes);
// Frees every kept block.
void Clear();
// The bytes kept now.
std::size_t KeptBytes();

} // namespace surface_blocks
