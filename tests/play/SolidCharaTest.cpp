#include "fixtures/PlayWorld.h"

#include "play/BlockContacts.h"
#include "play/BlockGrid.h"
#include "play/SolidChara.h"

namespace {

class SolidCharaTest : public PlayTest {
protected:
    // A solid character moving as a block (flying, stopped by blocks) at a cell.
    cNpcChara& Platform(std::int32_t col, std::int32_t row, double vx = 0, double vy = 0) {
        cEdChara d = Def();
        d.BlockChara = 1;
        d.Flying = 1;
        d.Faction = 1;
        d.stop = 0; // its own speeds do not brake
        cNpcChara& p = AddNpc(d, col, row);
        p.dOwnVX = vx;
        p.dOwnVY = vy;
        return p;
    }
};

TEST_F(SolidCharaTest, AFallingHeroLandsOnAPlatformAndRidesIt) {
    cNpcChara& p = Platform(5, 10);
    cHeroChara& h = Walker(5, 6);
    ASSERT_EQ(RunFrames(60), 0);
    EXPECT_EQ(h.bOnObject, 1);
    EXPECT_EQ(h.nRiddenId, p.nId);
    EXPECT_DOUBLE_EQ(h.dBottom, p.dY - 1);
    EXPECT_EQ(h.bJumping, 0);
    EXPECT_EQ(h.nFallCount, 0);
}

TEST_F(SolidCharaTest, ARiderMovesWithItsPlatform) {
    cNpcChara& p = Platform(5, 10);
    cHeroChara& h = Walker(5, 6);
    ASSERT_EQ(RunFrames(60), 0);
    ASSERT_EQ(h.bOnObject, 1);
    const double offset = h.dX - p.dX;
    p.dOwnVX = 1; // one pixel per sub-step to the right
    ASSERT_EQ(RunFrames(30), 0);
    EXPECT_GT(p.dX, 5 * 32 + 50);
    EXPECT_EQ(h.bOnObject, 1);
    EXPECT_NEAR(h.dX - p.dX, offset, 1.0);
    EXPECT_DOUBLE_EQ(h.dBottom, p.dY - 1);
}

TEST_F(SolidCharaTest, WalkingIntoASolidCharacterStopsBesideIt) {
    cNpcChara& p = Platform(8, 13);
    cHeroChara& h = Walker(5, 13);
    h.dOwnVX = 2;
    ASSERT_EQ(RunFrames(40), 0);
    EXPECT_LT(h.dRight, p.dX);
    EXPECT_GT(h.dRight, p.dX - 3);
    EXPECT_EQ(h.bObjectBump, 1);
}

TEST_F(SolidCharaTest, APlatformComingDownOnAStandingHeroSqueezesIt) {
    Platform(5, 11, 0, 1); // sinks one pixel per sub-step
    cHeroChara& h = Walker(5, 13);
    ASSERT_EQ(RunFrames(2), 0);
    ASSERT_EQ(h.nLandingBlock, BlockGrid.CellOf(5, 14));
    EXPECT_EQ(RunFrames(60), 2);

    // A squeeze grace keeps it alive.
    h.nSqueezeGrace = 2;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(MoveChara(h), 0);
}

TEST_F(SolidCharaTest, AHeadBumpUnderARisingPlatformNeedsAFreePlace) {
    // The hero (24 high, rows 9 only) jumps up into a platform that rises
    // too; the bump pushes it down 6 pixels, so that its feet would reach row
    // 10. The place tested is the hero with its top edge alone moved: the
    // cells it was last found in, not those the push would take it to.
    const auto setUp = [&](cHeroChara& h, cNpcChara& p) {
        h.dY = 293;
        h.RecomputeY();
        h.PrevPos = {h.dX, 295, h.dRight, 318};
        h.dVY = -2;
        h.dVX = 0;
        p.dY = 267;
        p.RecomputeY();
        p.PrevPos = {p.dX, 269, p.dRight, 300};
        p.dVY = -2;
    };
    cHeroChara& h = Walker(5, 9);
    cNpcChara& p = Platform(5, 8);
    setUp(h, p);
    SetBlock(5, 9); // a block in its own cells: the place is taken, no bump
    SolidCharaContacts(h, scene().CharaList);
    EXPECT_EQ(h.bJumpStop, 0);
    EXPECT_LE(h.dY, 293) << "never pushed down";

    SetBlock(5, 9, 0);
    SetBlock(5, 10); // only where the push takes its feet: the bump goes ahead
    setUp(h, p);
    SolidCharaContacts(h, scene().CharaList);
    EXPECT_EQ(h.bJumpStop, 1);
    EXPECT_NEAR(h.dY, 299 - 1.5, 1e-9) << "pushed down, then lifted out of the map as far as a call may";
    h.bJumpStop = 0;

    SetBlock(5, 10, 0);
    setUp(h, p);
    SolidCharaContacts(h, scene().CharaList);
    EXPECT_DOUBLE_EQ(h.dY, 299); // under the platform's bottom edge
    EXPECT_EQ(h.bJumpStop, 1);
    EXPECT_DOUBLE_EQ(h.dVY, -2); // carried with the platform
}

TEST_F(SolidCharaTest, APlayerControlledRiderClearsTheHerosMarkerFloor) {
    cHeroChara& h = Walker(2, 13);
    h.bMarkerFloor = 1;
    cEdChara d = Def();
    d.Control = 0;
    cNpcChara& rider = AddNpc(d, 8, 5);
    rider.bMarkerFloor = 1;
    rider.bOnObject = 1; // rides, touching nothing this call
    EXPECT_EQ(SolidCharaContacts(rider, scene().CharaList), 0);
    EXPECT_EQ(h.bMarkerFloor, 0);
    EXPECT_EQ(rider.bMarkerFloor, 1);
}

TEST_F(SolidCharaTest, TheMapPushOutMovesAtMostOnePointFivePixelsPerSide) {
    cHeroChara& h = Walker(5, 10);
    cNpcChara& p = Platform(5, 12);
    SetBlock(5, 11);             // the hero's landing place lies inside a block
    h.dY = p.dY - h.nHeight + 3; // and sinks into the platform from above
    h.RecomputeY();
    h.SavePosition();
    h.PrevPos.top = h.dY - 1;
    h.dVY = 1;
    const double landing = p.dY - h.nHeight;
    SolidCharaContacts(h, scene().CharaList);
    EXPECT_NEAR(h.dY, landing + 1.5, 1e-9);
}

TEST_F(SolidCharaTest, TheTestsLookOnlyAtLiveSolidCharactersOfAnotherSerial) {
    cNpcChara& p = Platform(5, 10);
    cHeroChara& h = Walker(5, 9);
    h.dY = p.dY - h.nHeight; // bottom one pixel above the platform
    h.RecomputeY();
    h.nRiddenId = p.nId;
    EXPECT_TRUE(IsOnSolidChara(h));
    EXPECT_EQ(FindSupportingChara(h), &p);
    EXPECT_FALSE(IsTouchingSolidChara(h));
    h.dY += 2;
    h.RecomputeY();
    EXPECT_TRUE(IsTouchingSolidChara(h));
    EXPECT_FALSE(IsOverlapSolidChara(h, p.nId));
    EXPECT_TRUE(IsPlaceBlocked(h));
    p.bDying = 1;
    EXPECT_FALSE(IsTouchingSolidChara(h));
    EXPECT_EQ(FindSupportingChara(h), nullptr);
    p.bDying = 0;
    h.SetMoveMode(1); // passes through blocks: never touches
    EXPECT_FALSE(IsTouchingSolidChara(h));
}

TEST_F(SolidCharaTest, AnIndexFindsWhatTheWholeListWouldInListOrderNewcomersIncluded) {
    cEdChara plain = Def();
    plain.Faction = 1;
    AddNpc(plain, 5, 9); // not solid, where the hero stands
    cNpcChara& first = Platform(5, 10);
    cNpcChara& second = Platform(5, 10);
    cHeroChara& h = Walker(5, 9);
    h.dY = first.dY - h.nHeight;
    h.RecomputeY();
    const cSolidCharaIndex index(scene().CharaList);
    EXPECT_EQ(FindSupportingChara(h), &first) << "the first in list order";
    first.bDying = 1;
    EXPECT_EQ(FindSupportingChara(h), &second) << "states are read at the walk, not when indexed";
    EXPECT_FALSE(IsTouchingSolidChara(h));
    const cNpcChara& late = Platform(5, 9); // joins while the index lives
    EXPECT_TRUE(IsTouchingSolidChara(h));
    EXPECT_TRUE(IsOverlapSolidChara(h, second.nId));
    EXPECT_FALSE(IsOverlapSolidChara(h, late.nId));
}

} // namespace
