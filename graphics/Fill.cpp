// Rectangle fills by palette index or colour, single pixels and the pixel value
// of a palette colour.
#include "graphics/DrawFace.h"
#include "graphics/GraphicsInternal.h"

#include "foundation/ErrorLog.h"

namespace {

// Packs entry n as 0x00RRGGBB, for example red 0x12, green 0x34, blue 0x56 gives 0x123456; n is
// not range-checked here.
DWORD PaletteRgb(int n) {
    return (static_cast<DWORD>(Palette[n].peRed) << 16) | (static_cast<DWORD>(Palette[n].peGreen) << 8) |
           Palette[n].peBlue;
}

} // namespace

DWORD PalNumToRGB(DWORD dwPalNum) {
    // Indexes above 255 are logged and give pixel value 0.
    if (dwPalNum > 255) {
        ErrorLogPrintf("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %d", static_cast<int>(dwPalNum));
        return 0;
    }
    const int n = static_cast<int>(dwPalNum);
    if (lpDTCon) {
        if (nBpp == 8) return dwPalNum;
        if (nBpp == 24) return PaletteRgb(n);
        // With Direct3D at 32 bits, index 0 becomes the transparent colour; any other gets alpha
        // 0xFF, for example entry (1, 2, 3) gives 0xFF010203.
        return n == 0 ? lpDTCon->dwTransmit_32 : 0xFF000000u | PaletteRgb(n);
    }
    if (nBpp == 8) return dwPalNum;
    // At 16 bits the palette's channels are in the display's own ranges.
    if (nBpp == 16) return DDPalToRGB16(Palette[n]);
    return PaletteRgb(n);
}

void DDFillRectPal(DDSURFACEDATA* lpSD, int x, int y, int w, int h, int nPal) {
    // A negative index becomes 256, which PalNumToRGB logs and turns into 0, so the fill uses
    // pixel value 0.
    if (lpSD) DDFillRectColor(lpSD, x, y, w, h, PalNumToRGB(static_cast<DWORD>(nPal < 0 ? 256 : nPal)));
}

void DDFillSurfacePal(DDSURFACEDATA* lpSD, int nPal) {
    if (lpSD) DDFillRectPal(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, nPal);
}

void DDFillRectColor(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD dwColor) {
    // Clipping happens inside the live face's FillRect.
    if (lpSD) Face().FillRect(lpSD, x, y, w, h, dwColor);
}

void DDFillSurfaceColor(DDSURFACEDATA* lpSD, DWORD dwColor) {
    if (lpSD) DDFillRectColor(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, dwColor);
}

void DDPutPixelPal(DDSURFACEDATA* lpSD, int x, int y, int nPal) {
    // A pixel outside the surface is skipped before any fill is made.
    if (!lpSD || x < 0 || y < 0 || x >= lpSD->nWidth || y >= lpSD->nHeight) return;
    DDFillRectPal(lpSD, x, y, 1, 1, nPal);
}
