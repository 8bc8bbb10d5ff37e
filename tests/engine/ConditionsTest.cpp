/*
 * Checks how condition records are judged against a character: variable comparisons over the
 * common, stage and character scopes, lists joined by a combiner, the hold-once latch of a
 * character's own list, and item and block lists read on the hero. Parameterised tables then cover
 * state conditions on the character and its target slots, with negation, and distance conditions
 * in seven modes against the hero. Distance is measured on the drawn screen rectangle rather than
 * on the narrower body. Each test builds characters through the EngineTest harness and sets
 * globals such as PlayData and Stage directly.
 */
#include "fixtures/EngineHarness.h"

#include "engine/CondFields.h"
#include "engine/Conditions.h"

namespace {

using Conditions = EngineTest;

// Builds a comparison: cKind picks the scope (1 common, 2 stage, 3 character variables, read on
// the hero for items and blocks), sValue the variable index, cSel2 the operator and nValue1 the
// right-hand value.
cCond Var(std::int8_t kind, std::int16_t index, std::int8_t op, std::int32_t value) {
    cCond c;
    c.cKind = kind;
    c.sValue = index;
    c.cSel2 = op;
    c.nValue1 = value;
    return c;
}

// Combiner 0 needs every condition (5 == 5 holds, 5 > 9 fails, so false), 1 needs any, and the
// unknown 2 holds for none; an empty list holds under 0 and fails under 1, as all and any of
// nothing do.
TEST_F(Conditions, ListsCombineByTheirCombiner) {
    cNpcChara& c = AddNpc(Def(), 5, 5);
    PlayData.CommonVars[1] = 5;
    const cVector<cCond> both = {Var(1, 1, 0, 5), Var(1, 1, 4, 9)}; // == 5, > 9
    EXPECT_FALSE(CondListHolds(both, 0, c));
    EXPECT_TRUE(CondListHolds(both, 1, c));
    EXPECT_FALSE(CondListHolds(both, 2, c));
    EXPECT_TRUE(CondListHolds({}, 0, c));
    EXPECT_FALSE(CondListHolds({}, 1, c));
}

TEST_F(Conditions, VariablesOfEveryScopeAndTheDivisibilityOperators) {
    cNpcChara& c = AddNpc(Def(), 5, 5);
    PlayData.CommonVars[3] = -6;
    scene().StageVars[4] = 10;
    c.Vars[2] = 7;
    EXPECT_TRUE(CondHolds(Var(1, 3, 6, 3), c));  // |-6| is a multiple of 3
    EXPECT_TRUE(CondHolds(Var(1, 3, 6, 0), c));  // of 0: true
    EXPECT_FALSE(CondHolds(Var(1, 3, 7, 0), c)); // not a multiple of 0: false
    // Operator 2 holds at equality (stage variable 4 is 10 against 10), and operator 5 holds for
    // the character's 7 against 8.
    EXPECT_TRUE(CondHolds(Var(2, 4, 2, 10), c));
    EXPECT_TRUE(CondHolds(Var(3, 2, 5, 8), c));
    EXPECT_FALSE(CondHolds(Var(9, 2, 5, 8), c)); // no such kind
}

// Without conditions a character passes; with CondOnce set the first success latches, so the list
// stays true after the variable returns to 0, until CondOnce is cleared.
TEST_F(Conditions, AnOwnerWithoutConditionsPassesAndHoldOnceHoldsForGood) {
    cEdChara d = Def();
    cNpcChara& c = AddNpc(d, 5, 5);
    EXPECT_TRUE(CondsHoldForChara(c));
    c.Def.Conds = {Var(1, 1, 0, 1)};
    c.Def.CondCombine = 0;
    c.Def.CondOnce = 1;
    EXPECT_FALSE(CondsHoldForChara(c));
    PlayData.CommonVars[1] = 1;
    EXPECT_TRUE(CondsHoldForChara(c));
    PlayData.CommonVars[1] = 0;
    EXPECT_TRUE(CondsHoldForChara(c)); // held once
    c.Def.CondOnce = 0;
    EXPECT_FALSE(CondsHoldForChara(c));
    c.Def.CondCombine = 2; // no such combiner: a list that never holds
    c.Def.CondOnce = 0;
    PlayData.CommonVars[1] = 1;
    EXPECT_FALSE(CondsHoldForChara(c));
}

// Item and block lists read character variables on the hero, not on an owner; a block's result is
// also written into the cache passed in, here 1.
TEST_F(Conditions, ItemsAndBlocksTestTheHero) {
    AddHero(Def(), 2, 5);
    hero.Vars[1] = 4;
    cItemObj item;
    item.Def.Conds = {Var(3, 1, 0, 4)};
    EXPECT_TRUE(CondsHoldForItem(item));
    hero.Vars[1] = 3;
    EXPECT_FALSE(CondsHoldForItem(item));
    cEdBlock block;
    block.Conds = {Var(3, 1, 0, 3)};
    std::int32_t cache = 0;
    EXPECT_TRUE(CondsHoldForBlock(block, cache));
    EXPECT_EQ(cache, 1);
}

// One state row: subject 0 is the character itself and subject n above 0 reads target slot n - 1,
// state is the state checked, negate flips it, expected is the result.
struct StateCase {
    const char* name;
    std::int8_t subject, state;
    std::uint8_t negate;
    bool expected;
};

class StateConds : public EngineTest, public ::testing::WithParamInterface<StateCase> {};

// Slot 1 holds t, read by subject 2, and slot 2 stays empty for subject 3; the runner faces right
// (1), while t faces left and is jumping.
TEST_P(StateConds, OfTheCharacterAndItsTargets) {
    cNpcChara& c = AddNpc(Def(), 5, 5);
    cNpcChara& t = AddNpc(Def(), 8, 5);
    c.SetTarget(1, &t); // target 2
    c.nFacing = 1;
    t.nFacing = 0;
    t.bJumping = 1;
    cCond cond;
    cond.cKind = 6;
    cond.cSel3 = GetParam().subject;
    cond.cArg = GetParam().state;
    cond.bFlag1 = GetParam().negate;
    EXPECT_EQ(c.TestStateCond(cond), GetParam().expected);
}

// On the empty slot, facing left stays false even negated, while negated existence (state 4)
// becomes true; state 9 matches nothing.
INSTANTIATE_TEST_SUITE_P(Cases, StateConds,
                         ::testing::Values(StateCase{"SelfFacesRight", 0, 1, 0, true},
                                           StateCase{"SelfFacesLeftNegated", 0, 0, 1, true},
                                           StateCase{"TargetFacesLeft", 2, 0, 0, true},
                                           StateCase{"TargetInTheAirDoesNotStand", 2, 2, 0, false},
                                           StateCase{"SelfStands", 0, 2, 0, true},
                                           StateCase{"TargetExists", 2, 4, 0, true},
                                           StateCase{"EmptySlotDoesNotFaceLeft", 3, 0, 0, false},
                                           StateCase{"EmptySlotNegatedStillFalse", 3, 0, 1, false},
                                           StateCase{"EmptySlotDoesNotExist", 3, 4, 0, false},
                                           StateCase{"EmptySlotNegatedNotExisting", 3, 4, 1, true},
                                           StateCase{"UnknownState", 0, 9, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Status conditions compare a flag of the character, or with cSel3 5 a system value, against
// sValue through operator cSel2: Flying 2 matches 2, the unit scale matches 1 for the enlarged
// flag, and system value 0 matches an auto-scroll speed of 12.
TEST_F(Conditions, StatusFlagsAndTheScrollSpeeds) {
    cEdChara d = Def();
    d.Flying = 2;
    d.FixedFacing = 1;
    cNpcChara& c = AddNpc(d, 5, 5);
    cCond cond;
    cond.cKind = 5;
    cond.cArg = 3; // flying
    cond.cSel2 = 0;
    cond.sValue = 2;
    EXPECT_TRUE(c.TestStatusCond(cond));
    cond.cArg = 5; // enlarged: the unit scale
    cond.sValue = 1;
    EXPECT_TRUE(c.TestStatusCond(cond));
    cond.cArg = 7; // no such flag
    EXPECT_FALSE(c.TestStatusCond(cond));
    cond.cSel3 = 5; // the system
    cond.cArg = 0;
    cond.sValue = 12;
    Stage.nAutoScrollSpeedX = 12;
    EXPECT_TRUE(c.TestStatusCond(cond));
    cond.cSel3 = 4; // an empty target
    cond.cArg = 3;
    EXPECT_FALSE(c.TestStatusCond(cond));
}

// A distance row: the mode goes into bFlag3, the hero's column and row, the reach hbl in
// half-blocks, the expected result and the runner's facing, right unless given as 0.
struct DistanceCase {
    const char* name;
    std::int8_t mode;
    std::int32_t otherCol, otherRow;
    std::int32_t hbl;
    bool expected;
    std::int32_t facing = 1;
};

class DistanceConds : public EngineTest, public ::testing::WithParamInterface<DistanceCase> {};

// Both are flyers, so neither falls before the test; negating with bFlag1 reverses the result in
// every row, the false ones included.
TEST_P(DistanceConds, AgainstTheHero) {
    const DistanceCase& p = GetParam();
    cEdChara flyer = Def();
    flyer.Flying = 1; // stays where it is put
    AddHero(flyer, p.otherCol, p.otherRow);
    cNpcChara& c = AddNpc(flyer, 8, 6);
    c.nFacing = p.facing;
    cCond cond;
    cond.cKind = 7;
    cond.cSel3 = 0;
    cond.bFlag3 = static_cast<std::uint8_t>(p.mode);
    cond.nValue1 = p.hbl;
    EXPECT_EQ(c.TestDistanceCond(cond, nullptr), p.expected);
    cond.bFlag1 = 1;
    EXPECT_EQ(c.TestDistanceCond(cond, nullptr), !p.expected);
}

// Sideways ignores the rows, so the hero two columns over lies within 4 half-blocks and five
// columns over lies beyond; for the circle, (10, 7) lies inside 5 half-blocks and (12, 9) outside.
INSTANTIATE_TEST_SUITE_P(Cases, DistanceConds,
                         // The character stands at column 8, row 6, facing right unless the case
                         // says 0; 4 half-blocks are 64 pixels. "前Y" (4) reaches above while the
                         // character faces left and below while it faces right; "後Y" (5) the other way.
                         ::testing::Values(DistanceCase{"SidewaysWithin", 0, 10, 2, 4, true},
                                           DistanceCase{"SidewaysBeyond", 0, 13, 2, 4, false},
                                           DistanceCase{"InFront", 1, 10, 6, 4, true},
                                           DistanceCase{"NotBehind", 2, 10, 6, 4, false},
                                           DistanceCase{"Behind", 2, 6, 6, 4, true},
                                           DistanceCase{"Vertically", 3, 2, 8, 4, true},
                                           DistanceCase{"FrontYFacingRightBelow", 4, 8, 8, 4, true},
                                           DistanceCase{"FrontYFacingRightNotAbove", 4, 8, 4, 4, false},
                                           DistanceCase{"FrontYFacingLeftAbove", 4, 8, 4, 4, true, 0},
                                           DistanceCase{"FrontYFacingLeftNotBelow", 4, 8, 8, 4, false, 0},
                                           DistanceCase{"BackYFacingRightAbove", 5, 8, 4, 4, true},
                                           DistanceCase{"BackYFacingRightNotBelow", 5, 8, 8, 4, false},
                                           DistanceCase{"BackYFacingLeftBelow", 5, 8, 8, 4, true, 0},
                                           DistanceCase{"BackYFacingLeftNotAbove", 5, 8, 4, 4, false, 0},
                                           DistanceCase{"CircleWithin", 6, 10, 7, 5, true},
                                           DistanceCase{"CircleBeyond", 6, 12, 9, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// cSel3 3 names an empty target slot and fails even with a reach of 100; cSel3 9 uses the object
// passed in, one column away.
TEST_F(Conditions, DistanceToAnEmptyTargetIsFalse) {
    cNpcChara& c = AddNpc(Def(), 5, 5);
    cCond cond;
    cond.cKind = 7;
    cond.cSel3 = 3;
    cond.nValue1 = 100;
    EXPECT_FALSE(c.TestDistanceCond(cond, nullptr));
    cond.cSel3 = 9; // the other object of the event
    cNpcChara& o = AddNpc(Def(), 6, 5);
    EXPECT_TRUE(c.TestDistanceCond(cond, &o));
}

} // namespace

namespace {

// A character whose body (position rectangle) is narrower than its drawn
// cell reacts where its indicator draws the reach: from the screen rectangle.
TEST_F(Conditions, DistanceIsMeasuredOnTheScreenRectangleTheIndicatorDraws) {
    cNpcChara& c = AddNpc(Def(), 5, 5);
    c.nFacing = 1;
    c.nWidth = 16; // the body fills the middle half of the 32-pixel cell
    c.nOffsetX = 8;
    // The position moves 8 along with the offset, then the derived X and the screen rectangle are
    // recomputed from it.
    c.dX += 8;
    c.RecomputeX();
    c.UpdateScreenRect();
    ASSERT_EQ(c.nScrWidth, 32);
    cNpcChara& o = AddNpc(Def(), 12, 5);
    cCond cond;
    cond.cKind = 7;
    cond.cSel3 = 9;  // the other object given
    cond.bFlag3 = 1; // in front: from the cell's centre to 48 pixels beyond its right edge
    cond.nValue1 = 3;
    // With the 32-pixel screen width and a reach of 3 half-blocks (48 pixels), the limit is
    // nScrLeft + 32 + 48: other's left edge placed there holds, one pixel further fails.
    const std::int32_t edge = c.nScrLeft + 2 * (c.nScrWidth / 2) + 48;
    auto placeOther = [&](std::int32_t screenLeft) {
        // Turns a wanted screen left into a world position by adding other's offset and the scroll
        // position.
        o.dX = screenLeft + o.nOffsetX + scene().ScrollX.dPos;
        o.RecomputeX();
    };
    placeOther(edge);
    EXPECT_TRUE(c.TestDistanceCond(cond, &o));
    placeOther(edge + 1);
    EXPECT_FALSE(c.TestDistanceCond(cond, &o));
    // Behind: from 48 pixels before the cell's left edge to its centre.
    cond.bFlag3 = 2;
    // For behind, other's right pixel (its left plus nScrWidth - 1) may reach 48 pixels before the
    // cell's left edge; 49 fails.
    const std::int32_t otherRightToLeft = o.nScrWidth - 1;
    placeOther(c.nScrLeft - 48 - otherRightToLeft);
    EXPECT_TRUE(c.TestDistanceCond(cond, &o));
    placeOther(c.nScrLeft - 49 - otherRightToLeft);
    EXPECT_FALSE(c.TestDistanceCond(cond, &o));
}

} // namespace
