/*
 * Turns definitions into live stage objects and changes single map blocks while a stage runs.
 * Placed characters and items sit at a block position measured from the view's column and row;
 * summoned ones sit at a pixel top-left. Every new object is first set up, offset and tested
 * against the stage; only one that stays inside is clamped, pushed onto its list and given the
 * next serial. A block change goes through PutCovering, which asks MarkCoveredAtCell for the
 * heroes and characters under the cell and may put the old block back. Toggling records each
 * changed cell in BlockGrid.ToggledCells so that a cell changes at most once while it is listed.
 */
#include "play/Placement.h"

#include "engine/EngineScene.h"
#include "engine/HeroChara.h"
#include "engine/NpcChara.h"
#include "foundation/ErrorLog.h"
#include "play/BlockContacts.h"
#include "play/BlockGrid.h"
#include "play/PlaySettings.h"
#include "project/CommonPalette.h"
#include "records/EdShot.h"

#include <algorithm>
#include <cmath>

namespace {

// Moves by a delta and then recomputes from the new dX and dY, as every placement here does after
// writing them.
void MoveBy(cStageObj& o, double dx, double dy) {
    o.dX += dx;
    o.dY += dy;
    o.RecomputeX();
    o.RecomputeY();
}

// dX and dY hold the point plus the object's own offsets, so (x, y) is the point those offsets
// measure from.
void PlaceAtTopLeft(cStageObj& o, double x, double y) {
    o.dX = x + o.nOffsetX;
    o.dY = y + o.nOffsetY;
    o.RecomputeX();
    o.RecomputeY();
}

// Moves a character by its object offsets. The place it keeps is the centre
// it was set up about (moves toward a point near that place aim at the
// centre); it moves too when the project says so.
void ApplyObjectOffsets(cNpcChara& c, const cEdChara& def, std::int32_t i, double centreX, double centreY) {
    // The place is set before the move, so with OffsetsMovePlace off it stays at the centre while
    // the character is shifted by its offsets.
    const double dx = def.GetOffsetX(i, def.Facing), dy = def.GetOffsetY(i, def.Facing);
    c.dPlaceX = centreX;
    c.dPlaceY = centreY;
    MoveBy(c, dx, dy);
    if (play_settings::OffsetsMovePlace()) {
        c.dPlaceX += dx;
        c.dPlaceY += dy;
    }
}

// Tenths times sub-steps times 6, e.g. 25 tenths at 10 sub-steps gives 1500. The product is
// computed in 64 bits and clamped, so a negative setting gives 0 and a huge one stays below the
// int32 limit.
std::int32_t LifeSubSteps(const cSummonSettings& s) {
    const std::int64_t v = static_cast<std::int64_t>(s.nLifeTenths) * std::max(Stage.nSubSteps, 1) * 6;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, 2147483646));
}

// A cell spans 32 pixels less a tenth on each axis, e.g. column 2 is 64 to 95.9. An object whose
// left edge is at 95.95 does not cover it.
bool CoversCell(const cStageObj& o, std::int32_t column, std::int32_t row) {
    const double left = column * 32.0, top = row * 32.0;
    const double right = (column + 1) * 32.0 - 0.1, bottom = (row + 1) * 32.0 - 0.1;
    return o.dX < right && o.dRight >= left && o.dY < bottom && o.dBottom >= top;
}

// Only the cEdBlock part of the cell is overwritten; the cached condition result is cleared so
// that the old block's result does not carry over.
void PutBlock(cBlock& cell, const cEdBlock& block) {
    static_cast<cEdBlock&>(cell) = block;
    cell.nCondCache = 0;
}

// The common palette's first block stands for the empty block; without a palette, a non-solid
// block with graphic 0 is used.
cEdBlock EmptyBlock() {
    if (!CommonPalette.Blocks.empty()) return CommonPalette.Blocks.front();
    cEdBlock empty;
    empty.GraphicIndex = 0;
    empty.Solid = 0;
    return empty;
}

// Without keep options the new block stays and covered objects still get their grace.
void PutCovering(cBlock& cell, std::int32_t index, std::int32_t column, std::int32_t row,
                 const cEdBlock& block, const cSummonSettings& s) {
    if (!s.bKeepOldOnHero && !s.bKeepOldOnChara) {
        PutBlock(cell, block);
        MarkCoveredAtCell(index, column, row, s);
        return;
    }
    // With a keep option the whole cell is copied first, so a protected covered object restores
    // it; the grace already given remains.
    const cBlock old = cell;
    PutBlock(cell, block);
    if (MarkCoveredAtCell(index, column, row, s) == 1) cell = old;
}

} // namespace

