/*
 * Sets a block definition's defaults, the order of its stored fields, and its load and save path.
 * Load reads the parts every definition kind shares through LoadDefinitionParts and stops there if
 * the read was damaged. Otherwise it brings the shot graphic index up to date for the file's
 * version, copies the flagged groups from the palette template, and clamps the palette reference.
 * Save clamps before it writes, so a reference that has gone out of range is written as none. The
 * item reference is clamped separately, by ClampItemRef, once the item tables exist.
 */
#include "records/EdBlock.h"

#include "records/GraphicRef.h"
#include "records/PlacedDefinition.h"
#include "records/RecordContext.h"
#include "records/RecordVector.h"

#include <algorithm>

cEdBlock::cEdBlock() {
    Init();
}

void cEdBlock::Init() {
    Reset();
    // A new definition starts with every group uninherited; Load replaces this list with the
    // stored flags.
    InheritFlags.assign(kBlockInheritGroups, 0);
    Solid = 1;
    PassSide = 255;
    GraphicIndex = 0;
}

// The version is ignored: block fields have one stored order, and the calls here must follow it
// exactly.
void cEdBlock::RegisterFields(std::uint32_t) {
    ClearFields();
    AddByte(&PaletteSource);
    AddShort(&PaletteIndex);
    AddString(&Name);
    AddByte(&CondCombine);
    AddByte(&CondOnce);
    AddShort(&GraphicIndex);
    AddByte(&GraphicKind);
    AddShort(&GraphicSetting);
    AddByte(&Layer);
    AddByte(&Hidden);
    AddByte(&MarkShow);
    AddShort(&MarkNumber);
    AddByte(&Solid);
    AddByte(&PassSide);
    AddByte(&FloorKind);
    AddInt(&FloorValue);
    AddByte(&ItemSource);
    AddShort(&ItemIndex);
    AddByte(&Indestructible);
}

void cEdBlock::Load(cRecordFile& file) {
    LoadDefinitionParts(file, *this);
    // A damaged read returns before the upgrade, the inheritance and the clamps, and keeps
    // whatever fields were read.
    if (file.Damaged()) return;
    UpgradeShotGraphicIndex(file.LoadVersion(), GraphicKind, GraphicIndex);
    Inherit();
    // The clamp runs after inheritance, so an inherited GraphicIndex of 0 also clears Solid and
    // Indestructible.
    ClampPaletteRef();
}

void cEdBlock::Save(cRecordFile& file) {
    ClampPaletteRef();
    SaveDefinitionParts(file, *this);
}

void cEdBlock::Inherit() {
    InheritFromTemplate(*this, kBlockInheritGroups, CopyBlockGroup);
}

void cEdBlock::ClampPaletteRef() {
    ClampPaletteReference(*this);
    // An empty cell is never solid and never protected.
    if (GraphicIndex == 0) {
        Solid = 0;
        Indestructible = 0;
    }
}

void cEdBlock::ClampItemRef() {
    // Unlike the palette clamp, an item index outside its table drops both the source and the
    // index.
    if (auto palette = PaletteFromSource(ItemSource);
        palette && OutsideTable(ItemIndex, RecordContext().PaletteItemCount(*palette))) {
        ItemSource = 0;
        ItemIndex = 0;
    }
}

void LoadBlocks(cRecordFile& file, cVector<cEdBlock>& out) {
    LoadRecords(file, out, kMinBlockBytes);
}

void SaveBlocks(cRecordFile& file, cVector<cEdBlock>& blocks) {
    SaveRecordVector(file, blocks);
}
