// The effect blits made of ordinary blits, each gathered into one quad batch
// so that the Direct3D face draws them in one go.
#include "graphics/Effects.h"

#include "graphics/Graphics.h"
#include "graphics/GraphicsGlobals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Opens a quad batch for the length of one effect.
class cBatch {
public:
    // The batch opens on construction and is flushed when the object leaves scope, so every blit
    // an effect makes, early returns included, lands in one batch; copying is deleted so the flush
    // runs once.
    explicit cBatch(int group) { DDBeginQuadBatch(group); }
    ~cBatch() { DDFlushQuadBatch(); }
    cBatch(const cBatch&) = delete;
    cBatch& operator=(const cBatch&) = delete;
};

} // namespace

void DDBltWave(DDSURFACEDATA* dst, int x, int y, int w, int h, int frequency, double amplitude, int phase,
               int strip, DDSURFACEDATA* src, int sx, int sy, DWORD transparent, int horizontal) {
    const int length = horizontal ? w : h;
    if (strip < 1 || length < 1) return;
    cBatch batch(0);
    // Worked out in floating point: a picture wider than 360 pixels still
    // gets its fraction of a degree per pixel.
    const double k = frequency * std::numbers::pi / 180.0;
    // Strips run along the length, and each one's angle advances before it is drawn: with length
    // 100 and strip 10, the step is 3.6 degrees and the first strip already uses a = 36. The sine
    // is truncated toward zero, and the last strip is cut short, e.g. 5 pixels when length is 95.
    const double step = 360.0 / length;
    double a = 0;
    for (int c = 0; c < length; c += strip) {
        a += step * strip;
        const int part = std::min(strip, length - c);
        const int shift = static_cast<int>(std::sin((phase + a) * k) * amplitude);
        if (horizontal)
            DDBltFast(dst, x + c, y + shift, part, h, src, sx + c, sy, transparent);
        else
            DDBltFast(dst, x + shift, y + c, w, part, src, sx, sy + c, transparent);
    }
}

HRESULT DDBltStripShift(DDSURFACEDATA* dst, int x, int y, int w, int h, int strip, int offset,
                        DDSURFACEDATA* src, int sx, int sy, DWORD transparent, int horizontal) {
    if (strip == 0) return DDBltFast(dst, x, y, w, h, src, sx, sy, transparent);
    // A negative strip gives no whole strip: nothing is drawn.
    if (strip < 0) return 0;
    cBatch batch(0);
    HRESULT result = 0;
    // Only whole strips are drawn, so w = 95 with strip 10 gives 9 strips and the last 5 pixels
    // stay undrawn. Even strips move by +offset and odd ones by -offset. The result is that of the
    // last blit, or 0 when there is none.
    const int n = (horizontal ? w : h) / strip;
    for (int i = 0; i < n; ++i) {
        const int shift = i % 2 == 0 ? offset : -offset;
        const int at = i * strip;
        if (horizontal)
            result = DDBltFast(dst, x + at, y + shift, strip, h, src, sx + at, sy, transparent);
        else
            result = DDBltFast(dst, x + shift, y + at, w, strip, src, sx, sy + at, transparent);
    }
    return result;
}

HRESULT DDBltTurn(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* srcA, int sxA, int syA,
                  DDSURFACEDATA* srcB, int sxB, int syB, int sw, int sh, DWORD transparent, int counter,
                  int vertical) {
    const int size = vertical ? h : w;
    const int half = size >> 1;
    if (half < 1 || counter < 0) return DDBltStretch(dst, x, y, w, h, srcA, sxA, syA, sw, sh, transparent);
    const int q = counter / half;
    const int r = counter % half;
    // d rises and falls between 0 and half - 1, narrowing the picture by 2d about its centre. With
    // w = 100, counter 49 gives d = 49 (width 2) from srcA, and counter 50 gives d = 49 from srcB;
    // the picture switches only while it is at its narrowest.
    const int d = q % 2 == 0 ? r : half - r - 1;
    const bool first = (half + counter) / size % 2 == 0;
    DDSURFACEDATA* src = first ? srcA : srcB;
    const int sx = first ? sxA : sxB;
    const int sy = first ? syA : syB;
    if (vertical) return DDBltStretch(dst, x, y + d, w, h - 2 * d, src, sx, sy, sw, sh, transparent);
    return DDBltStretch(dst, x + d, y, w - 2 * d, h, src, sx, sy, sw, sh, transparent);
}

