// The firing patterns: where each object of a volley starts and where it
// flies, recorded from the pattern's spawn calls.
#include "play/ShotPatterns.h"
#include "fixtures/PlayWorld.h"
#include "project/Stage.h"
#include "records/EdShot.h"

#include <cmath>
#include <vector>

namespace {

// One recorded spawn: the object's start position, its velocity per step, and which repeat of the
// volley it belongs to.
struct Spawned {
    std::int32_t x, y;
    double vx, vy;
    std::int32_t volley;
};

// Keeps every spawn in call order, so the tests can index objects by the order in which the
// pattern fired them.
class cRecordingSink : public cSpawnSink {
public:
    void Spawn(const SHOTSPAWN& sp) override {
        spawned.push_back({sp.nX, sp.nY, sp.dVX, sp.dVY, sp.sVolley});
    }
    std::vector<Spawned> spawned;
};

// The angle of a velocity in the patterns' sense (0 left, 90 up, 180 right, 270 down).
double AngleOf(const Spawned& s) {
    // Negating both components makes a leftward velocity 0 and an upward one 90, since screen y
    // grows downward. For example, (vx 0, vy -4) gives atan2(4, 0) = 90, and (4, 0) gives 180.
    double a = std::atan2(-s.vy, -s.vx) * 180 / 3.14159265358979323846;
    // atan2 returns (-180, 180]; adding 360 folds a downward velocity's -90 to 270, keeping
    // results in [0, 360).
    if (a < 0) a += 360;
    return a;
}

class ShotPatternsTest : public PlayTest {
protected:
    // A user whose screen rectangle is w x h at (left, top), facing `facing`.
    cNpcChara& User(std::int32_t left, std::int32_t top, std::int32_t w = 32, std::int32_t h = 32,
                    std::int32_t facing = 1) {
        // Zero offsets and equal hit and screen sizes make the character's screen rectangle
        // exactly (left, top, w, h). Adding the scroll position turns the screen coordinates into
        // the world coordinates that dX and dY hold.
        cNpcChara& c = AddNpc(Def(), 2, 2);
        c.nOffsetX = c.nOffsetY = 0;
        c.nWidth = c.nScrWidth = w;
        c.nHeight = c.nScrHeight = h;
        c.dX = left + scene().ScrollX.dPos;
        c.dY = top + scene().ScrollY.dPos;
        c.nFacing = facing;
        c.RecomputeX();
        c.RecomputeY();
        return c;
    }
    // Both mirror flags are cleared so that only tests which set them see mirrored output. The
    // default speed of 40 shows up in the tests as a velocity length of 4.0.
    static cEdShot Record(std::int8_t pattern, std::int8_t count, std::int8_t dir, std::int16_t speed = 40) {
        cEdShot r;
        r.cFormation = pattern;
        r.cCount = count;
        r.cDirCode = dir;
        r.sSpeed = speed;
        r.bMirrorAngle = 0;
        r.bMirrorX = 0;
        return r;
    }
    // A fresh sink for each call means the result holds only this call's spawns.
    std::vector<Spawned> Fire(cChara& user, const cEdShot& r) {
        cRecordingSink sink;
        FireVolleys(user, r, sink);
        return sink.spawned;
    }
};

TEST_F(ShotPatternsTest, DirectionCodesTurnWithTheFacingAndCodesOutsideTheTableFireNothing) {
    struct Case {
        std::int8_t code;
        std::int32_t facing, index;
    };
    // Each case is a direction code, a facing and the expected table index. Codes 0 and 1 swap
    // indices 2 and 3 when the facing flips, and 4 and 5 swap 6 and 7. Codes 9 and 11 keep their
    // own number, while 13, -1 and 100 give -1.
    for (const Case k : {Case{0, 1, 3}, Case{0, 0, 2}, Case{1, 1, 2}, Case{1, 0, 3}, Case{4, 1, 7},
                         Case{4, 0, 6}, Case{5, 1, 6}, Case{5, 0, 7}, Case{9, 0, 9}, Case{11, 1, 11},
                         Case{13, 1, -1}, Case{-1, 1, -1}, Case{100, 0, -1}}) {
        cNpcChara& u = User(100, 100, 32, 32, k.facing);
        EXPECT_EQ(DirectionIndex(k.code, u), k.index) << int(k.code) << " facing " << k.facing;
        if (k.index < 0) {
            EXPECT_TRUE(Fire(u, Record(4, 3, k.code)).empty()) << int(k.code);
        }
    }
}

// A ring of count 2 gives two objects per volley, and cClonePerShot adds extra volleys. A value of
// 0 yields 2 spawns, 2 yields 3 volleys and 6 spawns, and -1 yields none.
TEST_F(ShotPatternsTest, VolleysRunCountPlusOneTimesAndACountOfZeroFiresNothing) {
    cNpcChara& u = User(100, 100);
    cEdShot r = Record(4, 2, 0);
    r.cClonePerShot = 0;
    EXPECT_EQ(Fire(u, r).size(), 2u);
    r.cClonePerShot = 2;
    r.sSpeedAdd = 10;
    const std::vector<Spawned> s = Fire(u, r);
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[5].volley, 2);
    // The last object is in volley 2. With sSpeed 40 plus sSpeedAdd 10 per volley, speed 60 gives
    // a length of 6.0.
    EXPECT_NEAR(std::hypot(s[5].vx, s[5].vy), 4.0 + 2 * 1.0, 1e-9); // speed step per volley
    r.cClonePerShot = -1;
    EXPECT_TRUE(Fire(u, r).empty());
    for (std::int8_t pattern = 0; pattern < 6; ++pattern) {
        cEdShot none = Record(pattern, 0, 0);
        // The origin and row settings are filled in so patterns 3 and 5 have what they need; the
        // empty result then comes from the count of 0 alone.
        none.byOpt1 = 2;
        none.sFormation[1] = 3;
        EXPECT_TRUE(Fire(u, none).empty()) << int(pattern);
    }
    EXPECT_TRUE(Fire(u, Record(6, 3, 0)).empty());
    EXPECT_TRUE(Fire(u, Record(-1, 3, 0)).empty());
}

