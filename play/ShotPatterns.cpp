/*
 * Turns a shot or summon record and its user into spawn descriptions handed one by one to a sink.
 * FireVolleys and FireSummon fill a SHOTSPAWN, set each volley's offsets, then call RunPattern,
 * which picks one of six layout routines by the record's pattern number. Each routine writes a
 * start point, per-object steps and a velocity into the spawn, adds the volley offsets once, and
 * calls Spawn for every object. Positions are world pixels, the screen rectangle plus the scroll.
 * Angles are degrees from left toward up, and an angle a moves at (-cos a, -sin a) times the
 * speed.
 */
#include "play/ShotPatterns.h"

#include "engine/Chara.h"
#include "engine/EngineScene.h"
#include "engine/HeroChara.h"
#include "engine/Motion.h"
#include "foundation/Truncate.h"
#include "graphics/RandRange.h"
#include "play/ShotRecord.h"
#include "project/Stage.h"
#include "project/SystemData.h"

#include <cmath>

namespace {

constexpr double kRad = 0.017453292519943278;
constexpr double kDeg = 57.29577951308232;

// These values index DirectionAngle's table, for example kUpLeft is 45 degrees and kDownRight is
// 225.
enum : std::int32_t {
    kLeft = 2,
    kRight = 3,
    kUp = 6,
    kDown = 7,
    kUpLeft = 8,
    kDownLeft = 9,
    kUpRight = 10,
    kDownRight = 11,
};

// Relies on the four diagonals being the contiguous values 8 to 11.
bool IsDiagonal(std::int32_t dir) {
    return dir >= kUpLeft && dir <= kDownRight;
}

// The velocity of angle a (degrees) at speed s.
void VelocityOfAngle(double a, double s, SHOTSPAWN& sp) {
    // Screen y grows downward, so a = 90 with s = 2 gives dVX of about 0 and dVY = -2, moving up,
    // while a = 180 gives dVX = 2, moving right.
    sp.dVX = -std::cos(a * kRad) * s;
    sp.dVY = -std::sin(a * kRad) * s;
}

// An object's rectangle on the screen: left, top, right, bottom, width, height.
struct cScreenRect {
    std::int32_t l, t, r, b, w, h;
};

cScreenRect RectOf(cStageObj& o) {
    // The rectangle is refreshed before its fields are read, so callers get the object's current
    // place.
    o.UpdateScreenRect();
    return {o.nScrLeft, o.nScrTop, o.nScrRight, o.nScrBottom, o.nScrWidth, o.nScrHeight};
}

// What every pattern routine works with.
struct cPatternRun {
    // Holds references only, so a run must not outlive the RunPattern call that builds it. u and
    // the scroll are captured once, at the start of the run.
    cChara& user;
    const cEdShot& rec;
    SHOTSPAWN& sp;
    cSpawnSink& sink;
    cScreenRect u;
    double sx, sy; // the scroll position

