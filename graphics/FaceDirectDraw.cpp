// The DirectDraw face: clipped blits and colour fills on DirectDraw surfaces,
// surface locks, the end of a frame and the recovery of lost surfaces.
#include "graphics/DrawFace.h"
#include "graphics/Font.h"
#include "graphics/GraphicsInternal.h"

#include "foundation/ErrorLog.h"

namespace {

// A record counts as loaded from a file when its name is neither empty nor exactly the one letter
// "E"; only such records get their picture read again after a loss.
bool LoadedFromFile(const DDSURFACEDATA& sd) {
    return sd.szFile[0] != '\0' && !(sd.szFile[0] == 'E' && sd.szFile[1] == '\0');
}

// The DirectDraw implementation of cDrawFace; DirectDrawFace hands out its single static instance.
class cDirectDrawFace final : public cDrawFace {
public:
    HRESULT BltStretch(DDSURFACEDATA* dstSD, int x, int y, int w, int h, DDSURFACEDATA* srcSD, int sx, int sy,
                       int sw, int sh, DWORD flags) override {
        cDirectDrawSurface* dst = DDSurfaceOf(dstSD);
        cDirectDrawSurface* src = DDSurfaceOf(srcSD);
        // Both records need a live DirectDraw surface; if either lacks one, nothing is drawn.
        if (!dst || !src) return DDERR_INVALIDPARAMS;
        // DDClipBlt trims both rectangles together; when nothing is left the call counts as
        // success (0) without drawing.
        if (!DDClipBlt(dstSD, &x, &y, &w, &h, srcSD, &sx, &sy, &sw, &sh)) return 0;
        RECT d{x, y, x + w, y + h};
        RECT s{sx, sy, sx + sw, sy + sh};
        // Only bit 0 of flags is read: flags 1 gives DDBLT_WAIT | DDBLT_KEYSRC, any even value
        // gives DDBLT_WAIT alone.
        return dst->Blt(&d, src, &s, DDBLT_WAIT | ((flags & 1) ? DDBLT_KEYSRC : 0), nullptr);
    }

    HRESULT BltFast(DDSURFACEDATA* dstSD, int x, int y, int w, int h, DDSURFACEDATA* srcSD, int sx, int sy,
                    DWORD flags) override {
        cDirectDrawSurface* dst = DDSurfaceOf(dstSD);
        cDirectDrawSurface* src = DDSurfaceOf(srcSD);
        if (!dst || !src) return DDERR_INVALIDPARAMS;
        // The source rectangle starts the size of the destination, so clipping trims both alike
        // and the copy stays unscaled.
        int sw = w, sh = h;
        if (!DDClipBlt(dstSD, &x, &y, &w, &h, srcSD, &sx, &sy, &sw, &sh)) return 0;
        RECT r{sx, sy, sx + sw, sy + sh};
        // Unlike BltStretch, the caller's flags pass through whole, with DDBLTFAST_WAIT added.
        return dst->BltFast(static_cast<DWORD>(x), static_cast<DWORD>(y), src, &r, flags | DDBLTFAST_WAIT);
    }

    void FillRect(DDSURFACEDATA* sd, int x, int y, int w, int h, DWORD value) override {
        cDirectDrawSurface* s = DDSurfaceOf(sd);
        // ClipToRecord narrows the rectangle to the surface; a fill wholly outside it does
        // nothing.
        if (!s || !ClipToRecord(sd, x, y, w, h)) return;
        RECT r{x, y, x + w, y + h};
        DDBLTFX fx{sizeof(DDBLTFX), value};
        s->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
    }

