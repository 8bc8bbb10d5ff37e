// Membership in a shot's hit list, asked for characters in the order of
// their group's list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// A walk meets characters in list order, and a shot hit them in that order
// before: after the first (looked for from the latest hit back), each is
// looked for right after the one found last, then round the rest of the
// list. The answer is a plain search's; only where it starts differs. The
// list must not change between the questions.
template <class T> class cHitListSearch {
public:
    explicit cHitListSearch(const std::vector<T*>& list) : list_(list) {}
    bool Has(const T* c) {
        const auto first = list_.begin(), last = list_.end();
        if (!started_) {
            started_ = true;
            const auto found = std::find(list_.rbegin(), list_.rend(), c);
            if (found == list_.rend()) return false;
            next_ = static_cast<std::size_t>(found.base() - first);
            return true;
        }
        const auto from = first + static_cast<std::ptrdiff_t>(std::min(next_, list_.size()));
        auto found = std::find(from, last, c);
        if (found == last) {
            found = std::find(first, from, c);
            if (found == from) return false;
        }
        next_ = static_cast<std::size_t>(found - first) + 1;
        return true;
    }

private:
    const std::vector<T*>& list_;
    std::size_t next_ = 0;
    bool started_ = false;
};