    std::int32_t Count() const { return shot_record::Count(rec); }
    // Spacing is stored in 16-pixel units, so a spacing of 2 gives a 32-pixel gap.
    std::int32_t Gap() const { return shot_record::Spacing(rec) * 16; }
    bool Aimed() const { return shot_record::Aimed(rec); }
    // Straight patterns keep the axis-aligned layout of their direction, with no turned velocity.
    bool Straight() const { return sp.nAngle == 0 && !Aimed(); }
    double AimFrom(double x, double y) const { return GetAimAngle(x, y, user, rec, sp); }
    // The base angle of the pattern from its reference point.
    double BaseAngle(double x, double y) const {
        // When aimed, GetAimAngle may also rewrite sp.dSpeed while the target is being led.
        return (Aimed() ? AimFrom(x, y) : DirectionAngle(sp.nDir)) + sp.nAngle;
    }
    // The base angle aimed from the centre of the first object.
    double BaseAngleFromStart() const {
        return BaseAngle(sp.nStartX + sp.nWidth / 2.0, sp.nStartY + sp.nHeight / 2.0);
    }
    // Must run exactly once after a placement; a second call would shift the start by the offsets
    // again.
    void AddOffsets() {
        sp.nStartX += sp.nOffsetX;
        sp.nStartY += sp.nOffsetY;
    }
    // The objects of a row or column, one step apart.
    void SpawnLine() {
        // Every object of the line shares the current velocity, and a count of zero or less spawns
        // nothing.
        sp.nX = sp.nStartX;
        sp.nY = sp.nStartY;
        for (std::int32_t i = 0; i < Count(); ++i) {
            sink.Spawn(sp);
            sp.nX += sp.nStepX;
            sp.nY += sp.nStepY;
        }
    }
};

// The start point beside the user on the side of the direction, before the offsets.
// The view and the user's screen place may each stand near the int's end
// (scroll limits far off the map, a huge draw offset): their sums are doubles,
// whole numbers as before.
void FanStart(const cPatternRun& p, std::int32_t dir, std::int32_t& x, std::int32_t& y) {
    const cScreenRect& u = p.u;
    const std::int32_t w = p.sp.nWidth, h = p.sp.nHeight;
    // The scroll is cut to whole pixels before use. The half sizes are int divisions done before
    // they are added to these doubles.
    const double sx = std::trunc(p.sx), sy = std::trunc(p.sy);
    const double cx = sx + u.l + u.w / 2, cy = sy + u.t + u.h / 2;
    const double leftX = cx - (u.w / 2 + w / 2 - 1) * kInvSqrt2 - w / 2;
    const double rightX = cx + (u.w - u.w / 2 + w / 2) * kInvSqrt2 - w / 2;
    const double upY = cy - (u.h / 2 + h / 2) * kInvSqrt2 - h / 2;
    const double downY = cy + (u.h - u.h / 2 + h / 2) * kInvSqrt2 - h / 2;
    switch (dir) {
    case kLeft:
        // Example: u.l = 100, w = 16 and sx = 0 give x = 85, so the object ends at the user's left
        // edge.
        x = Trunc32(sx + u.l + 1 - w), y = Trunc32(cy - h / 2);
        break;
    case kRight:
        x = Trunc32(sx + u.r + 1), y = Trunc32(cy - h / 2);
        break;
    case kUp:
        x = Trunc32(cx - w / 2), y = Trunc32(sy + u.t - h);
        break;
    case kDown:
        x = Trunc32(cx - w / 2), y = Trunc32(sy + u.b + 1);
        break;
    case kUpLeft:
        x = Trunc32(leftX), y = Trunc32(upY);
        break;
    case kDownLeft:
        x = Trunc32(leftX), y = Trunc32(downY);
        break;
    case kUpRight:
        x = Trunc32(rightX), y = Trunc32(upY);
        break;
    case kDownRight:
        x = Trunc32(rightX), y = Trunc32(downY);
        break;
    // An unknown direction leaves x and y as the caller set them.
    default:
        break;
    }
}

void PlaceFanStraight(cPatternRun& p) {
    FanStart(p, p.sp.nDir, p.sp.nStartX, p.sp.nStartY);
}

// The first object just outside the user in the direction of angle a.
void PlaceByAngle(cPatternRun& p, double a) {
    const cScreenRect& u = p.u;
    const std::int32_t w = p.sp.nWidth, h = p.sp.nHeight;
    // The rectangle from the user's centre to the object's centre, pre-scaled by 1/sqrt2 so that a
    // rotation by a + 225 degrees puts it back along the angle.
    const double dx = (w / 2 + (u.r - u.l) - u.w / 2 + 1) * kInvSqrt2;
    const double dy = (h / 2 + (u.b - u.t) - u.h / 2 + 1) * kInvSqrt2;
    const double t = (a + 225) * kRad;
    // For a = 0 with dx equal to dy, the y terms cancel, so the object sits level with the user.
    // Its centre lies w/2 + (r-l) - u.w/2 + 1 pixels left of the user's centre.
    p.sp.nStartX = Trunc32(u.l + u.w / 2 + p.sx + std::sin(t) * dy + std::cos(t) * dx - w / 2);
    p.sp.nStartY = Trunc32(u.t + u.h / 2 + p.sy + std::sin(t) * dx - std::cos(t) * dy - h / 2);
}

void PlaceRowStraight(cPatternRun& p) {
    SHOTSPAWN& sp = p.sp;
    const cScreenRect& u = p.u;
    const std::int32_t n = p.Count(), g = p.Gap(), w = sp.nWidth, h = sp.nHeight;
    const double s = sp.dSpeed, k = kInvSqrt2;
    const double cx = u.l + u.w / 2 + p.sx, cy = u.t + u.h / 2 + p.sy;
    // Centres the row on the user. Example: n = 3, g = 32 and h = 16 give cy - 56, and a step of
    // 48 puts the middle object at cy - 8 to cy + 8.
    const std::int32_t acrossY = Trunc32(cy - (n - 1) * g / 2 - (h / 2) * n);
    const std::int32_t acrossX = Trunc32(cx - (n - 1) * g / 2 - (w / 2) * n);
    std::int32_t tx = 0, ty = 0;
    // tx and ty are filled only for diagonals; the straight cases never read them.
    if (IsDiagonal(sp.nDir)) FanStart(p, sp.nDir, tx, ty);
    const double diagX = tx - (n - 1) * (w / 2 + g / 2) * k;
    const double upY = ty + (n - 1) * (h / 2 + g / 2) * k, downY = ty - (n - 1) * (h / 2 + g / 2) * k;
    // Diagonal rows step along the other diagonal by (size + gap)/sqrt2, truncated.
    const std::int32_t stepW = Trunc32((w + g) * k), stepH = Trunc32((h + g) * k);
    switch (sp.nDir) {
    case kLeft:
    case kRight:
        sp.nStartX = Trunc32(sp.nDir == kLeft ? u.l + p.sx + 1 - w : u.r + p.sx + 1);
        sp.nStartY = acrossY;
        sp.nStepX = 0, sp.nStepY = h + g;
        sp.dVX = sp.nDir == kLeft ? -s : s, sp.dVY = 0;
        break;
    case kUp:
    case kDown:
        sp.nStartX = acrossX;
        sp.nStartY = Trunc32(sp.nDir == kUp ? u.t + p.sy - h : u.b + p.sy + 1);
        sp.nStepX = w + g, sp.nStepY = 0;
        sp.dVX = 0, sp.dVY = sp.nDir == kUp ? -s : s;
        break;
    case kUpLeft:
        sp.nStartX = Trunc32(diagX), sp.nStartY = Trunc32(upY);
        sp.nStepX = stepW, sp.nStepY = -stepH;
        sp.dVX = -s * k, sp.dVY = -s * k;
        break;
    case kDownLeft:
        sp.nStartX = Trunc32(diagX), sp.nStartY = Trunc32(downY);
        sp.nStepX = stepW, sp.nStepY = stepH;
        sp.dVX = -s * k, sp.dVY = s * k;
        break;
    case kUpRight:
        sp.nStartX = Trunc32(diagX), sp.nStartY = Trunc32(downY);
        sp.nStepX = stepW, sp.nStepY = stepH;
        sp.dVX = s * k, sp.dVY = -s * k;
        break;
    case kDownRight:
        sp.nStartX = Trunc32(diagX), sp.nStartY = Trunc32(upY);
        sp.nStepX = stepW, sp.nStepY = -stepH;
        sp.dVX = s * k, sp.dVY = s * k;
        break;
    default:
        break;
    }
    p.AddOffsets();
}

void PlaceRowAngled(cPatternRun& p) {
    SHOTSPAWN& sp = p.sp;
    // Without a free start, the straight layout is kept and only the velocity is turned toward the
    // base angle.
    if (!shot_record::FreeStart(p.rec)) {
        PlaceRowStraight(p);
        VelocityOfAngle(p.BaseAngleFromStart(), sp.dSpeed, sp);
        return;
    }
    const double ux = p.u.l + p.u.w / 2 + p.sx, uy = p.u.t + p.u.h / 2 + p.sy;
    // The angle is first taken from the user's centre, since the first object's place depends on
    // it.
    double a = p.BaseAngle(ux, uy);
    PlaceByAngle(p, a);
    // After placement an aimed shot re-aims from where the first object really is.
    if (p.Aimed()) a = p.BaseAngleFromStart();
    const std::int32_t n = p.Count(), g = p.Gap(), w = sp.nWidth, h = sp.nHeight;
    const double c = std::cos(a * kRad), s = std::sin(a * kRad);
    // The row is laid perpendicular to the angle and moved back (n-1)/2 steps to centre it. For
    // example, a = 0 gives sign -1, nStepX = 0 and nStepY = -(h+g), with the start moved down by
    // (n-1)(g+h)/2.
    const bool opposite = (s < 0) != (c < 0);
    const double sign = opposite ? 1 : -1;
    sp.nStartX += Trunc32(sign * (w / 2 + g / 2) * (n - 1) * s);
    sp.nStepX = Trunc32(-sign * (w + g) * s);
    sp.nStartY -= Trunc32(sign * (g / 2 + h / 2) * (n - 1) * c);
    sp.nStepY = Trunc32(sign * (h + g) * c);
    p.AddOffsets();
    VelocityOfAngle(a, sp.dSpeed, sp);
}

void PatternRow(cPatternRun& p) {
    // Straight rows fire along their direction; any angle or aim goes through the angled
    // placement.
    if (p.Straight())
        PlaceRowStraight(p);
    else
        PlaceRowAngled(p);
    p.SpawnLine();
}

void PlaceColumnStraight(cPatternRun& p) {
    SHOTSPAWN& sp = p.sp;
    const cScreenRect& u = p.u;
    const std::int32_t dir = sp.nDir;
    const bool vertical = dir == kUp || dir == kDown;
    // Up and down have no side of their own, so the user's facing decides: nFacing 0 puts the
    // column on the left.
    const bool left = dir == kLeft || dir == kUpLeft || dir == kDownLeft || (vertical && p.user.nFacing == 0);
    sp.nStartX = Trunc32(left ? u.l + p.sx + 1 - sp.nWidth : u.r + p.sx + 1);
    // The column starts level with the user's bottom and climbs one object plus gap per step.
    sp.nStartY = Trunc32(u.b + p.sy - sp.nHeight + 1);
    sp.nStepX = 0;
    sp.nStepY = -(sp.nHeight + p.Gap());
    // d is the per-axis speed of a diagonal, so each diagonal moves at the full speed s.
    const double s = sp.dSpeed, d = s * kInvSqrt2;
    switch (dir) {
    case kLeft:
        sp.dVX = -s, sp.dVY = 0;
        break;
    case kRight:
        sp.dVX = s, sp.dVY = 0;
        break;
    case kUp:
        sp.dVX = 0, sp.dVY = -s;
        break;
    case kDown:
        sp.dVX = 0, sp.dVY = s;
        break;
    case kUpLeft:
        sp.dVX = -d, sp.dVY = -d;
        break;
    case kDownLeft:
        sp.dVX = -d, sp.dVY = d;
        break;
    case kUpRight:
        sp.dVX = d, sp.dVY = -d;
        break;
    case kDownRight:
        sp.dVX = d, sp.dVY = d;
        break;
    default:
        break;
    }
    p.AddOffsets();
}

void PatternColumn(cPatternRun& p) {
    PlaceColumnStraight(p);
    // Only the velocity turns here; the column keeps its straight positions.
    if (!p.Straight()) VelocityOfAngle(p.BaseAngleFromStart(), p.sp.dSpeed, p.sp);
    p.SpawnLine();
}

void PatternFan(cPatternRun& p) {
    SHOTSPAWN& sp = p.sp;
    // An aimed fan without a free start still sits beside the user on the side of its direction.
    if (p.Straight() || !shot_record::FreeStart(p.rec)) {
        PlaceFanStraight(p);
    } else {
        // The volley offsets are included here, so the aim is taken from the offset centre and not
        // the bare user.
        const double ux = p.u.l + p.u.w / 2 + p.sx + sp.nOffsetX, uy = p.u.t + p.u.h / 2 + p.sy + sp.nOffsetY;
        PlaceByAngle(p, p.BaseAngle(ux, uy));
    }
    p.AddOffsets();
    const std::int32_t n = p.Count();
    // For a fan the spacing is degrees, not 16-pixel units.
    const double d = shot_record::Spacing(p.rec);
    // Taken after AddOffsets, so an aimed fan aims from its real start.
    const double base = p.BaseAngleFromStart();
    // Centres the spread on the base. n = 3, d = 15 and base 90 give 75, 90 and 105; n = 4 gives
    // 67.5, 82.5, 97.5 and 112.5.
    double angle = n % 2 == 0 ? base - (n / 2 - 0.5) * d : base - (n / 2) * d;
    sp.nX = sp.nStartX;
    sp.nY = sp.nStartY;
    // Every object of a fan starts at the same point and differs only in velocity.
    for (std::int32_t i = 0; i < n; ++i) {
        VelocityOfAngle(angle, sp.dSpeed, sp);
        p.sink.Spawn(sp);
        angle += d;
    }
}

// The origin object of the sweeping and converging patterns, or none.
cStageObj* OriginObject(const cPatternRun& p) {
    switch (shot_record::Origin(p.rec)) {
    case 0:
        return p.user.TargetAt(shot_record::TargetSlot(p.rec));
    case 1: {
        const cVector<cHeroChara*>& heroes = Scene().HeroList;
        // An empty hero list gives no origin.
        return heroes.empty() ? nullptr : heroes.front();
    }
    case 2:
        return &p.user;
    default:
        return nullptr; // no origin: nothing can be placed
    }
}

void PlaceGridStraight(cPatternRun& p, cStageObj& origin) {
    SHOTSPAWN& sp = p.sp;
    const cScreenRect o = RectOf(origin);
    const std::int32_t ox = o.l + o.w / 2, oy = o.t + o.h / 2;
    const std::int32_t w = sp.nWidth, h = sp.nHeight;
    // While SystemData.bShotSwitch is set, objects along a line touch with no gap.
    const std::int32_t g = SystemData.bShotSwitch ? 0 : p.Gap();
    // pitch is the distance between the parallel lines, in 16-pixel units like the gap.
    const std::int32_t pitch = shot_record::SecondSpacing(p.rec) * 16;
    const std::int32_t n = shot_record::InnerCount(p.rec);
    const double k = kInvSqrt2, SX = p.sx, SY = p.sy, s = sp.dSpeed;
    auto set = [&](double x, double y, std::int32_t stepX, std::int32_t stepY, double vx, double vy,
                   std::int32_t rowX, std::int32_t rowY) {
        sp.nStartX = Trunc32(x), sp.nStartY = Trunc32(y);
        sp.nStepX = stepX, sp.nStepY = stepY;
        sp.dVX = vx, sp.dVY = vy;
        sp.nRowStepX = rowX, sp.nRowStepY = rowY;
    };
    const std::int32_t dW = Trunc32((w + g) * k), dH = Trunc32((h + g) * k), dP = Trunc32(pitch * k);
    switch (sp.nDir) {
    // Each straight grid starts at the far end across from the origin, opposite its direction, and
    // is centred on the origin's centre on the other axis.
    case kLeft:
        set(SX + 640 - w, SY + oy - h / 2, -(w + g), 0, -s, 0, 0, pitch);
        break;
    case kRight:
        set(SX, SY + oy - h / 2, w + g, 0, s, 0, 0, pitch);
        break;
    case kUp:
        set(SX + ox - w / 2, SY + 480 - h, 0, -(h + g), 0, -s, pitch, 0);
        break;
    case kDown:
        set(SX + ox - w / 2, SY, 0, h + g, 0, s, pitch, 0);
        break;
    case kUpLeft: {
        // The start lies on the diagonal through the origin's centre, moved by the smaller of a
        // and b. Example: ox = 500 and oy = 100 give a = 140, b = 380, so the start is taken a
        // pixels along that diagonal.
        const std::int32_t a = 640 - ox, b = 480 - oy;
        if (a < b)
            set(SX + 640 - w, SY + oy + a - h, -dW, -dH, -s * k, -s * k, dP, -dP);
        else
            set(SX + ox + b - w, SY + 480 - h, -dW, -dH, -s * k, -s * k, dP, -dP);
        break;
    }
    case kDownLeft: {
        const std::int32_t a = 640 - ox, b = oy;
        if (a < b)
            set(SX + 640 - w, SY + oy - a, -dW, dH, -s * k, s * k, dP, dP);
        else
            set(SX + ox + b - w, SY, -dW, dH, -s * k, s * k, dP, dP);
        break;
    }
    case kUpRight: {
        const std::int32_t a = ox, b = 480 - oy;
        if (a < b)
            set(SX, SY + oy + a - h, dW, -dH, s * k, -s * k, dP, dP);
        else
            set(SX + ox - b, SY + 480 - h, dW, -dH, s * k, -s * k, dP, dP);
        break;
    }
    case kDownRight: {
        const std::int32_t a = ox, b = oy;
        if (a < b)
            set(SX, SY + oy - a, dW, dH, s * k, s * k, dP, -dP);
        else
            set(SX + ox - b, SY, dW, dH, s * k, s * k, dP, -dP);
        break;
    }
    default:
        break;
    }
    // Moves the start back by half the span of the inner lines to centre them. Example: pitch 32
    // gives q = 32 for n = 3 and q = 48 for n = 4; diagonals move by q/sqrt2 on each axis.
    if (n >= 2) {
        const std::int32_t q = ((n - 1) / 2) * pitch + (n % 2 == 0 ? pitch / 2 : 0);
        const std::int32_t d = Trunc32(q * k);
        switch (sp.nDir) {
        case kLeft:
        case kRight:
            sp.nStartY -= q;
            break;
        case kUp:
        case kDown:
            sp.nStartX -= q;
            break;
        case kUpLeft:
        case kDownRight:
            sp.nStartX -= d, sp.nStartY += d;
            break;
        case kDownLeft:
        case kUpRight:
            sp.nStartX -= d, sp.nStartY -= d;
            break;
        default:
            break;
        }
    }
    p.AddOffsets();
}

void PatternFromObject(cPatternRun& p) {
    cStageObj* origin = OriginObject(p);
    // An absent origin fires nothing.
    if (!origin) return;
    SHOTSPAWN& sp = p.sp;
    PlaceGridStraight(p, *origin);
    // An angle offset turns only the velocity; the grid keeps its direction.
    if (sp.nAngle != 0) VelocityOfAngle(DirectionAngle(sp.nDir) + sp.nAngle, sp.dSpeed, sp);
    sp.nX = sp.nStartX;
    sp.nY = sp.nStartY;
    const std::int32_t inner = shot_record::InnerCount(p.rec);
    for (std::int32_t c = 0; c < p.Count(); ++c) {
        // A copy walks each inner line, so sp keeps the outer position for the next step.
        SHOTSPAWN column = sp;
        for (std::int32_t i = 0; i < inner; ++i) {
            p.sink.Spawn(column);
            column.nX += column.nRowStepX;
            column.nY += column.nRowStepY;
        }
        sp.nX += sp.nStepX;
        sp.nY += sp.nStepY;
    }
}

void PatternRing(cPatternRun& p) {
    SHOTSPAWN& sp = p.sp;
    const std::int32_t n = p.Count();
    // Returning here also keeps 360/n from dividing by zero.
    if (n <= 0) return;
    sp.nX = sp.nStartX = Trunc32(p.u.l + p.u.w / 2 + p.sx - sp.nWidth / 2) + sp.nOffsetX;
    sp.nY = sp.nStartY = Trunc32(p.u.t + p.u.h / 2 + p.sy - sp.nHeight / 2) + sp.nOffsetY;
    // The ring ignores the aim flag and turns only by direction and angle offset. Example: n = 8
    // spaces the objects 45 degrees apart.
    double angle = DirectionAngle(sp.nDir) + sp.nAngle;
    const double step = 360.0 / n;
    for (std::int32_t i = 0; i < n; ++i) {
        VelocityOfAngle(angle, sp.dSpeed, sp);
        p.sink.Spawn(sp);
        angle += step;
    }
}

void PatternConvergingRing(cPatternRun& p) {
    cStageObj* origin = OriginObject(p);
    const std::int32_t n = p.Count();
    if (!origin || n <= 0) return;
    SHOTSPAWN& sp = p.sp;
    const cScreenRect o = RectOf(*origin);
    // The centre is the origin's, and cx and cy already hold the object's top-left for that
    // centre, offsets included.
    const std::int32_t cx = Trunc32(o.l + o.w / 2 + p.sx - sp.nWidth / 2) + sp.nOffsetX;
    const std::int32_t cy = Trunc32(o.t + o.h / 2 + p.sy - sp.nHeight / 2) + sp.nOffsetY;
    const double r = shot_record::Spacing(p.rec) * 16.0;
    double angle = DirectionAngle(sp.nDir) + sp.nAngle;
    const double step = 360.0 / n;
    for (std::int32_t i = 0; i < n; ++i) {
        const double c = std::cos(angle * kRad), s = std::sin(angle * kRad);
        // The position offset is (cos, sin)·r while the velocity is -(cos, sin)·speed, so every
        // object heads toward the centre. For example, angle 0 with r = 32 starts 32 pixels right,
        // moving left.
        sp.nX = cx + Trunc32(c * r + 0.5);
        sp.nY = cy + Trunc32(s * r + 0.5);
        VelocityOfAngle(angle, sp.dSpeed, sp);
        p.sink.Spawn(sp);
        angle += step;
    }
}

using PatternFn = void (*)(cPatternRun&);
// The array position is the record's pattern number, 0 to 5.
constexpr PatternFn kShotPatternTable[] = {PatternRow,        PatternColumn, PatternFan,
                                           PatternFromObject, PatternRing,   PatternConvergingRing};

// Runs the record's pattern once; a pattern outside the table lays out nothing.
void RunPattern(cChara& user, const cEdShot& rec, SHOTSPAWN& sp, cSpawnSink& sink) {
    const std::int32_t pattern = shot_record::Pattern(rec);
    // Out-of-range numbers, negatives included, spawn nothing.
    if (pattern < 0 || pattern >= static_cast<std::int32_t>(std::size(kShotPatternTable))) return;
    const cSceneState& s = Scene();
    cPatternRun run{user, rec, sp, sink, RectOf(user), s.ScrollX.dPos, s.ScrollY.dPos};
    kShotPatternTable[pattern](run);
}

void SetVolleyOffsets(const cChara& user, const cEdShot& rec, SHOTSPAWN& sp) {
    // The offsets depend on the volley number and the user's facing, so they are set before each
    // run.
    sp.nOffsetX = Trunc32(rec.GetOffsetX(sp.sVolley, user.nFacing));
    sp.nOffsetY = Trunc32(rec.GetOffsetY(sp.sVolley, user.nFacing));
}

// The angle of a volley with the mirror and random rules.
std::int32_t VolleyAngle(const cChara& user, const cEdShot& rec, std::int32_t angle) {
    // Mirrors for a right-facing user, for example 30 becomes 330. The spread then adds a random
    // amount between -sSpread and sSpread.
    if (rec.bMirrorAngle && user.nFacing == 1) angle = 360 - angle;
    if (rec.sSpread != 0) angle += RandRange(-rec.sSpread, rec.sSpread);
    return angle;
}

} // namespace

