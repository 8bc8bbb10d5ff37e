#include "fixtures/PlayWorld.h"

#include "engine/SceneLists.h"
#include "engine/StageObjects.h"
#include "play/ShotTables.h"

#include <vector>

namespace {

class ShotTablesTest : public PlayTest {
protected:
    // A live shot of `group` at column x, in both lists, as AddShot leaves it.
    cShotObj& Shot(std::int32_t group, double x) {
        cShotObj& s = scene().LiveShots.emplace_back();
        s.nGroup = group;
        s.nParts[2] = s.nParts[3] = 8;
        s.dX = x;
        s.UpdatePartsX();
        s.UpdatePartsY();
        scene().FactionShots.At(group).push_back(&s);
        return s;
    }
    // The tables taken as the shots' sub-step takes them.
    void Take() {
        tables.Begin();
        for (cShotObj& s : scene().LiveShots) tables.Add(s);
        tables.Seal();
    }
    // The shots a cursor over the group walks, and whether each came from the table.
    std::vector<std::pair<cShotObj*, bool>> Walk(std::int32_t group, cShotObj* joinAfterFirst = nullptr) {
        std::vector<std::pair<cShotObj*, bool>> walked;
        cShotCursor cursor(tables, static_cast<std::size_t>(group), scene().FactionShots.At(group));
        const cShotPlace* place = nullptr;
        while (cShotObj* s = cursor.Next(place)) {
            walked.emplace_back(s, place != nullptr);
            if (joinAfterFirst && walked.size() == 1) {
                scene().FactionShots.At(group).push_back(joinAfterFirst);
                NoteShotChange();
            }
        }
        return walked;
    }
    cShotTables tables;
};

TEST_F(ShotTablesTest, ATableServesOnlyUntilAShotChangesAndOnlyForAListOfItsLength) {
    cShotObj& a = Shot(1, 10);
    cShotObj& b = Shot(1, 40);
    cShotObj& c = Shot(2, 70);
    Take();
    const std::vector<cShotPlace>* places = tables.Current(1, scene().FactionShots.At(1));
    ASSERT_NE(places, nullptr);
    ASSERT_EQ(places->size(), 2u);
    EXPECT_EQ((*places)[1].part.left, 40);
    EXPECT_EQ((*places)[1].part.right, 47);
    EXPECT_EQ(tables.ShotAt(1, 1), &b);
    // Every live shot once, as long as the tables hold all of them.
    std::size_t visited = 0;
    EXPECT_TRUE(tables.ForEachLive(3, [&](cShotObj&) { ++visited; }));
    EXPECT_EQ(visited, 3u);
    EXPECT_FALSE(tables.ForEachLive(4, [&](cShotObj&) { ++visited; }));
    EXPECT_EQ(visited, 3u);

    // A removal mark through the tables keeps them current, marked.
    tables.MarkRemoved(1, 0, a);
    EXPECT_EQ(a.nMarkRemove, 1);
    ASSERT_TRUE(tables.StillCurrent());
    EXPECT_EQ(tables.Current(1, scene().FactionShots.At(1))->front().marked, 1);

    // A list that is not the one taken is not served.
    cList<cShotObj*> shorter{&a};
    EXPECT_EQ(tables.Current(1, shorter), nullptr);

    // A shot that moves changes what the tables hold: none serves.
    c.dX = 300;
    c.UpdatePartsX();
    EXPECT_FALSE(tables.StillCurrent());
    EXPECT_EQ(tables.Current(1, scene().FactionShots.At(1)), nullptr);
    EXPECT_FALSE(tables.ForEachLive(3, [](cShotObj&) {}));
}

TEST_F(ShotTablesTest, AWalkLeavesTheTableForTheListAtTheFirstChangeAndMeetsTheShotsThatJoin) {
    cShotObj& a = Shot(1, 10);
    cShotObj& b = Shot(1, 40);
    cShotObj& c = Shot(1, 70);
    cShotObj late; // in no list yet (made before the tables: a shot made is a change)
    Take();
    using W = std::vector<std::pair<cShotObj*, bool>>;
    EXPECT_EQ(Walk(1), (W{{&a, true}, {&b, true}, {&c, true}}));
    // A shot joins after the first is met: the rest come from the list, the
    // newcomer at its end.
    EXPECT_EQ(Walk(1, &late), (W{{&a, true}, {&b, false}, {&c, false}, {&late, false}}));
    scene().FactionShots.At(1).pop_back();
    Take();
    EXPECT_EQ(Walk(1), (W{{&a, true}, {&b, true}, {&c, true}}));
    // A shot of no group is in no table: the tables do not hold every live shot.
    scene().LiveShots.emplace_back().nGroup = -1;
    Take();
    EXPECT_FALSE(tables.ForEachLive(scene().LiveShots.size(), [](cShotObj&) {}));
}

} // namespace