    bool LockPixels(DDSURFACEDATA* sd, cPixelLock& lock) override {
        // The lock is cleared first, so a failed lock leaves no surface for UnlockPixels to
        // release.
        lock = {};
        cDirectDrawSurface* s = DDSurfaceOf(sd);
        DDSURFACEDESC2 desc{};
        if (!s || FAILED(s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) return false;
        lock.ddSurface = s;
        lock.pixels = &s->Pixels();
        return true;
    }

    // Unlocks only when LockPixels succeeded, then clears the lock so a second call unlocks
    // nothing.
    void UnlockPixels(DDSURFACEDATA*, cPixelLock& lock, bool) override {
        if (lock.ddSurface) lock.ddSurface->Unlock(nullptr);
        lock = {};
    }

    void ShowBackBuffer(bool waitVBlank, bool flip) override {
        cDirectDrawSurface* primary = DDSurfaceOf(&PrimarySD);
        cDirectDrawSurface* back = DDSurfaceOf(&BackBuffer);
        if (!lpDD || !primary || !back) return;
        if (bWindowMode) {
            if (waitVBlank) lpDD->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN);
            // In a window the whole back buffer is scaled into rcWindowScreen on the primary
            // surface.
            primary->Blt(&rcWindowScreen, back, nullptr, DDBLT_WAIT, nullptr);
        } else if (flip) {
            primary->Flip(nullptr, DDFLIP_WAIT);
        } else {
            // Full screen without a flip, the back buffer is copied at screen size with flags 0,
            // so no colour key.
            DDBltFast(&PrimarySD, 0, 0, nScreenWidth, nScreenHeight, &BackBuffer, 0, 0, 0);
        }
    }

    bool ScreenLost() override {
        cDirectDrawSurface* primary = DDSurfaceOf(&PrimarySD);
        return primary && primary->IsLost() == DDERR_SURFACELOST;
    }

    int Restore() override {
        // Recovery starts only when the primary surface is lost; otherwise lost back-buffer or
        // table surfaces are left alone here. Both paths return 1.
        if (!ScreenLost()) return 1;
        // Not null: ScreenLost returned true, which needs a primary surface.
        DDSurfaceOf(&PrimarySD)->Restore();
        if (cDirectDrawSurface* back = DDSurfaceOf(&BackBuffer); back && back->IsLost() == DDERR_SURFACELOST)
            back->Restore();
        if (lpSystemSD) {
            for (int i = 0; i < nSDCount; ++i) {
                DDSURFACEDATA& sd = lpSystemSD[i];
                cDirectDrawSurface* s = DDSurfaceOf(&sd);
                if (!s || s->IsLost() != DDERR_SURFACELOST) continue;
                s->Restore();
                if (sd.nMemType == 1) continue; // system memory keeps its picture
                // Unlike RestoreOneSurface, a reloaded surface is not marked bLost, and a failed
                // reload is ignored.
                if (LoadedFromFile(sd))
                    DDReloadSurface(&sd, nBpp);
                else
                    sd.bLost = 1; // its owner draws it again
            }
        }
        // At 8 bits the display gets BasePalette back, not Palette, so fade or cycling changes are
        // dropped until set again.
        if (nBpp == 8 && lpDDPalette) lpDDPalette->SetEntries(0, 0, 256, BasePalette);
        for (cFont* font : FontList) font->RestoreCaches();
        return 1;
    }
};

} // namespace

// Built on first call; every later call returns the same object.
cDrawFace& DirectDrawFace() {
    static cDirectDrawFace face;
    return face;
}

bool RestoreOneSurface(DDSURFACEDATA& sd) {
    cDirectDrawSurface* s = DDSurfaceOf(&sd);
    // A missing surface, or one that isn't lost, needs nothing and counts as success.
    if (!s || s->IsLost() != DDERR_SURFACELOST) return true;
    if (FAILED(s->Restore())) return false;
    // Its contents are gone: a picture is read again here, any other surface
    // is drawn again by its owner, who looks for the mark.
    sd.bLost = 1;
    if (!LoadedFromFile(sd)) return true;
    return DDReloadSurface(&sd, nBpp);
}

bool RestoreSurfaces(cVector<DDSURFACEDATA>& surfaces) {
    // Stops at the first failure; the surfaces after it are not checked.
    for (DDSURFACEDATA& sd : surfaces)
        if (!RestoreOneSurface(sd)) return false;
    return true;
}

bool RestoreSurfaces(cList<DDSURFACEDATA>& surfaces) {
    for (DDSURFACEDATA& sd : surfaces)
        if (!RestoreOneSurface(sd)) return false;
    return true;
}