TEST_F(ShotPatternsTest, FansSpreadSymmetricallyAndStartBesideTheUser) {
    // A 32 x 32 user centred at (100, 100), 16 x 16 shots.
    struct Case {
        std::int8_t dir, count;
        std::int16_t spacing;
        std::int32_t x, y;
        std::vector<double> angles;
    };
    // The user's centre is (100, 100) and shots are 16 x 16. Facing right, the shot starts at the
    // user's right edge, 116, with y 100 - 8 = 92. Spacing 10 for two shots gives 175 and 185
    // around 180, and spacing 20 for three gives 340, 0 and 20 around the left direction.
    const Case cases[] = {
        {3, 1, 0, 116, 92, {180}}, {3, 2, 10, 116, 92, {175, 185}}, {2, 3, 20, 69, 92, {340, 0, 20}},
        {8, 1, 0, 75, 75, {45}},   {11, 1, 0, 108, 108, {225}},     {6, 1, 0, 92, 68, {90}},
    };
    for (const Case& k : cases) {
        cNpcChara& u = User(84, 84);
        cEdShot r = Record(2, k.count, k.dir);
        r.sFormation[0] = k.spacing;
        const std::vector<Spawned> s = Fire(u, r);
        ASSERT_EQ(s.size(), k.angles.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_EQ(s[i].x, k.x) << int(k.dir);
            EXPECT_EQ(s[i].y, k.y) << int(k.dir);
            // Both sides go through fmod so that 360 and 0 compare as the same angle.
            EXPECT_NEAR(std::fmod(AngleOf(s[i]) + 360, 360), std::fmod(k.angles[i] + 360, 360), 1e-6)
                << int(k.dir) << " #" << i;
            EXPECT_NEAR(std::hypot(s[i].vx, s[i].vy), 4.0, 1e-9);
        }
    }
}