cSummonSettings SummonSettingsOf(const cEdShot& shot) {
    cSummonSettings s;
    s.bLifeLimit = shot.byOpt14;
    s.nLifeTenths = shot.sRange;
    s.nBlockMode = shot.byOpt25;
    s.bKeepOldOnHero = shot.byOpt26;
    s.bKeepOldOnChara = shot.byOpt27;
    s.bNotifyParent = shot.byOpt28;
    s.nParentFlow = shot.byOpt29;
    s.bDropCarriedItem = shot.byOpt17;
    return s;
}

void PlaceCharas(cList<cNpcChara>& list, std::int32_t column, std::int32_t row, std::int32_t& serial,
                 const cEdChara& def, const cItemObj* carried) {
    // The definition is copied once, so every object of the record is set up from the same values.
    const cEdChara work = def;
    const cSceneState& scene = Scene();
    // Cell centre in map pixels, e.g. view column 10, column 3 gives (10 + 3) * 32 + 16 = 432.
    const double centreX = (static_cast<double>(scene.nViewCol) + column) * 32 + 16;
    const double centreY = (static_cast<double>(scene.nViewRow) + row) * 32 + 16;
    // Runs up to and including ObjectCount, so a record makes ObjectCount + 1 characters.
    for (std::int32_t i = 0; i <= work.ObjectCount; ++i) {
        cNpcChara c;
        c.Setup(work, serial, carried, static_cast<std::int16_t>(i));
        c.SetBlockPosition(column, row);
        ApplyObjectOffsets(c, work, i, centreX, centreY);
        if (!c.IsInStage(1)) continue;
        c.ClampX(2);
        c.ClampY(2);
        list.push_back(c);
        // The screen rectangle is updated on the stored copy, after the push.
        list.back().UpdateScreenRect();
        ++serial;
    }
}

void SetupItemObj(cItemObj& item, const cEdItem& def, std::int32_t serial) {
    item.Def = def;
    item.cStageObj::Setup(serial, 1, 0, 0, def.GraphicIndex, nullptr, 0, 0, 0, 32, 32, 32, 32, 0, 0, 0, 0);
    // The definition's scale byte sizes the item and scales its drawing.
    item.SetUnitScale(std::max<std::int32_t>(def.Scale, 1), 1);
    item.byScale = def.Scale;
    item.bActive = 1;
}

void PlaceItem(cList<cItemObj>& list, std::int32_t column, std::int32_t row, std::int32_t& serial,
               const cEdItem& record) {
    cItemObj item;
    SetupItemObj(item, record, serial);
    const cSceneState& s = Scene();
    item.dX = (static_cast<double>(s.nViewCol) + column) * 32 + item.nOffsetX + 0.5;
    item.dY = (static_cast<double>(s.nViewRow) + row) * 32 + item.nOffsetY;
    item.RecomputeX();
    item.RecomputeY();
    // Clamped once before the record's offset is applied and once again after the stage test.
    item.ClampX(2);
    item.ClampY(2);
    MoveBy(item, record.OffsetX, record.OffsetY);
    if (!item.IsInStage(1)) return;
    item.ClampX(2);
    item.ClampY(2);
    list.push_back(item);
    list.back().UpdateScreenRect();
    ++serial;
}

