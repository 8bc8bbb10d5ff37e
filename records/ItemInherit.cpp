// The inherit groups of an item definition.
#include "records/EdItem.h"

namespace {

using ItemGroupCopy = void (*)(cEdItem&, const cEdItem&);

// Entry i copies group i, in the stored order of InheritFlags. Name is group 0 and the conditions
// group 1. The X and Y offsets are separate groups 2 and 3, the graphic is group 4, and the
// command list comes last. Reordering entries would make stored flags copy other fields.
const ItemGroupCopy kItemGroups[kItemInheritGroups] = {
    [](cEdItem& t, const cEdItem& f) { t.Name = f.Name; },
    [](cEdItem& t, const cEdItem& f) {
        // The conditions come with their combine rule and once setting, so an inherited list is
        // judged by the template's rule.
        t.Conds = f.Conds;
        t.CondCombine = f.CondCombine;
        t.CondOnce = f.CondOnce;
    },
    [](cEdItem& t, const cEdItem& f) { t.OffsetX = f.OffsetX; },
    [](cEdItem& t, const cEdItem& f) { t.OffsetY = f.OffsetY; },
    [](cEdItem& t, const cEdItem& f) {
        // Kind, index and cell base move together, so an inherited graphic is never paired with
        // this item's own cell base.
        t.GraphicKind = f.GraphicKind;
        t.GraphicIndex = f.GraphicIndex;
        t.CellBase = f.CellBase;
    },
    [](cEdItem& t, const cEdItem& f) { t.MessagePlace = f.MessagePlace; },
    [](cEdItem& t, const cEdItem& f) { t.MessageOption = f.MessageOption; },
    [](cEdItem& t, const cEdItem& f) {
        // Mode and time share one flag; neither can be inherited alone.
        t.MessageTimeMode = f.MessageTimeMode;
        t.MessageTime = f.MessageTime;
    },
    [](cEdItem& t, const cEdItem& f) { t.Scale = f.Scale; },
    [](cEdItem& t, const cEdItem& f) { t.TakeRule = f.TakeRule; },
    [](cEdItem& t, const cEdItem& f) { t.ShowMessage = f.ShowMessage; },
    [](cEdItem& t, const cEdItem& f) { t.Sound = f.Sound; },
    [](cEdItem& t, const cEdItem& f) { t.Commands = f.Commands; },
};

} // namespace

void CopyItemGroup(std::size_t group, cEdItem& to, const cEdItem& from) {
    // A group index past the table copies nothing, so a flag stored beyond the item's groups has
    // no effect.
    if (group < kItemInheritGroups) kItemGroups[group](to, from);
}