TEST_F(ShotPatternsTest, RingsGoRoundFromTheDirectionAndTheMirrorTurnsTheAngle) {
    cNpcChara& u = User(84, 84);
    const std::vector<Spawned> ring = Fire(u, Record(4, 4, 3));
    ASSERT_EQ(ring.size(), 4u);
    // Starting from direction 3 (right), a four-object ring steps 90 degrees each time. The
    // objects all start at the user's centre less half a shot, (92, 92).
    const double want[4][2] = {{4, 0}, {0, 4}, {-4, 0}, {0, -4}}; // right, down, left, up
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ring[i].x, 92);
        EXPECT_EQ(ring[i].y, 92);
        EXPECT_NEAR(ring[i].vx, want[i][0], 1e-9);
        EXPECT_NEAR(ring[i].vy, want[i][1], 1e-9);
    }
    // The mirror flag with angle 30, from the left direction (angle 0).
    for (const std::int32_t facing : {1, 0}) {
        cNpcChara& m = User(84, 84, 32, 32, facing);
        cEdShot r = Record(4, 1, 2);
        r.sAngleOfs = 30;
        r.bMirrorAngle = 1;
        const std::vector<Spawned> s = Fire(m, r);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_NEAR(AngleOf(s[0]), facing == 1 ? 330 : 30, 1e-6);
    }
}

TEST_F(ShotPatternsTest, RowsAndColumnsLayTheirObjectsOutBesideTheUser) {
    struct Case {
        std::int8_t pattern, dir;
        std::int32_t facing;
        std::vector<std::pair<std::int32_t, std::int32_t>> at;
        double vx, vy;
    };
    // A 32 x 32 user at (84, 84), three 16 x 16 objects with a gap of 16.
    const Case cases[] = {
        {0, 3, 1, {{116, 60}, {116, 92}, {116, 124}}, 4, 0},
        {0, 2, 1, {{69, 60}, {69, 92}, {69, 124}}, -4, 0},
        {0, 6, 1, {{60, 68}, {92, 68}, {124, 68}}, 0, -4},
        {0, 7, 1, {{60, 116}, {92, 116}, {124, 116}}, 0, 4},
        {1, 3, 1, {{116, 100}, {116, 68}, {116, 36}}, 4, 0},
        {1, 6, 0, {{69, 100}, {69, 68}, {69, 36}}, 0, -4},
        {1, 6, 1, {{116, 100}, {116, 68}, {116, 36}}, 0, -4},
    };
    for (const Case& k : cases) {
        cNpcChara& u = User(84, 84, 32, 32, k.facing);
        cEdShot r = Record(k.pattern, 3, k.dir);
        r.sFormation[0] = 1;
        const std::vector<Spawned> s = Fire(u, r);
        ASSERT_EQ(s.size(), k.at.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_EQ(s[i].x, k.at[i].first) << int(k.pattern) << "/" << int(k.dir) << " #" << i;
            EXPECT_EQ(s[i].y, k.at[i].second) << int(k.pattern) << "/" << int(k.dir) << " #" << i;
            EXPECT_NEAR(s[i].vx, k.vx, 1e-9);
            EXPECT_NEAR(s[i].vy, k.vy, 1e-9);
        }
    }
}

