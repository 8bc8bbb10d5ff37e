/*
 * Decides which entry of a world-map event applies to a play-through, and whether the marker may
 * pass. It works from the play data's clear flags, common variables and total score.
 */
#include "project/WorldMapRules.h"

#include <cstdint>

namespace {

bool FlagSet(const cVector<std::int32_t>& flags, std::int32_t index) {
    // An index outside the flag list, negative ones included, counts as not set.
    return flags.InRange(index) && flags[static_cast<std::size_t>(index)] != 0;
}

// |v| widened: the smallest int's magnitude has no 32-bit twin, and a divisor
// of -1 then divides everything without overflowing.
std::int64_t Magnitude(std::int32_t v) {
    return v < 0 ? -static_cast<std::int64_t>(v) : v;
}

} // namespace

bool CompareVariable(std::int32_t code, std::int32_t v, std::int32_t c) {
    switch (code) {
    case 0:
        return v == c;
    case 1:
        return v != c;
    case 2:
        return v >= c;
    case 3:
        return v <= c;
    case 4:
        return v > c;
    case 5:
        return v < c;
    case 6:
        // The remainder of a non-negative dividend is never negative, so the sign of c does not
        // matter. For example, v = -6 and c = 4 give 6 % 4 = 2, so not divisible.
        return c == 0 || Magnitude(v) % c == 0;
    case 7:
        return c != 0 && Magnitude(v) % c != 0;
    default:
        return false;
    }
}

cWorldEntry* FindActiveEntry(cWorldEvent* event, const cPlayData& data) {
    if (!event) return nullptr;
    for (cWorldEntry& e : event->Entries) {
        const std::int32_t required = EntryRequiredFlag(e);
        // A required flag of 0 or less means no requirement.
        if (required > 0 && !FlagSet(data.ClearFlags, required)) continue;
        const std::int32_t variable = EntryVariable(e);
        if (variable != 0) {
            // A variable outside the list reads as 0; variable 0 means no comparison.
            const std::int32_t v =
                data.CommonVars.InRange(variable) ? data.CommonVars[static_cast<std::size_t>(variable)] : 0;
            if (!CompareVariable(EntryComparison(e), v, EntryCompareValue(e))) continue;
        }
        if (data.nTotalScore < EntryRequiredTotal(e)) continue;
        return &e;
    }
    return nullptr;
}

bool IsEntryCleared(const cWorldEntry& entry, const cPlayData& data) {
    return FlagSet(data.ClearFlags, EntryClearFlag(entry));
}

bool IsEntryPassable(const cWorldEntry& entry, const cPlayData& data) {
    return EntryFreePass(entry) != 0 || IsEntryCleared(entry, data);
}

bool IsCellBlocked(const cWorldMap& map, std::int32_t x, std::int32_t y, const cWorldEntry* active) {
    if (active) return active->nKind == kEntryWall;
    const std::int32_t chip = map.GetCell(x, y);
    // A chip number outside Chips never blocks.
    return map.Chips.InRange(chip) && map.Chips[static_cast<std::size_t>(chip)].bBlocked != 0;
}