std::int32_t DirectionIndex(std::int32_t code, const cChara& user) {
    const bool right = user.nFacing == 1;
    switch (code) {
    // Codes 0 and 1 are relative to facing: 0 forward, 1 backward. Codes 4 and 5 swap up and down
    // by facing.
    case 0:
        return right ? kRight : kLeft;
    case 1:
        return right ? kLeft : kRight;
    case 4:
        return right ? kDown : kUp;
    case 5:
        return right ? kUp : kDown;
    case 12: {
        // Toward the player's character: ahead when it stands level with the user.
        const cVector<cHeroChara*>& heroes = Scene().HeroList;
        const cChara* hero = heroes.empty() ? nullptr : heroes.front();
        if (hero && hero != &user) {
            const double hx = hero->dX + hero->nWidth / 2.0, ux = user.dX + user.nWidth / 2.0;
            if (hx < ux) return kLeft;
            if (hx > ux) return kRight;
        }
        // With no hero, the user itself as the hero, or level centres, the shot goes forward.
        return right ? kRight : kLeft;
    }
    case kLeft:
    case kRight:
    case kUp:
    case kDown:
    case kUpLeft:
    case kDownLeft:
    case kUpRight:
    case kDownRight:
        // Codes that are already direction indices pass through; codes 4 and 5 are taken above
        // first.
        return code;
    default:
        return -1;
    }
}