TEST_F(ShotPatternsTest, AimedFireWithoutATargetGoesStraightAhead) {
    for (const std::int32_t facing : {1, 0}) {
        cNpcChara& u = User(84, 84, 32, 32, facing);
        // Direction 6 alone would go up. With the aim flag set and no target, the shot instead
        // flies along the facing at speed 4.
        cEdShot r = Record(2, 1, 6); // up, but aimed
        r.byOpt3 = 1;
        const std::vector<Spawned> s = Fire(u, r);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_NEAR(s[0].vx, facing == 1 ? 4 : -4, 1e-9);
        EXPECT_NEAR(s[0].vy, 0, 1e-9);
    }
    // With a target below-right the fan turns to it.
    cNpcChara& u = User(84, 84);
    cNpcChara& t = User(284, 284);
    // Target slot 0 is the one the aimed fan turns toward; a target below-right gives positive vx
    // and vy.
    u.SetTarget(0, &t);
    cEdShot r = Record(2, 1, 6);
    r.byOpt3 = 1;
    const std::vector<Spawned> s = Fire(u, r);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_GT(s[0].vx, 0);
    EXPECT_GT(s[0].vy, 0);
}

TEST_F(ShotPatternsTest, AimedFireLeadsATargetTheAutoScrollCarries) {
    // The scroll carries 2 pixels a sub-step to the right; the target stands
    // below-right of the user.
    scene().ScrollX.dAutoSpeed = 2;
    const double f = Stage.dSubSteps;
    // A fan of one upward aims from its start's centre (100, 76) at the target's (300, 300).
    const double ux = 300 - 100, uy = 300 - 76;
    // From (100, 76) to (300, 300), atan2(-224, -200) is about -131.8 degrees, so this is about
    // 228.2 in the patterns' angles.
    const double straight = std::atan2(-uy, -ux) * 180 / 3.14159265358979323846 + 360;
    struct Case {
        const char* name;
        std::uint8_t targetCarried, noLead;
        bool led;
    };
    for (const Case k : {Case{"carried target: led", 1, 0, true}, Case{"no-lead flag: straight", 1, 1, false},
                         Case{"target not carried: straight", 0, 0, false}}) {
        cNpcChara& u = User(84, 84);
        cNpcChara& t = User(284, 284);
        // The three cases separate the two conditions for lead. It happens only when the target is
        // carried by the scroll and byOpt24 is clear.
        t.Def.ScrollSync = k.targetCarried;
        u.SetTarget(0, &t);
        cEdShot r = Record(2, 1, 6);
        r.byOpt3 = 1; // aimed
        r.byOpt24 = k.noLead;
        const std::vector<Spawned> s = Fire(u, r);
        ASSERT_EQ(s.size(), 1u) << k.name;
        // The speed stays the record's; led, the shot's own velocity plus the
        // carry points at the target, within the whole degree the aim keeps.
        EXPECT_NEAR(std::hypot(s[0].vx, s[0].vy), 4.0, 1e-9) << k.name;
        Spawned carried = s[0];
        // The scroll adds 2 pixels per sub-step, so over dSubSteps sub-steps the shot drifts 2 * f
        // to the right on top of its own velocity.
        carried.vx += 2 * f;
        const double flies = AngleOf(k.led ? carried : s[0]);
        EXPECT_NEAR(flies, straight, 1.0) << k.name;
        if (k.led) {
            // A led shot's own heading must differ visibly from the straight line, so a lead equal
            // to zero cannot pass.
            EXPECT_GT(std::abs(AngleOf(s[0]) - straight), 5.0) << k.name;
        }
    }
    scene().ScrollX.dAutoSpeed = 0;
}

