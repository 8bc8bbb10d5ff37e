#include "platform/Prefault.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(Prefault, MakingPagesPresentLeavesEveryByteAsItWas) {
    // Not aligned to a page at either end, and partly written already.
    std::vector<std::uint8_t> block(3 * kPrefaultSmallest + 123, 0);
    for (std::size_t i = 0; i < block.size(); i += 4099) block[i] = static_cast<std::uint8_t>(i / 4099 + 1);
    const std::vector<std::uint8_t> before = block;
    PrefaultWritable(block.data() + 7, block.size() - 7);
    PrefaultWritable(block.data(), kPrefaultSmallest - 1); // too small: left alone
    PrefaultWritable(nullptr, block.size());
    EXPECT_EQ(block, before);
}

} // namespace
