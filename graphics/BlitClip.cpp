// Folding source rectangles of mirrored records and clipping blit rectangles.
#include "graphics/GraphicsInternal.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

void Wrap(int m, int* p, int* size) {
    if (m <= 0) return;
    if (*size == m) {
        *p += *size;
        *size = -*size;
    } else if (*size < m) {
        *p = *p - 2 * (*p % m) + m;
        *size = -*size;
    }
}

// Clips [pos, pos + size) to [0, limit); size may be negative (a mirrored
// source), in which case the span runs from pos + size to pos. The ends are
// worked out in 64 bits: a span anywhere in the int range clips to what lies
// in [0, limit), which fits an int again.
void ClipSpan(int* pos, int* size, int limit, bool allowMirror) {
    if (allowMirror && *size < 0) {
        std::int64_t left = std::int64_t{*pos} + *size, right = *pos;
        if (left < 0) left = 0;
        if (right > limit) right = limit;
        *pos = static_cast<int>(right);
        *size = right > left ? static_cast<int>(left - right) : 0;
        return;
    }
    std::int64_t left = *pos, right = std::int64_t{*pos} + *size;
    if (left < 0) left = 0;
    if (right > limit) right = limit;
    *pos = static_cast<int>(left);
    *size = right > left ? static_cast<int>(right - left) : 0;
}

// How much of [pos, pos + size) lies before `limit`, in 64 bits.
std::int64_t EndPast(int pos, int size, int limit) {
    return std::int64_t{pos} + size - limit;
}

bool SameSign(int now, int before) {
    return now != 0 && ((now > 0) == (before > 0));
}

} // namespace

void DDWrapCoords(DDSURFACEDATA* lpSD, int* pnX, int* pnY, int* pnW, int* pnH) {
    if (!lpDTCon || !lpSD || !lpSD->lpAlias) return;
    Wrap(lpSD->nMirrorWidth, pnX, pnW);
    Wrap(lpSD->nMirrorHeight, pnY, pnH);
}

bool DDClipBlt(DDSURFACEDATA* lpDstSD, int* pnDstX, int* pnDstY, int* pnDstW, int* pnDstH,
               DDSURFACEDATA* lpSrcSD, int* pnSrcX, int* pnSrcY, int* pnSrcW, int* pnSrcH) {
    if (!lpDstSD || !lpSrcSD) return false;
    const int entrySW = *pnSrcW, entrySH = *pnSrcH;
    if (*pnDstW < 1 || *pnDstH < 1 || *pnSrcW == 0 || *pnSrcH == 0) return false;
    const bool d3d = lpDTCon != nullptr;

    if (*pnSrcW == *pnDstW && *pnSrcH == *pnDstH) {
        // Same size. A source starting outside its picture is shortened; the
        // destination keeps its position.
        ClipSpan(pnSrcX, pnSrcW, lpSrcSD->nWidth, false);
        ClipSpan(pnSrcY, pnSrcH, lpSrcSD->nHeight, false);
        // Then against the destination, on both sides. A destination wholly
        // before the screen's start leaves nothing (and no source position
        // past the int range).
        if (*pnDstX < 0) {
            if (std::int64_t{*pnSrcW} + *pnDstX <= 0) return false;
            *pnSrcX -= *pnDstX;
            *pnSrcW += *pnDstX;
            *pnDstX = 0;
        }
        if (EndPast(*pnDstX, *pnSrcW, lpDstSD->nWidth) > 0) *pnSrcW = lpDstSD->nWidth - *pnDstX;
        if (*pnDstY < 0) {
            if (std::int64_t{*pnSrcH} + *pnDstY <= 0) return false;
            *pnSrcY -= *pnDstY;
            *pnSrcH += *pnDstY;
            *pnDstY = 0;
        }
        if (EndPast(*pnDstY, *pnSrcH, lpDstSD->nHeight) > 0) *pnSrcH = lpDstSD->nHeight - *pnDstY;
        *pnDstW = *pnSrcW;
        *pnDstH = *pnSrcH;
    } else {
        const double scaleX = static_cast<double>(*pnDstW) / *pnSrcW;
        const double scaleY = static_cast<double>(*pnDstH) / *pnSrcH;
        if (scaleX == 0 || scaleY == 0) return false;
        const int oldSW = *pnSrcW, oldSH = *pnSrcH;
        ClipSpan(pnSrcX, pnSrcW, lpSrcSD->nWidth, d3d);
        ClipSpan(pnSrcY, pnSrcH, lpSrcSD->nHeight, d3d);
        if (*pnSrcW == 0 || *pnSrcH == 0) return false;
        // The clipped source is no larger than it was: the destination shrinks.
        *pnDstW = static_cast<int>(*pnDstW * (std::fabs(*pnSrcW) / std::fabs(oldSW)));
        *pnDstH = static_cast<int>(*pnDstH * (std::fabs(*pnSrcH) / std::fabs(oldSH)));
        if (!d3d) {
            // DirectDraw can't clip a stretch: cut both rectangles to the destination.
            if (*pnDstX >= lpDstSD->nWidth || *pnDstY >= lpDstSD->nHeight ||
                EndPast(*pnDstX, *pnDstW, 0) <= 0 || EndPast(*pnDstY, *pnDstH, 0) <= 0)
                return false;
            if (*pnDstX < 0) {
                int cut = static_cast<int>(-static_cast<double>(*pnDstX) / *pnDstW * *pnSrcW);
                *pnSrcX += cut;
                *pnSrcW -= cut;
                *pnDstW += *pnDstX;
                *pnDstX = 0;
            }
            if (EndPast(*pnDstX, *pnDstW, lpDstSD->nWidth) > 0) {
                int room = lpDstSD->nWidth - *pnDstX;
                *pnSrcW = static_cast<int>(static_cast<double>(*pnSrcW) * room / *pnDstW);
                *pnDstW = room;
            }
            if (*pnDstY < 0) {
                int cut = static_cast<int>(-static_cast<double>(*pnDstY) / *pnDstH * *pnSrcH);
                *pnSrcY += cut;
                *pnSrcH -= cut;
                *pnDstH += *pnDstY;
                *pnDstY = 0;
            }
            if (EndPast(*pnDstY, *pnDstH, lpDstSD->nHeight) > 0) {
                int room = lpDstSD->nHeight - *pnDstY;
                *pnSrcH = static_cast<int>(static_cast<double>(*pnSrcH) * room / *pnDstH);
                *pnDstH = room;
            }
        }
    }
    return SameSign(*pnSrcW, entrySW) && SameSign(*pnSrcH, entrySH) && *pnDstW >= 1 && *pnDstH >= 1;
}
