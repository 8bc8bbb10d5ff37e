// Fresh memory is given a page at a time, on its first touch, each page a
// trip into the kernel; under virtualisation those trips are dear. A large
// block about to be written whole has its pages made in one request.
#pragma once

#include <cstddef>

// Blocks below this size are left to be touched as usual.
constexpr std::size_t kPrefaultSmallest = 64 * 1024;

// Makes the whole pages inside [block, block + bytes) present and writable
// now. Contents are unchanged; where the system cannot, nothing happens.
void PrefaultWritable(void* block, std::size_t bytes);