void SummonCharas(cList<cNpcChara>& list, double x, double y, std::uint8_t faction, std::int32_t direction,
                  const cSummonSettings& settings, const cEdChara& def, std::int32_t& serial,
                  cChara* summoner) {
    cEdChara work = def;
    // The facing is cut to a byte.
    work.Facing = static_cast<std::uint8_t>(direction);
    work.Faction = faction;
    if (settings.bDropCarriedItem) work.CarriedItem = 0;
    cSceneState& scene = Scene();
    for (std::int32_t i = 0; i <= work.ObjectCount; ++i) {
        cNpcChara c;
        c.Setup(work, serial, nullptr, static_cast<std::int16_t>(i));
        PlaceAtTopLeft(c, x, y);
        ApplyObjectOffsets(c, work, i, x + 16, y + 16);
        if (!c.IsInStage(1)) continue;
        c.ClampX(2);
        c.ClampY(2);
        // Tested before it joins the list: the test never counts the
        // character itself, and no one walking the list sees it come and go.
        c.UpdateScreenRect();
        // The test runs while the character is off the list, so it cannot meet itself; a blocked
        // one uses no serial.
        if (IsPlaceBlocked(c)) continue;
        list.push_back(c);
        cNpcChara& placed = list.back();
        placed.InitTargets(summoner);
        if (settings.bLifeLimit) placed.nLifeTimer = LifeSubSteps(settings);
        placed.bReportToParent = settings.bNotifyParent;
        placed.nParentFlowId = settings.nParentFlow;
        if (scene.FactionCharas.InRange(placed.nGroup))
            scene.FactionCharas[placed.nGroup].push_back(&placed);
        else
            ReportPrintf("summoned character %d: group %d has no list", placed.nId, placed.nGroup);
        ++serial;
    }
}

void SummonItem(cList<cItemObj>& list, double x, double y, const cSummonSettings& settings,
                const cEdItem& def, std::int32_t& serial) {
    cItemObj item;
    SetupItemObj(item, def, serial);
    PlaceAtTopLeft(item, x, y);
    MoveBy(item, def.OffsetX, def.OffsetY);
    if (!item.IsInStage(1)) return;
    item.ClampX(2);
    item.ClampY(2);
    if (settings.bLifeLimit) item.nLifeTimer = LifeSubSteps(settings);
    list.push_back(item);
    ++serial;
}

void ChangeBlock(double x, double y, const cEdBlock& block, const cSummonSettings& settings) {
    const std::int32_t index = BlockGrid.CellAt(x, y);
    cBlock* cell = BlockGrid.At(index);
    if (!cell) return;
    // Column and row are the truncated pixel divided by 32, e.g. x 70.9 gives column 2.
    const std::int32_t column = static_cast<std::int32_t>(std::trunc(x)) >> 5;
    const std::int32_t row = static_cast<std::int32_t>(std::trunc(y)) >> 5;
    // An indestructible block is always kept unless the project protects only live ones; then only
    // one with a graphic whose conditions hold is kept.
    if (cell->Indestructible) {
        if (!play_settings::ProtectOnlyLiveBlocks()) return;
        if (cell->GraphicIndex != 0 && BlockGrid.CondsHold(*cell)) return;
    }
    switch (settings.nBlockMode) {
    case 0:
        PutCovering(*cell, index, column, row, block, settings);
        break;
    case 1:
        PutBlock(*cell, EmptyBlock());
        break;
    case 2: {
        // A cell already in ToggledCells is left alone, so several hits on one cell cannot toggle
        // it back and forth.
        for (std::int32_t done : BlockGrid.ToggledCells)
            if (done == index) return;
        // A live block is removed; an empty or inactive one is replaced by the new block.
        if (cell->GraphicIndex == 0 || !BlockGrid.CondsHold(*cell))
            PutCovering(*cell, index, column, row, block, settings);
        else
            PutBlock(*cell, EmptyBlock());
        BlockGrid.ToggledCells.push_back(index);
        break;
    }
    default:
        break;
    }
}

int MarkCoveredAtCell(std::int32_t cell, std::int32_t column, std::int32_t row,
                      const cSummonSettings& settings) {
    // Heroes are checked before characters, and the first protected object that is covered returns
    // at once, so later ones get no grace.
    cBlock* block = BlockGrid.At(cell);
    if (!block) return 0;
    cSceneState& scene = Scene();
    for (cHeroChara* hero : scene.HeroList) {
        if (!hero || hero->bDying) continue;
        if (BlockGrid.Solidity(*block, hero->nGroup) == 0 || !CoversCell(*hero, column, row)) continue;
        hero->nSqueezeGrace = 2;
        if (settings.bKeepOldOnHero) return 1;
    }
    for (cNpcChara& c : scene.CharaList) {
        if (c.bDying || !c.bPresent) continue;
        if (BlockGrid.Solidity(*block, c.nGroup) == 0 || !CoversCell(c, column, row)) continue;
        c.nSqueezeGrace = 2;
        if (settings.bKeepOldOnChara) return 1;
    }
    return 0;
}