std::int32_t DirectionAngle(std::int32_t index) {
    static constexpr std::int32_t kAngles[12] = {0, 0, 0, 180, 0, 0, 90, 270, 45, 315, 135, 225};
    // Indices outside the table give 0, and so do the unused slots 0, 1, 4 and 5.
    return index >= 0 && index < 12 ? kAngles[index] : 0;
}

std::int32_t GetAimAngle(double x, double y, const cChara& user, const cEdShot& record, SHOTSPAWN& sp) {
    cChara* target = user.TargetAt(shot_record::TargetSlot(record));
    // With no target the angle is straight ahead: 0 (left) for facing 0, otherwise 180 (right).
    if (!target) return user.nFacing == 0 ? 0 : 180;
    const cScreenRect t = RectOf(*target);
    const cSceneState& s = Scene();
    const double tx = t.l + t.w / 2.0 + s.ScrollX.dPos, ty = t.t + t.h / 2.0 + s.ScrollY.dPos;
    // A target the auto-scroll carries is led: the shot's own velocity is the
    // one that, with the scroll's carry, flies at the target.
    const bool scrolling = s.ScrollX.CarrySpeed() != 0 || s.ScrollY.CarrySpeed() != 0;
    if (scrolling && !shot_record::NoLead(record) && target->Def.ScrollSync != 0) {
        // The velocity is worked out per sub-step, so the speed is divided by dSubSteps going in
        // and multiplied by it coming out.
        const double f = Stage.dSubSteps;
        double vx = 0, vy = 0;
        std::int32_t facing = 0;
        VelocityToward(x, y, tx, ty, sp.dSpeed / f, true, shot_record::FollowsScroll(record), vx, vy, facing);
        sp.dSpeed = std::sqrt(vx * vx + vy * vy) * f;
        // Adding 180 turns atan2's angle from the +x axis into this file's convention. A target
        // due right gives atan2 0, which becomes 180, and 180 moves right.
        return Trunc32(std::atan2(vy, vx) * kDeg + 180);
    }
    // Example: a target straight below gives atan2 90, plus 180 makes 270, moving down; 0.5 is
    // added before truncation.
    return Trunc32(std::atan2(ty - y, tx - x) * kDeg + 180 + 0.5);
}

