#include "play/HitListSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Every question answers as a plain search of the list does, whatever order
// the list and the questions come in: ascending runs, repeats, members and
// strangers mixed, an empty list.
TEST(HitListSearch, AnswersAsAPlainSearchWhateverTheOrder) {
    int people[10] = {};
    const auto at = [&](int i) { return &people[i]; };
    struct Case {
        std::vector<int> list, asked;
    };
    const Case cases[] = {
        {{}, {0, 1, 2}},
        {{0, 1, 2, 3}, {0, 1, 2, 3}},
        {{0, 1, 2, 3}, {3, 2, 1, 0}},
        {{4, 5, 6, 0, 1, 2}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {{2, 5, 7}, {1, 2, 3, 5, 6, 7, 8, 2, 7}},
        {{9, 3, 3, 1}, {3, 3, 1, 9, 0, 3}},
        {{1}, {1, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        std::vector<int*> list;
        for (int i : c.list) list.push_back(at(i));
        cHitListSearch<int> search(list);
        for (int i : c.asked)
            EXPECT_EQ(search.Has(at(i)), std::find(list.begin(), list.end(), at(i)) != list.end())
                << "asked " << i << " after the list of " << c.list.size();
    }
}

} // namespace
