/*
 * Exercises the routines that put characters, items and blocks into the play scene, using the
 * PlayWorld fixture's scene, block grid and definition helpers. Each test calls PlaceCharas,
 * PlaceItem, SummonCharas or ChangeBlock directly, then reads the scene's character list, faction
 * lists, the serial counter or grid cells. The serial is passed by reference and ties the tests
 * together: it must advance by one for each character or item kept and stay put when one is
 * dropped. Positions are built from 32-pixel cells, so cell coordinates are multiplied by 32 to
 * get the pixel values the checks expect.
 */
#include "fixtures/PlayWorld.h"
#include "fixtures/ReportCapture.h"

#include "engine/StageObjects.h"
#include "play/BlockGrid.h"
#include "play/Placement.h"

namespace {

class PlacementTest : public PlayTest {
protected:
    // Builds a definition from the fixture's Def() that asks for count extra objects, each stepX
    // further along x; the cast fits the signed step into the unsigned field.
    static cEdChara Group(std::uint8_t count, std::int16_t stepX) {
        cEdChara d = Def();
        d.ObjectCount = count;
        d.OffsetStepX = static_cast<std::uint16_t>(stepX);
        return d;
    }
};

// ObjectCount counts objects beyond the first. Count 0 gives one character and count 2 gives
// three, each taking the next serial from 100 and standing 40 pixels right of the one before.
TEST_F(PlacementTest, ARecordPlacesObjectCountPlusOneCharactersAtTheirOffsets) {
    struct Case {
        std::uint8_t count;
        std::size_t placed;
    } cases[] = {{0, 1}, {2, 3}};
    for (const Case& k : cases) {
        // Cleared per case so the size check counts only this case's characters.
        scene().CharaList.clear();
        std::int32_t serial = 100;
        PlaceCharas(scene().CharaList, 4, 6, serial, Group(k.count, 40), nullptr);
        ASSERT_EQ(scene().CharaList.size(), k.placed);
        EXPECT_EQ(serial, 100 + static_cast<std::int32_t>(k.placed));
        // Offsets are checked against the first character, so the test does not depend on how the
        // base x comes from the cell.
        double x0 = scene().CharaList.front().dX;
        std::int32_t i = 0;
        for (const cNpcChara& c : scene().CharaList) {
            EXPECT_EQ(c.nId, 100 + i);
            EXPECT_DOUBLE_EQ(c.dX, x0 + 40.0 * i);
            ++i;
        }
    }
}

TEST_F(PlacementTest, ACharacterPutOutsideTheStageIsDroppedWithoutASerial) {
    std::int32_t serial = 1;
    // The second object lands 640 pixels to the right, past the stage's edge.
    PlaceCharas(scene().CharaList, 15, 6, serial, Group(1, 640), nullptr);
    // At column 15 only the first object fits; only it takes a serial, so 1 becomes 2.
    EXPECT_EQ(scene().CharaList.size(), 1u);
    EXPECT_EQ(serial, 2);
}

TEST_F(PlacementTest, APlacedCharacterCarriesItsItem) {
    cItemObj item;
    item.Def.GraphicIndex = 9;
    std::int32_t serial = 1;
    // The item pointer given at placement is what the character carries, recognised here by
    // graphic index 9.
    PlaceCharas(scene().CharaList, 4, 6, serial, Def(), &item);
    ASSERT_EQ(scene().CharaList.size(), 1u);
    ASSERT_NE(scene().CharaList.front().GetCarriedItem(), nullptr);
    EXPECT_EQ(scene().CharaList.front().GetCarriedItem()->Def.GraphicIndex, 9);
}

TEST_F(PlacementTest, ItemsAreOffsetAndDroppedOutsideTheStage) {
    cList<cItemObj> items;
    std::int32_t serial = 7;
    cEdItem record;
    record.OffsetX = 5;
    record.OffsetY = -3;
    PlaceItem(items, 4, 6, serial, record);
    ASSERT_EQ(items.size(), 1u);
    // Worked: column 4 gives 128, plus half a pixel and the 5-pixel offset, 133.5; row 6 gives
    // 192, minus 3, 189.
    EXPECT_DOUBLE_EQ(items.front().dX, 4 * 32 + 0.5 + 5);
    EXPECT_DOUBLE_EQ(items.front().dY, 6 * 32 - 3);
    EXPECT_EQ(serial, 8);
    record.OffsetX = 3000; // moved past the stage's edge after its clamp
    // The moved record is dropped: the list keeps its one item and the serial stays 8.
    PlaceItem(items, 4, 6, serial, record);
    EXPECT_EQ(items.size(), 1u);
    EXPECT_EQ(serial, 8);
}

TEST_F(PlacementTest, AnItemIsSizedAndDrawnByItsDefinitionsScale) {
    for (const std::uint8_t scale : {1, 2, 3}) {
        cList<cItemObj> items;
        std::int32_t serial = 0;
        cEdItem record;
        record.Scale = scale;
        PlaceItem(items, 4, 6, serial, record);
        ASSERT_EQ(items.size(), 1u) << int(scale);
        // Size is 32 times the scale, e.g. 96 for scale 3, while the position matches scale 1, so
        // scaling grows the item without moving its anchor.
        EXPECT_EQ(items.front().nWidth, 32 * scale);
        EXPECT_EQ(items.front().nHeight, 32 * scale);
        EXPECT_EQ(items.front().byScale, scale);
        EXPECT_DOUBLE_EQ(items.front().dX, 4 * 32 + 0.5) << int(scale);
        EXPECT_DOUBLE_EQ(items.front().dY, 6 * 32) << int(scale);
    }
}

TEST_F(PlacementTest, ASummonedCharacterInABlockedPlaceVanishesWithoutASerial) {
    cSummonSettings settings;
    settings.bLifeLimit = 1;
    settings.nLifeTenths = 5;
    std::int32_t serial = 50;
    // The solid cell at (6, 6) makes the first summon place nothing, take no serial and add nobody
    // to any faction list; two cells right the summon succeeds.
    SetBlock(6, 6);
    SummonCharas(scene().CharaList, 6 * 32, 6 * 32, 0, 1, settings, Def(), serial, nullptr);
    EXPECT_TRUE(scene().CharaList.empty());
    EXPECT_EQ(serial, 50);
    for (const cList<cChara*>& group : scene().FactionCharas) EXPECT_TRUE(group.empty());

    SummonCharas(scene().CharaList, 8 * 32, 6 * 32, 0, 1, settings, Def(), serial, nullptr);
    ASSERT_EQ(scene().CharaList.size(), 1u);
    const cNpcChara& c = scene().CharaList.front();
    EXPECT_EQ(serial, 51);
    // The 1 passed before the settings becomes the character's facing.
    EXPECT_EQ(c.nFacing, 1);
    // With the life limit on, the timer is the tenths value times the stage's sub-steps times 6.
    EXPECT_EQ(c.nLifeTimer, 5 * Stage.nSubSteps * 6);
    EXPECT_EQ(scene().FactionCharas.At(c.nGroup).size(), 1u);
}

TEST_F(PlacementTest, ACharacterKeepsTheCentreItWasSetUpAboutAsItsPlace) {
    // With the view at column 1, row 2, cell (3, 2) is set up about (1+3)*32+16 = 144 and
    // (2+2)*32+16 = 144.
    scene().nViewCol = 1;
    scene().nViewRow = 2;
    // Set up about the cell's centre (placed) or 16 pixels in from the summon
    // point (summoned); the object offsets move the place only when the
    // project says so.
    const struct {
        std::uint8_t placementSwitch;
        double secondX;
    } cases[] = {{0, 40}, {1, 0}};
    for (const auto& k : cases) {
        SystemData.bPlacement = k.placementSwitch;
        scene().CharaList.clear();
        std::int32_t serial = 1;
        PlaceCharas(scene().CharaList, 3, 2, serial, Group(1, 40), nullptr);
        ASSERT_EQ(scene().CharaList.size(), 2u);
        EXPECT_DOUBLE_EQ(scene().CharaList.front().dPlaceX, (1 + 3) * 32 + 16);
        EXPECT_DOUBLE_EQ(scene().CharaList.front().dPlaceY, (2 + 2) * 32 + 16);
        EXPECT_DOUBLE_EQ(scene().CharaList.back().dPlaceX, (1 + 3) * 32 + 16 + k.secondX);

        scene().CharaList.clear();
        // Summoned at (256, 192), the place is (272, 208) whatever the view offset.
        SummonCharas(scene().CharaList, 8 * 32, 6 * 32, 0, 0, cSummonSettings(), Group(1, 40), serial,
                     nullptr);
        ASSERT_EQ(scene().CharaList.size(), 2u);
        EXPECT_DOUBLE_EQ(scene().CharaList.front().dPlaceX, 8 * 32 + 16);
        EXPECT_DOUBLE_EQ(scene().CharaList.front().dPlaceY, 6 * 32 + 16);
        EXPECT_DOUBLE_EQ(scene().CharaList.back().dPlaceX, 8 * 32 + 16 + k.secondX);
    }
}

// Mode 2 toggles. Pixels 196 and 212 both fall in cell 6, so the second toggle is ignored while
// the cell is in ToggledCells; once that list is cleared the third toggle takes the block out,
// back to graphic 0.
TEST_F(PlacementTest, ToggleTwiceBeforeTheListIsEmptiedChangesTheCellOnce) {
    cEdBlock block;
    block.GraphicIndex = 3;
    block.Solid = 1;
    cSummonSettings toggle;
    toggle.nBlockMode = 2;
    const std::int32_t cell = BlockGrid.CellOf(6, 6);
    ChangeBlock(6 * 32 + 4, 6 * 32 + 4, block, toggle);
    EXPECT_EQ(BlockGrid.At(cell)->GraphicIndex, 3);
    ChangeBlock(6 * 32 + 20, 6 * 32 + 20, block, toggle);
    EXPECT_EQ(BlockGrid.At(cell)->GraphicIndex, 3);
    BlockGrid.ToggledCells.clear();
    ChangeBlock(6 * 32 + 20, 6 * 32 + 20, block, toggle);
    EXPECT_EQ(BlockGrid.At(cell)->GraphicIndex, 0);
}

TEST_F(PlacementTest, BlockChangesOutsideTheGridOrOnProtectedCellsDoNothing) {
    cEdBlock block;
    block.GraphicIndex = 3;
    cSummonSettings put;
    // The snapshot shows that none of the three out-of-grid puts touched any cell.
    const std::vector<cBlock> before(BlockGrid.Cells.begin(), BlockGrid.Cells.end());
    ChangeBlock(-40, 10, block, put);
    ChangeBlock(32 * 32 + 1, 10, block, put); // past the row pitch: never the next row
    // A y 40 rows down lies below the grid.
    ChangeBlock(10, 32 * 40, block, put);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(BlockGrid.Cells[i].GraphicIndex, before[i].GraphicIndex);

    // An Indestructible cell ignores removal (mode 1) and keeps the graphic 1 SetBlock gave it.
    SetBlock(6, 6).Indestructible = 1;
    cSummonSettings remove;
    remove.nBlockMode = 1;
    ChangeBlock(6 * 32, 6 * 32, block, remove);
    EXPECT_EQ(BlockGrid.At(BlockGrid.CellOf(6, 6))->GraphicIndex, 1);
}

TEST_F(PlacementTest, ABlockPutOnAProtectedHeroIsUndoneButGivesItsGrace) {
    cHeroChara& h = AddHero(Def(), 6, 6);
    cEdBlock block;
    block.GraphicIndex = 3;
    block.Solid = 1;
    cSummonSettings put;
    // bKeepOldOnHero undoes a put on the hero's cell, yet the hero still gets a squeeze grace of
    // 2.
    put.bKeepOldOnHero = 1;
    ChangeBlock(6 * 32 + 8, 6 * 32 + 8, block, put);
    EXPECT_EQ(BlockGrid.At(BlockGrid.CellOf(6, 6))->GraphicIndex, 0);
    EXPECT_EQ(h.nSqueezeGrace, 2);

    // The grace is zeroed so the second put shows it is set anew when the block stays.
    h.nSqueezeGrace = 0;
    put.bKeepOldOnHero = 0;
    ChangeBlock(6 * 32 + 8, 6 * 32 + 8, block, put);
    EXPECT_EQ(BlockGrid.At(BlockGrid.CellOf(6, 6))->GraphicIndex, 3);
    EXPECT_EQ(h.nSqueezeGrace, 2);
}

} // namespace

namespace {

TEST_F(PlacementTest, ASummonedCharacterOfAGroupWithoutAListIsLeftOutOfTheGroupsAndReported) {
    cReportCapture report;
    // With a single faction list, faction 3 has none: the character is still placed and takes
    // serial 1, list 0 stays empty, and one report naming group 3 is captured.
    scene().FactionCharas.resize(1);
    cEdChara d = Def();
    d.Faction = 3;
    std::int32_t serial = 1;
    SummonCharas(scene().CharaList, 8 * 32, 6 * 32, 3, 0, cSummonSettings(), d, serial, nullptr);
    ASSERT_EQ(scene().CharaList.size(), 1u);
    EXPECT_TRUE(scene().FactionCharas[0].empty());
    EXPECT_EQ(serial, 2);
    EXPECT_EQ(report.Count("group 3 has no list"), 1u) << report.Text();
}

} // namespace