void FireVolleys(cChara& user, const cEdShot& rec, cSpawnSink& sink) {
    SHOTSPAWN sp;
    // Width and height are both scale×16, so scale 2 makes 32×32 objects.
    sp.nWidth = sp.nHeight = shot_record::Scale(rec) * 16;
    sp.nDir = DirectionIndex(shot_record::DirCode(rec), user);
    // An unknown direction code fires nothing.
    if (sp.nDir < 0) return;
    sp.nAngle = VolleyAngle(user, rec, rec.sAngleOfs);
    // Stored in tenths: sSpeed 25 gives 2.5 pixels per frame.
    sp.dSpeed = rec.sSpeed / 10.0;
    const double speedStep = rec.sSpeedAdd / 10.0;
    sp.nValueA = rec.sRange;
    sp.nValueB = rec.sLife;
    const std::int32_t volleys = shot_record::Volleys(rec);
    // One spawn carries across volleys. Each pattern re-places start, step and position, while
    // speed, angle, range and life advance here, along with any speed an aim's lead left.
    for (std::int32_t v = 0; v < volleys; ++v) {
        sp.sVolley = static_cast<std::int16_t>(v);
        SetVolleyOffsets(user, rec, sp);
        RunPattern(user, rec, sp, sink);
        sp.dSpeed += speedStep;
        // Each angle comes from the base and never from the last angle, so mirror and spread apply
        // once per volley. Example: sAngleOfs 10 and add 5 give 10, 15 and 20.
        sp.nAngle = VolleyAngle(user, rec, rec.sAngleOfsAdd * (v + 1) + rec.sAngleOfs);
        sp.nValueA += rec.sRangeAdd;
        sp.nValueB += rec.sLifeAdd;
    }
}

void FireSummon(cChara& user, const cEdShot& rec, std::int32_t width, std::int32_t height, cSpawnSink& sink) {
    SHOTSPAWN sp;
    sp.nWidth = width;
    sp.nHeight = height;
    sp.nDir = DirectionIndex(shot_record::DirCode(rec), user);
    if (sp.nDir < 0) return;
    // A summon has a fixed speed of 1, angle offset 0 and a single volley, but is laid out by the
    // record's pattern like a shot.
    sp.dSpeed = 1.0;
    sp.sVolley = 0;
    SetVolleyOffsets(user, rec, sp);
    RunPattern(user, rec, sp, sink);
}
