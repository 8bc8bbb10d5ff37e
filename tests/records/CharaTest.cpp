/*
 * Tests how cEdChara inherits from a palette template, clamps its references, drops flows,
 * upgrades old saved layouts and round-trips through bytes. The fixture puts two palette tables in
 * the record context. The common table's entry 1 is a template whose values all differ from a
 * fresh definition's, and the stage table holds three default entries. A test points a definition
 * at one of them through PaletteSource and PaletteIndex. AllFields reads every value as an int64,
 * containers as their sizes, so a test can find exactly which fields changed; kGroups gives the
 * field set each inherit flag index is expected to copy.
 */
#include "RecordFixtures.h"
#include "records/EdChara.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Lets fields of different integer types be compared in one loop, each read as int64 under its own
// name.
struct Field {
    const char* name;
    std::function<std::int64_t(const cEdChara&)> get;
};

// Stringizes the member for the name and reads it in the getter; it is undefined right after
// AllFields, so it does not leak into later code.
#define F(x)                                                                                                 \
    Field {                                                                                                  \
#x, [](const cEdChara& c) -> std::int64_t { return c.x; }                                            \
    }

// Every value a definition carries, for "exactly these changed" checks.
const std::vector<Field>& AllFields() {
    // A function-local static, built on first use and shared by every test. PaletteSource and
    // PaletteIndex are listed too, so Inherit touching the reference itself would show up as a
    // change.
    static const std::vector<Field> fields = {
        F(PaletteSource),
        F(PaletteIndex),
        F(CondCombine),
        F(CondOnce),
        F(Facing),
        F(ObjectCount),
        F(OffsetBaseX),
        F(OffsetStepX),
        F(OffsetBaseY),
        F(OffsetStepY),
        F(OffsetMirrorX),
        F(OffsetMirrorY),
        F(GraphicIndex),
        F(GraphicKind),
        F(CellBase),
        F(AnimeSet),
        F(z),
        F(Transparent),
        F(CharaEffectA),
        F(CharaEffectAParam),
        F(CharaEffectAOption),
        F(CharaEffectB),
        F(CharaEffectBParam),
        F(MarkShow),
        F(MarkNumber),
        F(Control),
        F(InputRecord),
        F(Placed),
        F(Faction),
        F(Flying),
        F(FixedFacing),
        F(Invincible),
        F(TintSelect),
        F(BlockChara),
        F(CharaScale),
        F(ScrollSync),
        F(SightShape),
        F(sight),
        F(mhp),
        F(msp),
        F(stop),
        F(HitRange),
        F(power),
        F(imp),
        F(Effect),
        F(def),
        F(impd),
        F(getsc),
        F(cid),
        F(InActivationGroup),
        F(ActivationGroup),
        F(ActiveArea),
        F(ActivationKind),
        F(Column),
        F(Row),
        F(CarriedItem),
        Field{"Name",
              [](const cEdChara& c) -> std::int64_t { return static_cast<std::int64_t>(c.Name.size()); }},
        Field{"Conds",
              [](const cEdChara& c) -> std::int64_t { return static_cast<std::int64_t>(c.Conds.size()); }},
        Field{"Flows",
              [](const cEdChara& c) -> std::int64_t { return static_cast<std::int64_t>(c.Flows.size()); }},
    };
    return fields;
}
#undef F