TEST_F(ShotPatternsTest, SweepsStartAtTheRearScreenEdgeOnTheLineThroughTheOrigin) {
    scene().ScrollX.dPos = 100;
    scene().ScrollY.dPos = 50;
    struct Case {
        std::int16_t spacing;
        std::int32_t gapSwitch;
        std::int32_t secondColumnX;
    };
    // Each case sets a spacing, the gap switch and the expected x of the second column. Spacing 0
    // puts it 16 behind the first column at 624, and spacing 1 puts it 32 behind. With bShotSwitch
    // on, spacing 1 again gives 16.
    for (const Case k : {Case{0, 0, 608}, Case{1, 0, 592}, Case{1, 1, 608}}) {
        SystemData.bShotSwitch = k.gapSwitch;
        cNpcChara& u = User(300, 184); // centred at screen y 200
        cEdShot r = Record(3, 2, 2);
        r.byOpt1 = 2; // the user is the origin
        r.sFormation[0] = k.spacing;
        r.sFormation[1] = 3;
        r.sFormation[2] = 2;
        const std::vector<Spawned> s = Fire(u, r);
        ASSERT_EQ(s.size(), 6u);
        // Three rows 32 apart, centred on the user's screen y of 200 less half a shot: 192 - 32,
        // 192 and 192 + 32.
        const std::int32_t ys[3] = {160, 192, 224};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s[i].x, 100 + 624);
            EXPECT_EQ(s[i].y, 50 + ys[i]);
            EXPECT_EQ(s[3 + i].x, 100 + k.secondColumnX) << k.spacing << " " << k.gapSwitch;
            EXPECT_EQ(s[3 + i].y, 50 + ys[i]);
            EXPECT_NEAR(s[i].vx, -4, 1e-9);
        }
    }
    SystemData.bShotSwitch = 0;
    // Up-left from the screen centre: the bottom edge is nearer.
    cNpcChara& c = User(304, 224);
    cEdShot r = Record(3, 1, 8);
    r.byOpt1 = 2;
    r.sFormation[1] = 1;
    std::vector<Spawned> s = Fire(c, r);
    ASSERT_EQ(s.size(), 1u);
    // From the centre (320, 240), the line back down-right reaches y 480 at x 560, before the
    // right edge. The start is that point less one shot size, 16, on each axis.
    EXPECT_EQ(s[0].x, 100 + 560 - 16);
    EXPECT_EQ(s[0].y, 50 + 480 - 16);
    // An angle offset turns only the velocity.
    r.sAngleOfs = 90;
    s = Fire(c, r);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].x, 100 + 560 - 16);
    // The offset adds 90 to the 45-degree direction, giving 135, but the start stays on the
    // original line.
    EXPECT_NEAR(AngleOf(s[0]), 135, 1e-6);
}

TEST_F(ShotPatternsTest, PatternsNeedingAnOriginSpawnNothingWithoutOne) {
    cNpcChara& u = User(84, 84);
    for (const std::int8_t pattern : {3, 5})
        for (const std::uint8_t origin : {0, 3, 200}) {
            cEdShot r = Record(pattern, 2, 3);
            r.byOpt1 = origin;
            r.sFormation[0] = 2;
            r.sFormation[1] = 2;
            EXPECT_TRUE(Fire(u, r).empty()) << int(pattern) << " origin " << int(origin);
        }
}

TEST_F(ShotPatternsTest, AConvergingRingStandsOnACircleAndFliesToItsCentre) {
    cNpcChara& u = User(84, 84);
    cEdShot r = Record(5, 4, 2);
    r.byOpt1 = 2;
    r.sFormation[0] = 2; // radius 32
    const std::vector<Spawned> s = Fire(u, r);
    ASSERT_EQ(s.size(), 4u);
    // Offsets of 32 x cos and sin, each + 0.5 cut toward zero: -31.5 gives -31.
    const std::int32_t at[4][2] = {{124, 92}, {92, 124}, {61, 92}, {92, 61}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s[i].x, at[i][0]) << i;
        EXPECT_EQ(s[i].y, at[i][1]) << i;
        // Each flies toward the centre (92, 92).
        const double dx = 92 - s[i].x, dy = 92 - s[i].y;
        // A zero cross product means the velocity is parallel to the line to the centre, and a
        // positive dot product means it points toward the centre rather than away.
        EXPECT_NEAR(s[i].vx * dy - s[i].vy * dx, 0, 1e-6) << i;
        EXPECT_GT(s[i].vx * dx + s[i].vy * dy, 0) << i;
    }
}

} // namespace
