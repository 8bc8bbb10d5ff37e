#include "fixtures/EngineHarness.h"

#include "engine/CmdMove.h"
#include "engine/FlowChange.h"
#include "engine/Motion.h"

#include <cmath>

namespace {

using CharaClasses = EngineTest;

cEdCommand JumpCommand(std::int32_t mode, std::int32_t height) {
    cEdCommand c;
    c.cKind = 10;
    c.vParam = {mode, 0, height, 0, 0};
    return c;
}

// The entry of a jump command as a flow begins it: the speed for the
// command's height and a hold limit of 10 sub-steps.
cFlowCommand JumpEntry(const cChara& c, cEdCommand& jump) {
    cFlowCommand entry;
    entry.lpCmd = &jump;
    entry.dSpeed = c.JumpSpeedFromHbl(jump.vParam[2]);
    entry.nWait = 10;
    return entry;
}

TEST_F(CharaClasses, ABlockCharacterPlacedAtTheOriginStandsHalfAPixelIn) {
    cEdChara d = Def();
    d.BlockChara = 1;
    cNpcChara c;
    c.Setup(d, 1, nullptr, 0);
    c.SetBlockPosition(0, 0);
    EXPECT_EQ(c.dX, 0.5);
    EXPECT_EQ(c.dY, 0);
    EXPECT_EQ(c.nWidth, 32);
}

TEST_F(CharaClasses, AWalkingNpcTakesTheStagesHitSizeOnTheCellBottom) {
    cNpcChara c;
    c.Setup(Def(), 1, nullptr, 0);
    EXPECT_EQ(c.nWidth, Stage.nCharaHitSize[0]);
    EXPECT_EQ(c.nHeight, Stage.nCharaHitSize[1]);
    EXPECT_EQ(c.nOffsetX, (32 - c.nWidth) / 2);
    EXPECT_EQ(c.nOffsetY, 32 - c.nHeight);
    c.SetBlockPosition(3, 4);
    EXPECT_EQ(c.dY + c.nHeight, 5 * 32); // bottom on the cell's bottom
}

// A stage may hold any hit size: sizes at the int's start give offsets into
// the cell (and hit boxes) at the int's end, for the hero and the others,
// never wrapped round.
TEST_F(CharaClasses, HitSizesAtTheIntsStartGiveOffsetsAtItsEnd) {
    Stage.nHeroHitSize[0] = Stage.nHeroHitSize[1] = INT32_MIN;
    Stage.nCharaHitSize[0] = Stage.nCharaHitSize[1] = INT32_MIN;
    Stage.bHeroHitBottom[0] = Stage.bCharaHitBottom[0] = 1;
    Stage.nCharaSizeQ2[0] = 0;
    Stage.nCharaSizeQ2[1] = INT32_MAX;
    cNpcChara& npc = AddNpc(Def(), 5, 3);
    cHeroChara& hero = AddHero(Def(), 7, 3);
    for (cChara* c : {static_cast<cChara*>(&npc), static_cast<cChara*>(&hero)}) {
        EXPECT_EQ(c->nOffsetX, 1073741840); // (32 - size) / 2
        EXPECT_EQ(c->nOffsetY, INT32_MAX);  // 32 - size, on the cell's bottom
        EXPECT_EQ(c->SubRect[0].nX, 0);     // 16 - offset - width / 2
        EXPECT_EQ(c->SubRect[0].nY, 33);    // 32 - offset - height
    }
    EXPECT_EQ(npc.SubRect[1].nY, INT32_MIN); // 16 - height / 2 - offset
    EXPECT_EQ(cChara::HitBoxOffset(INT32_MAX, false), -1073741807);
    EXPECT_EQ(cChara::HitBoxOffset(-32, true), 64);
}

TEST_F(CharaClasses, ANpcFallsAndLandsOnTheFloor) {
    cNpcChara& c = AddNpc(Def(), 5, 3);
    for (int f = 0; f < 120; ++f) Frame();
    EXPECT_EQ(static_cast<std::int32_t>(c.dBottom), 14 * 32 - 1);
    EXPECT_EQ(c.dVY, 0);
    EXPECT_EQ(c.IsOnGround(), 1);
}

// A character as wide as a stage's hit size may make it spans millions of
// columns: ground is looked for under the map's own columns only, and the
// map's edge columns stand for those beyond them.
TEST_F(CharaClasses, GroundUnderACharacterWiderThanTheMapIsLookedForInTheMapsColumns) {
    cNpcChara& c = AddNpc(Def(), 5, 3);
    c.nBlockUnder = -1;
    c.dBottom = 6 * 32 - 1; // resting on row 6, open but for the side walls
    c.nBlockLeft = -(1 << 26);
    c.nBlockRight = 1 << 26;
    harness.blockQueries = 0;
    EXPECT_EQ(c.IsOnGround(), 1) << "the side walls are ground";
    harness.SetSolid(0, 6, false);
    harness.SetSolid(scene().nMapCols - 1, 6, false);
    harness.blockQueries = 0;
    EXPECT_EQ(c.IsOnGround(), 0);
    EXPECT_EQ(harness.blockQueries, scene().nMapCols);
    harness.SetSolid(scene().nMapCols - 1, 6, true);
    EXPECT_EQ(c.IsOnGround(), 1) << "the right wall stands for the columns past it";
}

TEST_F(CharaClasses, OnceActivatedWithKindOneACharacterStaysActiveOffScreen) {
    cEdChara d = Def();
    d.ActivationKind = 1;
    cNpcChara& c = AddNpc(d, 5, 5);
    cVector<std::uint8_t> groups(60, 0);
    c.UpdateInRange(groups);
    EXPECT_EQ(c.CheckActive(groups), 1);
    scene().ScrollX.dPos = 2000; // the character is far off screen now
    c.UpdateInRange(groups);
    EXPECT_EQ(c.CheckActive(groups), 1);

    cEdChara plain = Def();
    plain.Flying = 1;
    cNpcChara& p = AddNpc(plain, 5, 5);
    p.UpdateInRange(groups);
    EXPECT_EQ(p.CheckActive(groups), 0);
    scene().ScrollX.dPos = 0;
    p.UpdateInRange(groups);
    EXPECT_EQ(p.CheckActive(groups), 1);
}

TEST_F(CharaClasses, AnActivationGroupWakesItsMembers) {
    cEdChara d = Def();
    d.Flying = 1; // otherwise stays asleep off screen
    d.InActivationGroup = 1;
    d.ActivationGroup = 7;
    cNpcChara& near = AddNpc(d, 5, 5);
    cNpcChara& far = AddNpc(d, 5, 5);
    far.dX = 3000;
    far.RecomputeX();
    cVector<std::uint8_t> groups(60, 0);
    EXPECT_EQ(far.UpdateInRange(groups), 0);
    EXPECT_EQ(near.UpdateInRange(groups), 1);
    EXPECT_EQ(groups[7], 1);
    EXPECT_EQ(far.CheckActive(groups), 1);
}

TEST_F(CharaClasses, TheViewFollowsTheHeroWithinTheScrollLimits) {
    harness.Build(60, 15);
    AddHero(Def(), 30, 5);
    hero.dX = 1000;
    hero.AfterMoveX();
    EXPECT_EQ(scene().ScrollX.dPos, 1000 - (320 - hero.nWidth / 2));
    hero.dX = 10;
    hero.AfterMoveX();
    EXPECT_EQ(scene().ScrollX.dPos, 0);
    hero.dX = 60 * 32 - 20;
    hero.AfterMoveX();
    EXPECT_EQ(scene().ScrollX.dPos, 60 * 32 - 640);
    scene().ScrollX.bViewFixed = 1;
    hero.dX = 1000;
    hero.AfterMoveX();
    EXPECT_EQ(scene().ScrollX.dPos, 60 * 32 - 640);
}

TEST_F(CharaClasses, HeroFlyingChangesItsHitSizeAndStopsItsWalk) {
    AddHero(Def(), 5, 5);
    hero.dOwnVX = 2;
    hero.SetMoveMode(1);
    EXPECT_EQ(hero.nFlying, 1);
    EXPECT_EQ(hero.nWidth, Stage.nHeroHitSize[2]);
    EXPECT_EQ(hero.nHeight, Stage.nHeroHitSize[3]);
    hero.dOwnVX = 2;
    hero.SetMoveMode(0);
    EXPECT_EQ(hero.dOwnVX, 0);
    EXPECT_EQ(hero.nHeight, Stage.nHeroHitSize[1]);
}

TEST_F(CharaClasses, JumpPhysicsStayFiniteWithoutGravity) {
    AddHero(Def(), 5, 5);
    Stage.dAccelStep = 0;
    const double v = hero.JumpSpeedFromHbl(4);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(JumpFramesFromSpeed(v), Stage.nSubSteps);
    EXPECT_EQ(hero.JumpTenthsFromHbl(4), 1);
    Stage.dAccelStep = -0.5; // upside down: still no endless jump
    EXPECT_EQ(JumpFramesFromSpeed(-3), Stage.nSubSteps);
}

TEST_F(CharaClasses, AJumpOfHHalfBlocksRisesHHalfBlocks) {
    cNpcChara& c = AddNpc(Def(), 5, 5);
    const double v = c.JumpSpeedFromHbl(4);
    double height = 0, speed = v;
    // Each sub-step gravity comes first, then the move.
    while ((speed += Stage.dAccelStep) < 0) height -= speed;
    EXPECT_NEAR(height, 4 * 16, 1.0);
}

TEST_F(CharaClasses, AFlyingHeroIgnoresJumps) {
    AddHero(Def(), 5, 12);
    hero.SetMoveMode(1);
    cEdCommand jump = JumpCommand(0, 4);
    cFlowCommand entry = JumpEntry(hero, jump);
    hero.Jump(entry);
    EXPECT_EQ(hero.dVY, 0);
    EXPECT_EQ(hero.bJumping, 0);
}

TEST_F(CharaClasses, TheHeroJumpsOnceFromTheGroundAndOnlyOnceASubStep) {
    AddHero(Def(), 5, 12);
    for (int f = 0; f < 60; ++f) Frame();
    ASSERT_EQ(hero.IsOnGround(), 1);
    cEdCommand jump = JumpCommand(0, 4);
    cFlowCommand entry = JumpEntry(hero, jump);
    hero.bJumpHandled = 0;
    hero.Jump(entry);
    EXPECT_EQ(hero.dVY, entry.dSpeed);
    EXPECT_EQ(hero.bJumping, 1);
    hero.dVY = 0;
    hero.Jump(entry); // handled already in this sub-step
    EXPECT_EQ(hero.dVY, 0);
}

// Set-up clears the hero's jump words: a jump held from the start does not
// start until a run of the hero's flows has passed without a jump.
TEST_F(CharaClasses, AFreshHeroJumpsOnlyAfterARunWithoutAJump) {
    hero.nJumpHold = 5;
    hero.bJumpArmed = hero.bJumpBlock = hero.bSecondChance = 1;
    AddHero(Def(), 5, 12);
    EXPECT_EQ(hero.nJumpHold, 0);
    EXPECT_EQ(hero.bJumpArmed, 0);
    EXPECT_EQ(hero.bJumpBlock, 0);
    EXPECT_EQ(hero.bSecondChance, 0);
    cEdCommand jump = JumpCommand(0, 4);
    cFlowCommand entry = JumpEntry(hero, jump);
    hero.Jump(entry);
    EXPECT_EQ(hero.bJumping, 0);
    EXPECT_EQ(hero.dVY, 0);
    hero.RunFlows(0); // no jump in this run: re-armed at its end
    EXPECT_EQ(hero.bJumpArmed, 1);
    hero.Jump(entry);
    EXPECT_EQ(hero.bJumping, 1);
    EXPECT_EQ(hero.dVY, entry.dSpeed);
}

TEST_F(CharaClasses, TheHerosSetUpBuildsADisplayEntryForEachRectangle) {
    cDisplayEntry stale;
    stale.nRect = 9;
    hero.Displays.assign(6, stale);
    AddHero(Def(), 5, 5);
    std::vector<std::int32_t> rects;
    for (const cDisplayEntry& e : hero.Displays) rects.push_back(e.nRect);
    EXPECT_EQ(rects, (std::vector<std::int32_t>{0, 1, 2, 3})); // the main rectangle, then the three others
}

// Four frames of calls, counted from when the command begins.
TEST_F(CharaClasses, AnNpcWaitsForTheGroundBeforeItJumpsAndGivesUpAfterFourFrames) {
    cNpcChara& c = AddNpc(Def(), 5, 5);
    cEdCommand jump = JumpCommand(0, 4);
    jump.sSe = 3;
    const int allowance = 4 * Stage.nSubSteps;
    auto entryOf = [&jump] {
        cFlowCommand e;
        e.lpCmd = &jump;
        e.dSpeed = -2;
        return e;
    };
    cFlowCommand late = entryOf();
    c.bAirborne = 1;
    for (int i = 0; i < allowance - 1; ++i) CmdJump(c, late);
    late.Prepare(c); // the command begins again: its four frames start over
    for (int i = 0; i < allowance - 1; ++i) CmdJump(c, late);
    c.bAirborne = 0;
    c.bOnScreen = 1;
    CmdJump(c, late);
    EXPECT_EQ(c.dVY, -2);
    EXPECT_EQ(harness.requests, std::vector<std::string>{"db se 3"});

    cFlowCommand spent = entryOf();
    c.dVY = 0;
    c.bAirborne = 1;
    for (int i = 0; i < allowance; ++i) CmdJump(c, spent);
    c.bAirborne = 0;
    CmdJump(c, spent); // it gave up
    EXPECT_EQ(c.dVY, 0);
}

// After it jumped or gave up, the command only waits for the ground, which
// empties the entry's wait, so that every later run of the command takes a
// single sub-step, in which the character jumps again.
TEST_F(CharaClasses, AnNpcJumpEntryThatGaveUpWaitsOutItsTimeAndThenPassesInASubStep) {
    cEdChara d = Def();
    cEdFlow f;
    f.cTrigger = 22; // started here only
    f.vCmd = {JumpCommand(0, 4)};
    d.Flows = {f};
    cNpcChara& c = AddNpc(d, 5, 12);
    for (int i = 0; i < 20; ++i) Frame();
    ASSERT_EQ(c.IsOnGround(), 1);
    const double ground = c.dY;
    cFlow& flow = c.Flows[0];
    const std::int32_t wait = flow.Commands[0].nWait;
    ASSERT_EQ(wait, c.JumpTenthsFromHbl(4) * 6 * Stage.nSubSteps);
    ASSERT_GT(wait, 4 * Stage.nSubSteps);
    // Sub-steps the flow runs, the character kept from jumping for the first
    // `busy`; `rose` tells whether it left the ground meanwhile.
    bool rose = false;
    auto run = [&](int busy) {
        int subSteps = 0;
        rose = false;
        for (flow.Start(c); flow.bRunning && subSteps <= wait; ++subSteps) {
            c.bJumpStop = subSteps < busy ? 1 : 0;
            SubStep();
            rose = rose || c.dY < ground - 1;
        }
        return subSteps;
    };
    EXPECT_EQ(run(4 * Stage.nSubSteps), wait);
    EXPECT_FALSE(rose);
    EXPECT_EQ(run(0), 1);
    EXPECT_LT(c.dVY, 0); // off again, the flow done
}

// A character whose flow loops over [jump, wait] hops at every pass: each
// time the jump command begins, its entry may jump again.
TEST_F(CharaClasses, AnNpcHopsAgainAtEveryPassOfItsFlow) {
    cEdChara d = Def();
    cEdCommand wait;
    wait.cKind = 1;
    wait.sWait = 5; // half a second
    cEdFlow f;
    f.cTrigger = 0; // always
    f.vCmd = {JumpCommand(0, 4), wait};
    d.Flows = {f};
    cNpcChara& c = AddNpc(d, 5, 12);
    const cFlow& flow = c.Flows[0];
    int takeOffs = 0, passes = 1;
    bool rising = false;
    for (int i = 0; i < 360; ++i) {
        const std::int32_t before = flow.nLastActive;
        Frame();
        if (before > 0 && flow.nLastActive == 0) ++passes; // begun again at the jump
        if (c.dVY < 0 && !rising) ++takeOffs;
        rising = c.dVY < 0;
    }
    EXPECT_EQ(takeOffs, passes);
    EXPECT_GE(passes, 4); // six seconds of a jump of about a second and half a second's wait
}

TEST_F(CharaClasses, ImmediateListStopsWithTwoWhenTheHeroHasNoHitPoints) {
    AddHero(Def(), 5, 5);
    cVector<cEdCommand> list(3);
    for (cEdCommand& c : list) {
        c.bFlow = 1;
        c.cKind = 0;
    }
    EXPECT_EQ(hero.RunFlowCommands(list), 0);
    hero.hp = 0;
    EXPECT_EQ(hero.RunFlowCommands(list), 2);
}

TEST_F(CharaClasses, PendingArrangementsGoToTheNextOtherCommandOfTheList) {
    AddHero(Def(), 5, 5);
    scene().StageVars[2] = 40;
    cVector<cEdCommand> list(2);
    for (cEdCommand& c : list) {
        c.bFlow = 1;
        c.cKind = 4; // message
        c.vParam.assign(18, 0);
    }
    hero.Pending.push_back({19, 1, 0, 1, 2}); // message cell x := stage variable 2 (clamped 0..20)
    hero.RunFlowCommands(list);
    EXPECT_EQ(list[0].vParam[1], 20);
    EXPECT_EQ(list[1].vParam[1], 0);
    EXPECT_TRUE(hero.Pending.empty());
}

TEST_F(CharaClasses, TheHerosOwnFlowChangeWaitsForTheEndOfItsRun) {
    AddHero(Def(), 5, 5);
    cEdCommand change;
    change.bFlow = 1;
    change.cKind = 1;
    scene().pCurChara = &hero;
    FlowChange(hero, change, 0);
    EXPECT_EQ(hero.DeferredFlowChanges.size(), 1u);
    scene().pCurChara = nullptr;
    hero.RunFlows(0);
    EXPECT_TRUE(hero.DeferredFlowChanges.empty());
    // Another character's flow changes the hero at once.
    FlowChange(hero, change, 0);
    EXPECT_TRUE(hero.DeferredFlowChanges.empty());
}

TEST_F(CharaClasses, ACopiedCharacterRunsItsOwnFlows) {
    cEdChara d = Def();
    d.Flows = {FlowOf(22, {1, 1})};
    cNpcChara& a = AddNpc(d, 5, 5);
    cNpcChara b(a);
    EXPECT_NE(&b.Flows[0].Def, &a.Flows[0].Def);
    EXPECT_EQ(b.Flows[0].lpDef, &b.Flows[0].Def);
    EXPECT_EQ(b.Flows[0].Commands[1].lpCmd, &b.Flows[0].Def.vCmd[1]);
    b.Flows[0].Def.vCmd[0].sWait = 9;
    EXPECT_EQ(a.Flows[0].Def.vCmd[0].sWait, 1);
    // Assigning a character of 1 flow over one of 3 leaves 1.
    cEdChara three = Def();
    three.Flows = {FlowOf(22, {1}), FlowOf(22, {2}), FlowOf(22, {3})};
    cNpcChara c;
    c.Setup(three, 9, nullptr, 0);
    c = a;
    ASSERT_EQ(c.Flows.size(), 1u);
    EXPECT_EQ(c.Flows[0].Commands[0].lpCmd, &c.Flows[0].Def.vCmd[0]);
    // A vector of characters grown by copies keeps each one's pointers its own.
    std::vector<cNpcChara> many(1, a);
    for (int i = 0; i < 50; ++i) many.push_back(a);
    for (const cNpcChara& m : many) EXPECT_EQ(m.Flows[0].lpDef, &m.Flows[0].Def);
}

TEST_F(CharaClasses, ACopiedHeroKeepsItsOwnQueuesAndJumpWords) {
    AddHero(Def(), 5, 5);
    hero.nJumpHold = 3;
    hero.Pending.push_back({1, 2, 3, 4, 5});
    hero.TouchedItems.push_back(7);
    cHeroChara copy(hero);
    EXPECT_EQ(copy.nJumpHold, 3);
    EXPECT_EQ(copy.Pending.size(), 1u);
    EXPECT_FALSE(copy.IsNewItemTouch(7));
    copy.EndItemTouch(7);
    EXPECT_FALSE(hero.IsNewItemTouch(7));
}

} // namespace

namespace {

TEST_F(CharaClasses, TheCarriedItemHintHidesFor64FramesAndShowsFor32) {
    cItemObj item;
    cNpcChara c;
    c.Setup(Def(), 1, &item, 0);
    c.bOnScreen = 1;
    std::string shown;
    for (int f = 0; f < 192; ++f) shown += c.StepCarriedItemHint() ? '#' : '.';
    const std::string cycle = std::string(64, '.') + std::string(32, '#');
    EXPECT_EQ(shown, cycle + cycle);
    c.DrawState.bHidden = 1;
    EXPECT_FALSE(c.StepCarriedItemHint());
    cNpcChara none;
    none.Setup(Def(), 2, nullptr, 0);
    none.bOnScreen = 1;
    for (int f = 0; f < 96; ++f) EXPECT_FALSE(none.StepCarriedItemHint());
}

} // namespace