// A template in which every value differs from a new definition's.
cEdChara Template() {
    cEdChara t;
    // Counter handing out distinct values: the 54 fields set below get 2 through 55 in order,
    // small enough to survive the cast into any 8-bit member, signed or not.
    std::int64_t n = 2;
    // Set each field through its own type by writing raw distinct bytes.
    auto set = [&n](auto& member) { member = static_cast<std::remove_reference_t<decltype(member)>>(n++); };
    set(t.CondCombine), set(t.CondOnce), set(t.Facing), set(t.ObjectCount), set(t.OffsetBaseX);
    set(t.OffsetStepX), set(t.OffsetBaseY), set(t.OffsetStepY), set(t.OffsetMirrorX), set(t.OffsetMirrorY);
    set(t.GraphicIndex), set(t.GraphicKind), set(t.CellBase), set(t.AnimeSet), set(t.z);
    set(t.Transparent), set(t.CharaEffectA), set(t.CharaEffectAParam), set(t.CharaEffectAOption),
        set(t.CharaEffectB);
    set(t.CharaEffectBParam), set(t.MarkShow), set(t.MarkNumber), set(t.Control), set(t.InputRecord);
    set(t.Placed), set(t.Faction), set(t.Flying), set(t.FixedFacing), set(t.Invincible), set(t.TintSelect);
    set(t.BlockChara), set(t.CharaScale), set(t.ScrollSync), set(t.SightShape), set(t.sight), set(t.mhp);
    set(t.msp), set(t.stop), set(t.HitRange), set(t.power), set(t.imp), set(t.Effect), set(t.def);
    set(t.impd), set(t.getsc), set(t.cid), set(t.InActivationGroup), set(t.ActivationGroup),
        set(t.ActiveArea), set(t.ActivationKind);
    set(t.Column), set(t.Row), set(t.CarriedItem);
    // AllFields compares containers only by size, so an 8-character name, 2 conditions and 3 flows
    // are how a copy from the template is detected.
    t.Name = "template";
    t.Conds.resize(2);
    t.Flows.resize(3);
    return t;
}

// What each inherit flag copies.
const std::vector<std::set<std::string>> kGroups = {
    {"Name"},
    {"Control", "InputRecord"},
    {"Placed"},
    {"Faction"},
    {"Conds", "CondCombine", "CondOnce"},
    {"Facing"},
    {"ObjectCount"},
    {"OffsetBaseX", "OffsetStepX", "OffsetMirrorX"},
    {"OffsetBaseY", "OffsetStepY", "OffsetMirrorY"},
    {"GraphicKind", "GraphicIndex", "CellBase"},
    {"AnimeSet"},
    {"z"},
    {"Transparent"},
    {"CharaEffectA", "CharaEffectAParam", "CharaEffectAOption"},
    {"CharaEffectB", "CharaEffectBParam"},
    {"MarkShow", "MarkNumber"},
    {"FixedFacing"},
    {"Flying"},
    {"Invincible", "TintSelect"},
    {"BlockChara"},
    {"CharaScale"},
    {"ScrollSync"},
    {"SightShape", "sight"},
    {"mhp"},
    {"msp"},
    {"HitRange"},
    {"power"},
    {"imp"},
    {"Effect"},
    {"def"},
    {"impd"},
    {"stop"},
    {"ActiveArea", "ActivationKind"},
    {"InActivationGroup", "ActivationGroup"},
    {"getsc"},
    {"cid"},
    {"Flows"},
};

// Common palette is table 0, with an unused entry 0 and the template at 1; the stage palette is
// table 1, with three default definitions, so stage index 3 lies just past its end.
class CharaTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        common.resize(2);
        common[1] = Template();
        stage.resize(3);
        ctx().charaTables[0] = cTableView<cEdChara>(common);
        ctx().charaTables[1] = cTableView<cEdChara>(stage);
    }
    // The fixture owns the vectors behind the context's table views, so a test editing common[1],
    // as the flow and version tests do, changes what Inherit copies from.
    cVector<cEdChara> common, stage;
};

// For each flag index g, a definition referring to common entry 1 with only flag g set must change
// exactly the fields of kGroups[g] after Inherit.
TEST_F(CharaTest, EachInheritFlagCopiesExactlyItsGroup) {
    // Guards the loop below: a kGroups shorter than the group count would be indexed past its end.
    ASSERT_EQ(kGroups.size(), kCharaInheritGroups);
    for (std::size_t g = 0; g < kCharaInheritGroups; ++g) {
        cEdChara own;
        own.PaletteSource = 1;
        own.PaletteIndex = 1;
        // Indexed without resizing, so a fresh definition's flag vector already holds every group.
        own.InheritFlags[g] = 1;
        const cEdChara before = own;
        own.Inherit();
        std::set<std::string> changed;
        for (const Field& f : AllFields())
            if (f.get(own) != f.get(before)) changed.insert(f.name);
        EXPECT_EQ(changed, kGroups[g]) << "group " << g;
    }
}

