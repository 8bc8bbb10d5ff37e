// Summons: the objects a summon command lays out by its pattern become items
// of the item list or changed map blocks; a definition number outside its
// table summons nothing.
#include "fixtures/PlayWorld.h"
#include "play/BlockGrid.h"
#include "play/ShotObj.h"
#include "records/EdBlock.h"
#include "records/EdChara.h"
#include "records/EdItem.h"
#include "records/EdShot.h"

namespace {

class SummonSpawnTest : public PlayTest {
protected:
    cNpcChara& User() {
        cNpcChara& c = AddNpc(Def(), 2, 2);
        c.nOffsetX = c.nOffsetY = 0;
        c.nWidth = c.nScrWidth = c.nHeight = c.nScrHeight = 32;
        c.dX = 100, c.dY = 200, c.nFacing = 1;
        c.RecomputeX();
        c.RecomputeY();
        return c;
    }
    static cEdShot Record(std::int8_t pattern, std::int8_t count, std::int16_t number) {
        cEdShot r;
        r.cFormation = pattern;
        r.cCount = count;
        r.cDirCode = 0;
        r.bMirrorX = 0;
        r.cSummonSrc = 1; // the stage's own table
        r.sSummonNo = number;
        return r;
    }
};

TEST_F(SummonSpawnTest, ItemsAreSummonedWhereThePatternLaysThemOut) {
    cEdItem item;
    item.Init();
    item.GraphicIndex = 3;
    Stage.PaletteItems.assign(1, item);
    cNpcChara& u = User();
    cList<cItemObj> items;
    // A row of two to the right: 32 x 32 items just right of the user, one above the other.
    // They are numbered by the item counter, never by the characters' and shots'.
    std::int32_t itemSerial = 4;
    const std::int32_t objectSerial = scene().nObjectSerial;
    SpawnItemObjects(u, Record(0, 2, 0), items, itemSerial);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items.front().nId, 4);
    EXPECT_EQ(items.back().nId, 5);
    EXPECT_EQ(itemSerial, 6);
    EXPECT_EQ(scene().nObjectSerial, objectSerial);
    EXPECT_EQ(items.front().dX, 132);
    EXPECT_EQ(items.back().dX, 132);
    EXPECT_EQ(items.back().dY - items.front().dY, 32);
    EXPECT_EQ(items.front().Def.GraphicIndex, 3);
    for (const std::int16_t bad : {1, -1, 300}) {
        SpawnItemObjects(u, Record(0, 2, bad), items, itemSerial);
        EXPECT_EQ(items.size(), 2u) << bad;
        EXPECT_EQ(itemSerial, 6) << bad;
    }
}

TEST_F(SummonSpawnTest, ASummonedCharacterJoinsTheFactionItsRecordChooses) {
    cEdChara def = Def();
    def.Faction = 3;
    def.CarriedItem = 7;
    Stage.PaletteCharas.assign(1, def);
    cNpcChara& u = User();
    u.nGroup = 2;
    // Where the faction comes from: 0 the definition's, 1 the user's, 2 the record's own.
    const struct {
        std::uint8_t source;
        std::int8_t recordFaction;
        std::int32_t group;
    } cases[] = {{0, 5, 3}, {1, 5, 2}, {2, 5, 5}, {2, 9, 7}};
    for (const auto& k : cases) {
        for (cList<cChara*>& group : scene().FactionCharas) group.clear();
        scene().CharaList.remove_if([&](const cNpcChara& c) { return &c != &u; });
        cEdShot r = Record(0, 1, 0);
        r.byOpt16 = k.source;
        r.cFaction = k.recordFaction;
        r.byOpt17 = k.source == 2; // the record also drops the carried-item word
        SpawnCharaObjects(u, r);
        ASSERT_EQ(scene().CharaList.size(), 2u) << int(k.source);
        const cNpcChara& c = scene().CharaList.back();
        EXPECT_EQ(c.nGroup, k.group) << int(k.source);
        EXPECT_EQ(c.Def.Faction, k.group) << int(k.source);
        EXPECT_EQ(c.Def.CarriedItem, k.source == 2 ? 0 : 7) << int(k.source);
        ASSERT_EQ(scene().FactionCharas.At(k.group).size(), 1u) << int(k.source);
        EXPECT_EQ(scene().FactionCharas.At(k.group).front(), &c);
    }
}

TEST_F(SummonSpawnTest, ABlockSummonChangesTheCellUnderEachObject) {
    cEdBlock block;
    block.Init();
    block.GraphicIndex = 1;
    block.Solid = 1;
    Stage.PaletteBlocks.assign(1, block);
    cNpcChara& u = User();
    // A ring of one from the user's centre (116, 216): cell (3, 6).
    const std::int32_t cell = BlockGrid.CellOf(3, 6);
    ASSERT_EQ(BlockGrid.Solidity(cell, 0), 0);
    SpawnBlockObjects(u, Record(4, 1, 0));
    EXPECT_NE(BlockGrid.Solidity(cell, 0), 0);
    const std::int32_t other = BlockGrid.CellOf(8, 6);
    SpawnBlockObjects(u, Record(4, 1, 5));
    EXPECT_EQ(BlockGrid.Solidity(other, 0), 0);
}

} // namespace
