// The inherit groups of a character definition: which fields each of the 37
// flags takes from the template.
#include "records/EdChara.h"

namespace {

using CharaGroupCopy = void (*)(cEdChara&, const cEdChara&);

// Entry i copies group i, in the stored order of InheritFlags. The groups that later file versions
// added sit at 21 (ScrollSync), 25 (HitRange) and 29 (def). cEdChara::Load inserts their flags for
// older files so that the flags stored after them keep lining up with this table. Reordering
// entries would make stored flags copy other fields.
const CharaGroupCopy kCharaGroups[kCharaInheritGroups] = {
    [](cEdChara& t, const cEdChara& f) { t.Name = f.Name; },
    [](cEdChara& t, const cEdChara& f) {
        // Control and InputRecord share one flag; neither can be inherited alone.
        t.Control = f.Control;
        t.InputRecord = f.InputRecord;
    },
    [](cEdChara& t, const cEdChara& f) { t.Placed = f.Placed; },
    [](cEdChara& t, const cEdChara& f) { t.Faction = f.Faction; },
    [](cEdChara& t, const cEdChara& f) {
        t.Conds = f.Conds;
        t.CondCombine = f.CondCombine;
        t.CondOnce = f.CondOnce;
    },
    [](cEdChara& t, const cEdChara& f) { t.Facing = f.Facing; },
    [](cEdChara& t, const cEdChara& f) { t.ObjectCount = f.ObjectCount; },
    [](cEdChara& t, const cEdChara& f) {
        // The base, step and mirror switch make up the whole X offset formula used by GetOffsetX,
        // so they are inherited together.
        t.OffsetBaseX = f.OffsetBaseX;
        t.OffsetStepX = f.OffsetStepX;
        t.OffsetMirrorX = f.OffsetMirrorX;
    },
    [](cEdChara& t, const cEdChara& f) {
        t.OffsetBaseY = f.OffsetBaseY;
        t.OffsetStepY = f.OffsetStepY;
        t.OffsetMirrorY = f.OffsetMirrorY;
    },
    [](cEdChara& t, const cEdChara& f) {
        t.GraphicKind = f.GraphicKind;
        t.GraphicIndex = f.GraphicIndex;
        t.CellBase = f.CellBase;
    },
    [](cEdChara& t, const cEdChara& f) { t.AnimeSet = f.AnimeSet; },
    [](cEdChara& t, const cEdChara& f) { t.z = f.z; },
    [](cEdChara& t, const cEdChara& f) { t.Transparent = f.Transparent; },
    [](cEdChara& t, const cEdChara& f) {
        // For files older than 196, Load zeroes the effect parameters before it inherits. A set
        // flag here therefore replaces that zero with the template's value.
        t.CharaEffectA = f.CharaEffectA;
        t.CharaEffectAParam = f.CharaEffectAParam;
        t.CharaEffectAOption = f.CharaEffectAOption;
    },
    [](cEdChara& t, const cEdChara& f) {
        t.CharaEffectB = f.CharaEffectB;
        t.CharaEffectBParam = f.CharaEffectBParam;
    },
    [](cEdChara& t, const cEdChara& f) {
        t.MarkShow = f.MarkShow;
        t.MarkNumber = f.MarkNumber;
    },
    [](cEdChara& t, const cEdChara& f) { t.FixedFacing = f.FixedFacing; },
    [](cEdChara& t, const cEdChara& f) { t.Flying = f.Flying; },
    [](cEdChara& t, const cEdChara& f) {
        // Invincible and TintSelect share one flag, although TintSelect is stored only from
        // version 285 on.
        t.Invincible = f.Invincible;
        t.TintSelect = f.TintSelect;
    },
    [](cEdChara& t, const cEdChara& f) { t.BlockChara = f.BlockChara; },
    [](cEdChara& t, const cEdChara& f) { t.CharaScale = f.CharaScale; },
    [](cEdChara& t, const cEdChara& f) { t.ScrollSync = f.ScrollSync; },
    [](cEdChara& t, const cEdChara& f) {
        t.SightShape = f.SightShape;
        t.sight = f.sight;
    },
    [](cEdChara& t, const cEdChara& f) { t.mhp = f.mhp; },
    [](cEdChara& t, const cEdChara& f) { t.msp = f.msp; },
    [](cEdChara& t, const cEdChara& f) { t.HitRange = f.HitRange; },
    [](cEdChara& t, const cEdChara& f) { t.power = f.power; },
    [](cEdChara& t, const cEdChara& f) { t.imp = f.imp; },
    [](cEdChara& t, const cEdChara& f) { t.Effect = f.Effect; },
    [](cEdChara& t, const cEdChara& f) { t.def = f.def; },
    [](cEdChara& t, const cEdChara& f) { t.impd = f.impd; },
    [](cEdChara& t, const cEdChara& f) { t.stop = f.stop; },
    [](cEdChara& t, const cEdChara& f) {
        t.ActiveArea = f.ActiveArea;
        t.ActivationKind = f.ActivationKind;
    },
    [](cEdChara& t, const cEdChara& f) {
        t.InActivationGroup = f.InActivationGroup;
        t.ActivationGroup = f.ActivationGroup;
    },
    [](cEdChara& t, const cEdChara& f) { t.getsc = f.getsc; },
    [](cEdChara& t, const cEdChara& f) { t.cid = f.cid; },
    [](cEdChara& t, const cEdChara& f) {
        // An empty template flow list still leaves this character with one default-built flow
        // after the copy.
        t.Flows = f.Flows;
        if (t.Flows.empty()) t.Flows.emplace_back();
    },
};

} // namespace

void CopyCharaGroup(std::size_t group, cEdChara& to, const cEdChara& from) {
    // A group index past the table copies nothing.
    if (group < kCharaInheritGroups) kCharaGroups[group](to, from);
}