// An out-of-range reference makes Inherit forget the source but keep the index and copy nothing,
// while ClampRefs resets both.
TEST_F(CharaTest, TemplateOutsideItsPaletteIsDropped) {
    cEdChara own;
    own.PaletteSource = 2;
    own.PaletteIndex = 3; // the stage palette has 3 definitions
    // Every flag is set, so any copy would overwrite mhp with the template's value.
    own.InheritFlags.assign(kCharaInheritGroups, 1);
    own.mhp = 55;
    own.Inherit();
    EXPECT_EQ(own.PaletteSource, 0);
    EXPECT_EQ(own.PaletteIndex, 3);
    EXPECT_EQ(own.mhp, 55);
    own.PaletteSource = 1;
    own.PaletteIndex = -1; // a negative index is outside as well
    own.Inherit();
    EXPECT_EQ(own.PaletteSource, 0);
    EXPECT_EQ(own.mhp, 55);
    // Saving drops a reference outside its palette altogether.
    own.PaletteSource = 2;
    own.PaletteIndex = 3;
    own.ClampRefs();
    EXPECT_EQ(own.PaletteSource, 0);
    EXPECT_EQ(own.PaletteIndex, 0);
}

// The flow group is index 36, the last in kGroups. When the template has no flows, inheriting it
// replaces the definition's four flows with one default flow whose bySet5 is 3.
TEST_F(CharaTest, TemplateWithoutFlowsGivesOneDefaultFlow) {
    common[1].Flows.clear();
    cEdChara own;
    own.Flows.resize(4);
    own.PaletteSource = 1;
    own.PaletteIndex = 1;
    own.InheritFlags[36] = 1;
    own.Inherit();
    ASSERT_EQ(own.Flows.size(), 1u);
    EXPECT_EQ(own.Flows[0].bySet5, 3);
}

// A definition saved in the version-167 layout carries 34 flags. Loading it yields the full group
// count, with the three new groups 21, 25 and 29 switched on and the old flags shifted past them.
// The load then inherits from the template.
TEST_F(CharaTest, Version167GainsThreeInheritedGroups) {
    cEdChara t = Template();
    // Template values differing from old's make each newly inherited group visible after the load.
    t.def = 77;
    t.HitRange = 2;
    t.ScrollSync = 1;
    common[1] = t;
    cEdChara old;
    old.PaletteSource = 1;
    old.PaletteIndex = 1;
    old.InheritFlags.assign(34, 0);
    old.InheritFlags[30] = 1; // group 30 then; group 31 after the insertion at 27
    // Expected to become the template's 2, because the new group 25 now inherits it.
    old.HitRange = 3;
    // Comes back as 1 although no set flag covers its group; the version-205 test shows the same.
    old.TintSelect = 0;
    std::vector<std::uint8_t> bytes;
    {
        // The braces end w's lifetime right after the save, so the load below runs outside it.
        WriteVersion w(167);
        bytes = old.SaveToBytes();
    }
    cEdChara back;
    ASSERT_TRUE(back.LoadFromBytes(bytes));
    ASSERT_EQ(back.InheritFlags.size(), kCharaInheritGroups);
    for (std::size_t i = 0; i < kCharaInheritGroups; ++i)
        EXPECT_EQ(back.InheritFlags[i], (i == 21 || i == 25 || i == 29 || i == 33) ? 1 : 0) << i;
    EXPECT_EQ(back.def, 77);
    EXPECT_EQ(back.HitRange, 2);
    EXPECT_EQ(back.ScrollSync, 1);
    EXPECT_EQ(back.InActivationGroup, t.InActivationGroup); // the flag at 30 moved to 33 with its group
    EXPECT_EQ(back.TintSelect, 1);
}

