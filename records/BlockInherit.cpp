// The inherit groups of a block.
#include "records/EdBlock.h"

namespace {

using BlockGroupCopy = void (*)(cEdBlock&, const cEdBlock&);

// Entry i copies group i from the template, matching the stored order of InheritFlags. Name is
// group 0, the conditions group 1, the three graphic values group 2, and Indestructible the last
// of the eleven. Moving an entry would make stored flags copy different fields.
const BlockGroupCopy kBlockGroups[kBlockInheritGroups] = {
    [](cEdBlock& t, const cEdBlock& f) { t.Name = f.Name; },
    [](cEdBlock& t, const cEdBlock& f) {
        // The conditions travel with their combine rule and once setting, so an inherited list is
        // judged by the template's rule and not by the cell's own.
        t.Conds = f.Conds;
        t.CondCombine = f.CondCombine;
        t.CondOnce = f.CondOnce;
    },
    [](cEdBlock& t, const cEdBlock& f) {
        t.GraphicKind = f.GraphicKind;
        t.GraphicIndex = f.GraphicIndex;
        t.GraphicSetting = f.GraphicSetting;
    },
    [](cEdBlock& t, const cEdBlock& f) { t.Layer = f.Layer; },
    [](cEdBlock& t, const cEdBlock& f) { t.Hidden = f.Hidden; },
    [](cEdBlock& t, const cEdBlock& f) {
        t.MarkShow = f.MarkShow;
        t.MarkNumber = f.MarkNumber;
    },
    [](cEdBlock& t, const cEdBlock& f) { t.Solid = f.Solid; },
    [](cEdBlock& t, const cEdBlock& f) { t.PassSide = f.PassSide; },
    [](cEdBlock& t, const cEdBlock& f) {
        t.FloorKind = f.FloorKind;
        t.FloorValue = f.FloorValue;
    },
    [](cEdBlock& t, const cEdBlock& f) {
        t.ItemSource = f.ItemSource;
        t.ItemIndex = f.ItemIndex;
    },
    [](cEdBlock& t, const cEdBlock& f) { t.Indestructible = f.Indestructible; },
};

} // namespace

void CopyBlockGroup(std::size_t group, cEdBlock& to, const cEdBlock& from) {
    // A group index past the table copies nothing, so a flag stored beyond this kind's groups has
    // no effect.
    if (group < kBlockInheritGroups) kBlockGroups[group](to, from);
}
