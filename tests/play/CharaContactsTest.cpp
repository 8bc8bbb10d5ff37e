/*
 * Drives GroupCollisions, CheckDeaths, RemoveMarkedCharas, ApplyItem and TouchItems over
 * characters and shots placed through the PlayTest fixture, checking hit points, invincibility,
 * hit lists, sound requests and what each pass leaves in the scene's lists. Shots are built by
 * hand and entered both in LiveShots and in their group's FactionShots list. Each pass's return
 * value is compared with the code the case expects, and cRecordedEnd counts the stage clears
 * reported through the cStageEnd handed to the passes.
 */
#include "fixtures/PlayStage.h"
#include "fixtures/PlayWorld.h"

#include "engine/SceneLists.h"
#include "engine/StageObjects.h"
#include "play/CharaContacts.h"
#include "play/ShotTables.h"
#include "project/PaletteContext.h"
#include "records/EdItem.h"

#include <algorithm>
#include <vector>

namespace {

// Counts StageClear calls so a test can see whether a pass cleared the stage.
class cRecordedEnd : public cStageEnd {
public:
    void StageClear() override { ++clears; }
    int clears = 0;
};

class CharaContactsTest : public PlayTest {
protected:
    // Adds an NPC from definition 3 with the given contact power, in group 1 unless told
    // otherwise; unhurt, these characters have 3 hit points in the tests below, so a power-1 hit
    // leaves 2.
    cNpcChara& Enemy(std::int32_t col, std::int32_t row, std::int32_t power, std::uint8_t group = 1) {
        cEdChara d = Def(3);
        d.Faction = group;
        d.power = power;
        d.imp = 2;
        return AddNpc(d, col, row);
    }
    // A shot of `group` whose attack rectangle covers the given one.
    cShotObj& Shot(std::int32_t group, const cRectD& r, std::int32_t power) {
        // Position and part rectangle are both set to r, so the attack area covers r with no parts
        // update; the shot goes into LiveShots and into its group's FactionShots list.
        cShotObj& s = scene().LiveShots.emplace_back();
        s.nGroup = group;
        s.dX = s.dPartLeft = r.left;
        s.dY = s.dPartTop = r.top;
        s.dRight = s.dPartRight = r.right;
        s.dBottom = s.dPartBottom = r.bottom;
        s.Shot.nPower = power;
        scene().FactionShots.At(group).push_back(&s);
        return s;
    }
    // The character's first sub-rectangle, used as the area a shot must cover to reach it.
    static cRectD Hit(const cChara& c) {
        return {c.SubRect[0].dLeft, c.SubRect[0].dTop, c.SubRect[0].dRight, c.SubRect[0].dBottom};
    }
    cRecordedEnd end;
    // Per-sub-step attack flags handed to GroupCollisions; empty unless a test fills them.
    cVector<std::int32_t> steps;
};

TEST_F(CharaContactsTest, BodyContactHurtsAcrossGroupsOnceUntilTheImmunityEnds) {
    cHeroChara& h = AddHero(Def(10), 5, 13);
    cNpcChara& enemy = Enemy(5, 13, 3);
    cNpcChara& friendly = Enemy(5, 13, 4, 0);
    ASSERT_EQ(friendly.nGroup, h.nGroup);
    // The hero (10 hp) meets the enemy (power 3) and keeps 7; the group-0 friendly of power 4
    // takes the 3-hp enemy to 0 or below.
    EXPECT_EQ(GroupCollisions(end, steps), 0);
    EXPECT_EQ(h.hp, 7); // hit by the enemy only: its own group never touches it
    EXPECT_TRUE(h.IsInvincibleTo(enemy.nId));
    EXPECT_EQ(test.sounds.front(), 7);
    EXPECT_LE(enemy.hp, 0); // the friendly character of the other group hit it
    // The second pass changes nothing, since the hero is now invincible to that enemy.
    EXPECT_EQ(GroupCollisions(end, steps), 0);
    EXPECT_EQ(h.hp, 7);
    EXPECT_EQ(scene().nDeferRemoval, 0);
}

TEST_F(CharaContactsTest, AKillingBodyHitEndsThePassAndLowersTheRunningFlag) {
    cHeroChara& h = AddHero(Def(2), 5, 13);
    Enemy(5, 13, 5);
    cNpcChara& later = Enemy(5, 13, 5, 2);
    // A 2-hp hero meets power 5 and dies; the pass returns 2 and goes no further.
    EXPECT_EQ(GroupCollisions(end, steps), 2);
    EXPECT_LE(h.hp, 0);
    EXPECT_EQ(later.hp, 3); // pairs after the death are not tested
    EXPECT_EQ(scene().nDeferRemoval, 0);
}

TEST_F(CharaContactsTest, AnAttackWithoutRemovalHitsEachCharacterOnceInItsLife) {
    cNpcChara& target = Enemy(5, 13, 0);
    cShotObj& s = Shot(0, Hit(target), 1);
    // Invincibility is cleared each time, so only the shot's hit list keeps the target from being
    // hit again: three passes, one loss of 1 hp.
    for (int i = 0; i < 3; ++i) {
        target.nInvincible = 0;
        EXPECT_EQ(GroupCollisions(end, steps), 0);
    }
    EXPECT_EQ(target.hp, 2);
    EXPECT_EQ(s.HitList.size(), 1u);
}

TEST_F(CharaContactsTest, AWideAttackHitsTheCharactersInItsReachInListOrderAndNoOthers) {
    // Placed out of order across the map, with two outside the reach.
    const std::int32_t columns[] = {15, 2, 18, 9, 5, 0, 12};
    std::vector<cNpcChara*> placed;
    for (std::int32_t col : columns) placed.push_back(&Enemy(col, 13, 0));
    // The reach runs from the left edge of column 2 to the right edge of column 15, so columns 2,
    // 5, 9, 12 and 15 are inside and 0 and 18 outside.
    const cRectD reach{Hit(*placed[1]).left, Hit(*placed[0]).top, Hit(*placed[0]).right,
                       Hit(*placed[0]).bottom};
    cShotObj& s = Shot(0, reach, 0);
    s.Shot.cImpact = 1; // a real attack that hurts nobody
    EXPECT_EQ(GroupCollisions(end, steps), 0);
    // Indices 0, 1, 3, 4 and 6: the order the enemies were added, not their order across the map.
    const std::vector<cChara*> expected = {placed[0], placed[1], placed[3], placed[4], placed[6]};
    EXPECT_EQ(std::vector<cChara*>(s.HitList.begin(), s.HitList.end()), expected);
}

TEST_F(CharaContactsTest, RestrictedAttacksHitOnTheSubStepsTheirFlagsMark) {
    Stage.bAttackRestrict = 1;
    steps = {1, 0}; // attacks on the first of two sub-steps only
    for (std::int32_t subStep : {0, 1}) {
        cNpcChara& target = Enemy(5, 13, 0);
        Shot(0, Hit(target), 1);
        scene().nSubStep = subStep;
        EXPECT_EQ(GroupCollisions(end, steps), 0);
        // On sub-step 0 the flag is 1 and the power-1 shot takes 3 to 2; on sub-step 1 the flag is
        // 0 and the target keeps 3.
        EXPECT_EQ(target.hp, subStep == 0 ? 2 : 3) << subStep;
        // Both shot lists are emptied so the next round's target meets only its own shot.
        scene().LiveShots.clear();
        for (auto& list : scene().FactionShots) list.clear();
    }
}

TEST_F(CharaContactsTest, ARemovingAttackGoesAfterTheWalk) {
    cNpcChara& a = Enemy(5, 13, 0);
    cNpcChara& b = Enemy(5, 13, 0);
    cShotObj& s = Shot(0, Hit(a), 1);
    s.Shot.byOpt15 = 1; // removed on hit
    // a and b share a place; the shot removed on hit still reaches b, and leaves LiveShots and its
    // FactionShots list only after the walk.
    EXPECT_EQ(GroupCollisions(end, steps), 0);
    EXPECT_EQ(a.hp, 2);
    EXPECT_EQ(b.hp, 2); // the walk went on to the second character
    EXPECT_TRUE(scene().LiveShots.empty());
    EXPECT_TRUE(scene().FactionShots.At(0).empty());
}

TEST_F(CharaContactsTest, TheShotTablesServeWhileCurrentAndAreNotTrustedOnceAShotHasMoved) {
    cNpcChara& first = Enemy(5, 13, 0, 1);
    cNpcChara& second = Enemy(5, 13, 0, 2);
    cNpcChara& third = Enemy(12, 13, 0, 2);
    cShotObj& s = Shot(0, Hit(first), 1);
    s.Shot.byOpt15 = 1; // removed on hit: it meets the first group only
    const cRectD far{500, 100, 507, 107};
    cShotObj& t = Shot(0, far, 1);
    // The far shot's part size is its extent plus one: 507 - 500 + 1 = 8 in each direction.
    t.nParts[2] = static_cast<std::int32_t>(far.right - far.left) + 1;
    t.nParts[3] = static_cast<std::int32_t>(far.bottom - far.top) + 1;
    // Taken as the shots' sub-step takes them.
    const auto take = [&] {
        cShotTables& tables = ShotTables();
        tables.Begin();
        for (cShotObj& shot : scene().LiveShots) tables.Add(shot);
        tables.Seal();
    };
    take();
    // first loses 1 hp; second and third, in group 2, keep 3, since s was removed by its first hit
    // and t is far from them.
    EXPECT_EQ(GroupCollisions(end, steps), 0);
    EXPECT_EQ(first.hp, 2);
    EXPECT_EQ(second.hp, 3) << "the removal mark the walk gave reaches the table";
    EXPECT_EQ(third.hp, 3);

    // The far shot moves onto the third character after the tables were taken.
    take();
    // t moves onto third after the tables were taken and its parts are updated; third dropping
    // from 3 to 2 shows the pass uses the moved shot rather than the taken tables.
    t.dX = Hit(third).left;
    t.dY = Hit(third).top;
    t.UpdatePartsX();
    t.UpdatePartsY();
    EXPECT_EQ(GroupCollisions(end, steps), 0);
    EXPECT_EQ(third.hp, 2);
}

TEST_F(CharaContactsTest, HarmlessAttacksStartFlowsButHurtNobodyWhenTheyDoNotCount) {
    cNpcChara& target = Enemy(5, 13, 0);
    Shot(0, Hit(target), 0);
    // With this setting a power-0 shot leaves the target at 3 hp and gives it no invincibility.
    SystemData.bGroupCollisionA = 1;
    EXPECT_EQ(GroupCollisions(end, steps), 0);
    EXPECT_EQ(target.hp, 3);
    EXPECT_FALSE(target.IsInvincible());
}

TEST_F(CharaContactsTest, AHarmlessAttackThatCountsGivesNoInvincibility) {
    // Harmless attacks count (the setting is 0): the first shot hurts nobody
    // and must not shield the character from the real one after it.
    cNpcChara& target = Enemy(5, 13, 0);
    Shot(0, Hit(target), 0);
    // The power-2 shot alone takes 3 to 1, while sound 7 is requested once for each of the two
    // shots.
    Shot(0, Hit(target), 2);
    EXPECT_EQ(GroupCollisions(end, steps), 0);
    EXPECT_EQ(target.hp, 1);
    EXPECT_EQ(std::count(test.sounds.begin(), test.sounds.end(), 7), 2);
    EXPECT_TRUE(target.IsInvincible()) << "the real attack gives it";
}

TEST_F(CharaContactsTest, AnItemRewardIsAPaletteReferenceAndItsItemZeroIsGiven) {
    AddHero(Def(10), 2, 13);
    cVector<cEdItem> items(1);
    items[0].Sound = 5;
    items[0].ShowMessage = 0;
    cPaletteScope scope;
    // Only the item table is given, holding one item with sound 5 and no message.
    scope.SetTables(ePalette::Stage, {nullptr, nullptr, &items});
    // Without power or impact, a reward of item 0 of a palette still makes a
    // real attack (it gives invincibility) and hands the item over; a reward
    // without a palette is none.
    const struct {
        std::uint8_t source;
        bool real;
    } cases[] = {{2, true}, {0, false}};
    for (const auto& k : cases) {
        // Requests and both shot lists are emptied per case so each case's request and hit stand
        // alone.
        test.requests.clear();
        scene().LiveShots.clear();
        for (auto& g : scene().FactionShots) g.clear();
        cNpcChara& target = Enemy(5, 13, 0);
        cShotObj& s = Shot(0, Hit(target), 0);
        s.Shot.cItemSrc = k.source;
        s.Shot.sItemNo = 0;
        EXPECT_EQ(GroupCollisions(end, steps), 0);
        EXPECT_EQ(target.IsInvincible(), k.real) << int(k.source);
        EXPECT_EQ(test.Asked("db se 5"), k.real) << int(k.source);
    }
}

TEST_F(CharaContactsTest, AnItemRewardThatClearsTheStageClearsItInTheSamePass) {
    AddHero(Def(10), 2, 13);
    // The only item is a goal item, so the pass returns 1 and StageClear is called once within it.
    cVector<cEdItem> items(1, GoalItem(0, 0));
    cPaletteScope scope;
    scope.SetTables(ePalette::Stage, {nullptr, nullptr, &items});
    cNpcChara& target = Enemy(5, 13, 0);
    cShotObj& s = Shot(0, Hit(target), 0);
    s.Shot.cItemSrc = 2;
    s.Shot.sItemNo = 0;
    EXPECT_EQ(GroupCollisions(end, steps), 1);
    EXPECT_EQ(end.clears, 1);
    EXPECT_EQ(scene().nDeferRemoval, 0);
}

TEST_F(CharaContactsTest, AMarkedAttackStillMeetsTheRestOfTheOtherGroup) {
    // p is marked by the stronger q1, then still removes the weaker q2.
    cShotObj& p = Shot(0, {0, 0, 10, 10}, 0);
    cShotObj& q1 = Shot(1, {0, 0, 10, 10}, 0);
    cShotObj& q2 = Shot(1, {0, 0, 10, 10}, 0);
    // All three overlap; p's 1 is below q1's 3 so p goes, yet it still removes q2 with 0, leaving
    // q1 alone in group 1 and in LiveShots.
    p.Shot.byOpt20 = q1.Shot.byOpt20 = q2.Shot.byOpt20 = 1;
    p.Shot.cVanish = 1;
    q1.Shot.cVanish = 3;
    q2.Shot.cVanish = 0;
    EXPECT_EQ(GroupCollisions(end, steps), 0);
    EXPECT_TRUE(scene().FactionShots.At(0).empty());
    ASSERT_EQ(scene().FactionShots.At(1).size(), 1u);
    EXPECT_EQ(scene().FactionShots.At(1).front(), &q1);
    EXPECT_EQ(scene().LiveShots.size(), 1u);
}

TEST_F(CharaContactsTest, AttacksOfEqualStrengthRemoveEachOther) {
    struct Case {
        std::int8_t p, q;
        bool pStays, qStays;
    } cases[] = {{3, 3, false, false}, {5, 3, true, false}, {3, 5, false, true}};
    for (const Case& k : cases) {
        scene().LiveShots.clear();
        for (auto& g : scene().FactionShots) g.clear();
        cShotObj& p = Shot(0, {0, 0, 10, 10}, 0);
        cShotObj& q = Shot(1, {10, 10, 20, 20}, 0); // corners touch: they meet
        p.Shot.byOpt20 = q.Shot.byOpt20 = 1;
        p.Shot.cVanish = k.p;
        q.Shot.cVanish = k.q;
        EXPECT_EQ(GroupCollisions(end, steps), 0);
        EXPECT_EQ(scene().FactionShots.At(0).size(), k.pStays ? 1u : 0u) << int(k.p) << " " << int(k.q);
        EXPECT_EQ(scene().FactionShots.At(1).size(), k.qStays ? 1u : 0u) << int(k.p) << " " << int(k.q);
    }
}

TEST_F(CharaContactsTest, DeathsRemoveDefeatedCharactersAfterTheWalkAndReportTheHero) {
    AddHero(Def(10), 5, 13);
    cNpcChara& dead = Enemy(5, 13, 0);
    Enemy(7, 13, 0);
    // hp 0 counts as defeated.
    dead.hp = 0;
    // The main frame may be walking the list around the check: nothing goes yet.
    EXPECT_EQ(CheckDeaths(end), 0);
    ASSERT_EQ(scene().CharaList.size(), 2u);
    EXPECT_EQ(dead.bRemoveMark, 1);
    EXPECT_EQ(dead.bPresent, 0) << "a leaving character takes no further part";
    EXPECT_EQ(CheckDeaths(end), 0) << "marked once, defeated once";
    EXPECT_EQ(std::count(test.sounds.begin(), test.sounds.end(), 9), 0);
    // Only RemoveMarkedCharas takes the marked character out of CharaList and its group list,
    // leaving the other enemy in group 1.
    RemoveMarkedCharas();
    EXPECT_EQ(scene().CharaList.size(), 1u);
    EXPECT_TRUE(scene().FactionCharas.At(1).size() == 1u);

    // A defeated hero makes CheckDeaths return 1, requests sound 8 and sets bDying.
    hero.hp = 0;
    EXPECT_EQ(CheckDeaths(end), 1);
    EXPECT_EQ(test.sounds.back(), 8);
    EXPECT_EQ(hero.bDying, 1);
}

TEST_F(CharaContactsTest, ACharacterThatHasDisappearedLeavesAtTheDeathCheck) {
    AddHero(Def(10), 5, 13);
    cNpcChara& gone = Enemy(9, 13, 0);
    Enemy(7, 13, 0);
    // Told to vanish while it takes no part: its own flows won't end it.
    gone.bVanish = 1;
    gone.bTakesPart = 0;
    EXPECT_EQ(CheckDeaths(end), 0);
    EXPECT_EQ(gone.bRemoveMark, 1);
    EXPECT_EQ(gone.bDying, 0) << "it leaves without a defeat";
    EXPECT_EQ(std::count(test.sounds.begin(), test.sounds.end(), 9), 0);
    RemoveMarkedCharas();
    EXPECT_EQ(scene().CharaList.size(), 1u);
    EXPECT_EQ(scene().FactionCharas.At(1).size(), 1u);
}

TEST_F(CharaContactsTest, AnItemsCommandsRunOnWhoeverTakesIt) {
    AddHero(Def(10), 2, 13);
    cNpcChara& taker = Enemy(5, 13, 0);
    cItemObj item;
    item.bActive = 1;
    item.Def.ShowMessage = 0;
    item.Def.Commands.resize(1);
    item.Def.Commands[0].bFlow = 1;
    item.Def.Commands[0].cKind = 0; // does nothing
    // With hp left the command list gives 0; once the taker's hp is 0 the same item gives 2.
    EXPECT_EQ(ApplyItem(&item, taker), 0);
    taker.hp = 0;
    EXPECT_EQ(ApplyItem(&item, taker), 2) << "the list ran on the taker, whose hp is gone";
}

TEST_F(CharaContactsTest, ARepeatableItemIsTakenAgainOnlyAfterLeavingIt) {
    cHeroChara& h = AddHero(Def(10), 5, 13);
    cList<cItemObj> items;
    cItemObj& item = items.emplace_back();
    item.nId = 4;
    item.bActive = 1;
    // TakeRule 1: while still touching, the item is recorded once in TouchedItems and not taken
    // twice.
    item.Def.TakeRule = 1;
    item.Def.ShowMessage = 0;
    // Puts a 32-pixel-square item at x, level with the hero.
    const auto place = [&](double x) {
        item.dX = x;
        item.dY = h.dY;
        item.dRight = x + 31;
        item.dBottom = h.dY + 31;
    };
    place(h.dX);
    EXPECT_EQ(TouchItems(h, items), 0);
    EXPECT_EQ(h.TouchedItems.size(), 1u);
    EXPECT_EQ(TouchItems(h, items), 0);
    EXPECT_EQ(h.TouchedItems.size(), 1u);
    // 200 pixels off the hero is out of reach, so the touch record is dropped and the item can be
    // taken again.
    place(h.dX + 200);
    EXPECT_EQ(TouchItems(h, items), 0);
    EXPECT_TRUE(h.TouchedItems.empty());

    // A take-once item goes from the list.
    item.Def.TakeRule = 0;
    place(h.dX);
    EXPECT_EQ(TouchItems(h, items), 0);
    EXPECT_TRUE(items.empty());
}

} // namespace

namespace {

TEST_F(CharaContactsTest, AKeptDefeatedCharacterIsHandledOnce) {
    SystemData.bStagePlaySwitchB = 1; // defeated characters stay
    AddHero(Def(10), 5, 13);
    cNpcChara& dead = Enemy(5, 13, 0);
    dead.hp = 0;
    // Kept in the list, the defeated character gets bDying and sound 9 only once over two checks.
    EXPECT_EQ(CheckDeaths(end), 0);
    EXPECT_EQ(CheckDeaths(end), 0);
    EXPECT_EQ(scene().CharaList.size(), 1u);
    EXPECT_EQ(dead.bDying, 1);
    EXPECT_EQ(std::count(test.sounds.begin(), test.sounds.end(), 9), 1);
}

} // namespace