// Each upgrade step for older layouts applies on its own: a version-205 file gets the HitRange
// raise and the graphic index raise, while CharaEffectAParam is left alone.
TEST_F(CharaTest, OlderStepsOnTheirOwn) {
    cEdChara c;
    c.HitRange = 2;
    c.GraphicKind = 3;
    c.GraphicIndex = 118;
    c.CharaEffectAParam = 5;
    std::vector<std::uint8_t> bytes;
    {
        WriteVersion w(205);
        bytes = c.SaveToBytes();
    }
    cEdChara back;
    ASSERT_TRUE(back.LoadFromBytes(bytes));
    EXPECT_EQ(back.HitRange, 3); // 2 and more raised by one before 206
    // A kind-3 graphic index of 118 becomes 119 when a version-205 file loads.
    EXPECT_EQ(back.GraphicIndex, 119);
    EXPECT_EQ(back.CharaEffectAParam, 5);
    EXPECT_EQ(back.TintSelect, 1);
    // ScrollSync stays 0 here, with no template reference to inherit it from.
    EXPECT_EQ(back.ScrollSync, 0);
    // Saved at 218, an index already at 119 is not raised past it.
    c.GraphicIndex = 119;
    {
        WriteVersion w(218);
        bytes = c.SaveToBytes();
    }
    ASSERT_TRUE(back.LoadFromBytes(bytes));
    EXPECT_EQ(back.GraphicIndex, 119);
}

TEST_F(CharaTest, FlagVectorsKeepTheirStoredLength) {
    // The first min(n, 37) groups come from the template and flags past the 37
    // groups copy nothing; without a template the definition is saved back
    // with the flags it was read with.
    for (std::size_t n : {0u, 5u, 37u, 50u}) {
        cEdChara own;
        own.InheritFlags.assign(n, 1);
        const std::vector<std::uint8_t> bytes = own.SaveToBytes();
        cEdChara back;
        ASSERT_TRUE(back.LoadFromBytes(bytes));
        EXPECT_EQ(back.InheritFlags.size(), n);
        // Byte-identical re-save: the stored flag count survives the load.
        EXPECT_EQ(back.SaveToBytes(), bytes) << n;

        own.PaletteSource = 1;
        own.PaletteIndex = 1;
        cEdChara inherited;
        // With a template reference, loading applies the stored flags, so a group inherits only
        // when its index is below n.
        ASSERT_TRUE(inherited.LoadFromBytes(own.SaveToBytes()));
        EXPECT_EQ(inherited.Faction, n > 3 ? common[1].Faction : own.Faction) << n; // group 3
        EXPECT_EQ(inherited.Facing, n > 5 ? common[1].Facing : own.Facing) << n;    // group 5
        EXPECT_EQ(inherited.cid, n > 35 ? common[1].cid : own.cid) << n;            // group 35
    }
}

TEST_F(CharaTest, ReferencesAreClampedNegativeOnesToo) {
    // After Clear(5), effect references of 5 and 6 count as out of range and go to 0, as negative
    // ones do.
    ctx().Clear(5);
    cEdChara c;
    c.AnimeSet = -1;
    c.CharaEffectA = 5;
    c.CharaEffectB = -7;
    c.Effect = 6;
    c.GraphicKind = 4;
    c.GraphicIndex = -3;
    c.CharaScale = 0;
    c.ObjectCount = 3;
    c.BlockChara = 1;
    c.ClampRefs();
    EXPECT_EQ(c.AnimeSet, 0);
    EXPECT_EQ(c.CharaEffectA, 0);
    EXPECT_EQ(c.CharaEffectB, 0);
    EXPECT_EQ(c.Effect, 0);
    // A negative graphic index is raised to 1 rather than 0, and a CharaScale of 0 becomes 1.
    EXPECT_EQ(c.GraphicIndex, 1);
    EXPECT_EQ(c.CharaScale, 1);
    EXPECT_EQ(c.ObjectCount, 3); // a computer character keeps its row of objects
    // With Control 0, ClampRefs zeroes both ObjectCount and BlockChara.
    c.Control = 0;
    c.ClampRefs();
    EXPECT_EQ(c.ObjectCount, 0);
    EXPECT_EQ(c.BlockChara, 0);
}