void DDBltQuarters(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy,
                   int gap, DWORD transparent) {
    cBatch batch(0);
    // Halves round down, so an odd size loses its last column or row, e.g. w = 11 draws 10. Each
    // quarter moves diagonally outward by gap, or inward when gap is negative.
    const int hw = w >> 1;
    const int hh = h >> 1;
    DDBltFast(dst, x - gap, y - gap, hw, hh, src, sx, sy, transparent);
    DDBltFast(dst, x + hw + gap, y - gap, hw, hh, src, sx + hw, sy, transparent);
    DDBltFast(dst, x - gap, y + hh + gap, hw, hh, src, sx, sy + hh, transparent);
    DDBltFast(dst, x + hw + gap, y + hh + gap, hw, hh, src, sx + hw, sy + hh, transparent);
}

void DDBltCircle(DDSURFACEDATA* dst, int x, int y, int halfW, int halfH, int r, int strip, DDSURFACEDATA* src,
                 int sx, int sy, DWORD transparent) {
    if (r < 1 || strip < 1 || !src) return;
    cBatch batch(0);
    // The columns the window may show, within the picture's surface.
    const DDSURFACEDATA* picture = src->nWidth == 0 && src->lpAlias ? src->lpAlias : src;
    const int left = std::max(sx - halfW, 0);
    const int right = std::min(sx + halfW, picture->nWidth);
    // One band of rows from offset v: as wide as the circle at offset `at`.
    auto band = [&](int v, int rows, int at) {
        const double across = static_cast<double>(r) * r - static_cast<double>(at) * at;
        int hw = across > 0 ? static_cast<int>(std::floor(std::sqrt(across))) : 0;
        // With r = 10, offset 6 gives across = 64 and a half width of 8; offset 0 would give 10,
        // capped at 9. cutLeft shifts the destination by the amount clipped off, so what remains
        // keeps its place. The Direct3D path uses DDBltStretch at equal sizes, which also folds
        // mirrored coordinates.
        hw = std::min(hw, r - 1);
        int from = sx - hw, to = sx + hw;
        const int cutLeft = std::max(left - from, 0);
        from += cutLeft;
        to = std::min(to, right);
        if (to <= from) return;
        if (lpDTCon)
            DDBltStretch(dst, x - hw + cutLeft, y + v, to - from, rows, src, from, sy + v, to - from, rows,
                         transparent);
        else
            DDBltFast(dst, x - hw + cutLeft, y + v, to - from, rows, src, from, sy + v, transparent);
    };
    if (strip == 1) {
        for (int v = r - 1; v >= -r; --v) {
            if (v >= -halfH && v < halfH) band(v, 1, v);
        }
        return;
    }
    for (int v = r - strip; v >= -r; v -= strip) {
        int top = v;
        if (top < -halfH) top = -halfH;
        // The band is clamped into [-halfH, halfH - strip], and its width comes from the circle at
        // the band's middle: r = 10 and strip 4 give bands at 6, 2, -2, -6 and -10, measured at 8,
        // 4, 0, -4 and -8.
        if (top + strip > halfH) top = halfH - strip;
        band(top, strip, v + strip / 2);
    }
}

void DDDrawNumber(DDSURFACEDATA* dst, int x, int y, int cellW, int cellH, DDSURFACEDATA* strip, int stripX,
                  int stripY, DWORD transparent, int value, int field, int centre) {
    // A negative value has no cells to show.
    if (value < 0 || cellW < 1 || cellH < 1) return;
    // Ten cells hold every digit of a positive int; the digits are collected least significant
    // first, and 0 still yields one digit.
    int digits[10];
    int count = 0;
    do {
        digits[count++] = value % 10;
        value /= 10;
    } while (value > 0);
    int offset = 0;
    // Padding sets the number right-aligned, or centred when centre is set: 42 in a field of 5
    // with cells 8 wide starts 24 pixels in, or 12 when centred.
    if (count < field) offset = centre ? (field - count) * cellW / 2 : (field - count) * cellW;
    cBatch batch(0);
    for (int k = 0; k < count; ++k) {
        // The digit strip is laid out 0 to 9 from left to right, one cell each.
        const int d = digits[count - 1 - k];
        DDBltFast(dst, x + offset + k * cellW, y, cellW, cellH, strip, stripX + d * cellW, stripY,
                  transparent);
    }
}