// Flow 0 is empty, 1 has only a trigger, 2 is flagged bDrop, and 3 has one command.
TEST_F(CharaTest, EmptyAndFlaggedFlowsGoOnLoad) {
    cEdChara c;
    c.Flows.resize(4);
    c.Flows[1].cTrigger = 3;
    c.Flows[2].bDrop = 1;
    // bySet1 makes flow 2 non-empty, so only its bDrop flag can remove it.
    c.Flows[2].bySet1 = 1;
    c.Flows[3].vCmd.resize(1);
    // Saving already drops the empty flows 0; dropping by flag happens on load.
    cEdChara back;
    ASSERT_TRUE(back.LoadFromBytes(c.SaveToBytes()));
    ASSERT_EQ(back.Flows.size(), 2u);
    EXPECT_EQ(back.Flows[0].cTrigger, 3);
    EXPECT_EQ(back.Flows[1].vCmd.size(), 1u);
    // Once the editor has started, bDrop flows are kept on load, leaving the three non-empty
    // flows.
    ctx().editorStarted = true;
    ASSERT_TRUE(back.LoadFromBytes(c.SaveToBytes()));
    EXPECT_EQ(back.Flows.size(), 3u);
}

TEST_F(CharaTest, RowOffsets) {
    cEdChara c;
    c.OffsetBaseX = 4;
    c.OffsetStepX = 10;
    c.OffsetMirrorX = 1;
    // The offset is base plus step times the first argument, 4 + 10 * 3 = 34. It is negated only
    // when OffsetMirrorX is set and the second argument is 1.
    EXPECT_DOUBLE_EQ(c.GetOffsetX(3, 1), -34.0);
    EXPECT_DOUBLE_EQ(c.GetOffsetX(3, 0), 34.0);
    c.OffsetStepX = 65535; // the x step is unsigned
    c.OffsetMirrorX = 0;
    // With mirroring off, a second argument of 1 no longer negates: 4 + 65535 * 1 = 65539.
    EXPECT_DOUBLE_EQ(c.GetOffsetX(1, 1), 65539.0);
    c.OffsetBaseY = -2;
    c.OffsetStepY = -3;
    c.OffsetMirrorY = 1;
    // Y follows the same rule with signed values: -2 + -3 * 2 = -8, negated to 8.
    EXPECT_DOUBLE_EQ(c.GetOffsetY(2, 1), 8.0);
    EXPECT_DOUBLE_EQ(c.GetOffsetY(2, 0), -8.0);
}

TEST_F(CharaTest, RoundTripKeepsPlacementWordsAndEveryField) {
    cEdChara c = Template();
    // Source 0 means no template, so loading cannot overwrite the values compared below.
    c.PaletteSource = 0;
    c.Control = 1;
    c.CharaScale = 3;
    // A large context keeps the template's reference values, at most 55, within range.
    ctx().Clear(1000);
    // A negative column, a row above 255 and a carried item of -1 must come back unchanged.
    c.Column = -5;
    c.Row = 300;
    c.CarriedItem = -1;
    c.Flows[0].bySet1 = 1; // not empty
    // One non-empty flow is kept, since saving drops empty flows and would change the Flows size.
    c.Flows.resize(1);
    const std::vector<std::uint8_t> bytes = c.SaveToBytes();
    cEdChara back;
    ASSERT_TRUE(back.LoadFromBytes(bytes));
    for (const Field& f : AllFields()) EXPECT_EQ(f.get(back), f.get(c)) << f.name;
    EXPECT_EQ(back.SaveToBytes(), bytes);
}

TEST_F(CharaTest, DamagedDefinitionsAreRefusedAndLeaveTheRecord) {
    cEdChara c = Template();
    c.Flows[0].vCmd.resize(2);
    const std::vector<std::uint8_t> good = c.SaveToBytes();
    cEdChara keep;
    keep.Name = "kept";
    // Every third cut length from 4 up to one byte short of the whole; each must be refused.
    for (std::size_t n = 4; n < good.size(); n += 3) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(keep.LoadFromBytes(cut)) << n;
    }
    EXPECT_EQ(keep.Name, "kept");
    // A flag count far beyond the file.
    ByteBuilder b;
    // A short header-shaped prefix whose last word claims 0x7FFFFFFF flags; the load must fail
    // rather than try to read that many.
    b.u32(818).u32(0).u32(0).u16(0).u16(0).u32(0).u32(0x7FFFFFFF);
    EXPECT_FALSE(keep.LoadFromBytes(b.get()));
    EXPECT_EQ(keep.Name, "kept");
}

} // namespace
