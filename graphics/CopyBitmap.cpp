// Putting a picture's pixels into a DirectDraw surface, mirrored textures, and
// the palette-index map of a picture.
#include "graphics/DrawFace.h"
#include "graphics/GraphicsInternal.h"

#include "foundation/ErrorLog.h"
#include "platform/Image.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

// A picture colour in the display format's channels: each channel's part
// looked up instead of scaled (c x max / 255, shifted into place).
class cChannelParts {
public:
    cChannelParts() {
        const int* m = SurfaceFormatMasks;
        for (int c = 0; c < 256; ++c) {
            red_[c] = static_cast<std::uint32_t>((c * m[kRedMax] / 255) << m[kRedShift]);
            green_[c] = static_cast<std::uint32_t>((c * m[kGreenMax] / 255) << m[kGreenShift]);
            blue_[c] = static_cast<std::uint32_t>((c * m[kBlueMax] / 255) << m[kBlueShift]);
        }
    }
    std::uint32_t operator()(std::uint32_t argb) const {
        return red_[ArgbR(argb)] | green_[ArgbG(argb)] | blue_[ArgbB(argb)];
    }

private:
    std::array<std::uint32_t, 256> red_, green_, blue_;
};

// The 16-bit value of a picture pixel; only the transparent colour itself may
// come out as the transparent value.
std::uint32_t To16(const cChannelParts& parts, std::uint32_t argb) {
    const RGBTRIPLE& conv = lpDDCon->rgbConvert;
    const int r = ArgbR(argb), g = ArgbG(argb), b = ArgbB(argb);
    if (r == conv.rgbtRed && g == conv.rgbtGreen && b == conv.rgbtBlue) return dwTransmit;
    const int* m = SurfaceFormatMasks;
    std::uint32_t v = parts(argb);
    if (v == dwTransmit) {
        bool blueFull = ((v >> m[kBlueShift]) & static_cast<std::uint32_t>(m[kBlueMax])) ==
                        static_cast<std::uint32_t>(m[kBlueMax]);
        v = blueFull ? v - 1 : v + 1;
    }
    return v;
}

// Any other picture into the display format, as a plain copy would convert it.
std::uint32_t ToDisplay(const cChannelParts& parts, PixelFormat f, std::uint32_t argb) {
    if (f == PixelFormat::X8R8G8B8) return argb & 0x00FFFFFFu;
    return parts(argb);
}

// The picture's pixels into one row of the surface, typed: `columns` holds
// the picture column of every surface column, -1 past the picture's edge.
template <class T, class Convert>
void CopyRow(std::uint8_t* row, const std::vector<int>& columns, Convert convert) {
    for (std::size_t x = 0; x < columns.size(); ++x) {
        if (columns[x] < 0) continue;
        const T v = static_cast<T>(convert(static_cast<std::size_t>(columns[x])));
        std::memcpy(row + x * sizeof(T), &v, sizeof(T));
    }
}

// A pixel's colour as the palette-index map compares it with the base
// palette: 16-bit channels widened as c x 255 / max.
std::uint32_t MapColour(PixelFormat f, std::uint32_t v) {
    if (BytesPerPixel(f) != 2) return UnpackToArgb(f, v);
    const FormatMasks m = MasksOf(f);
    auto widen = [v](int shift, int max) {
        return static_cast<int>((v >> shift) & static_cast<std::uint32_t>(max)) * 255 / max;
    };
    const int a = !HasAlpha(f) || (v & 0x8000u) ? 255 : 0;
    return MakeArgb(a, widen(m.rShift, m.rMax), widen(m.gShift, m.gMax), widen(m.bShift, m.bMax));
}

} // namespace

bool CopyBitmap(DDSURFACEDATA* lpSD, const char* szFile, int nBppIn, int bPalMap, int nMirrorWidth,
                int nMirrorHeight) {
    if (lpDTCon || !szFile || !szFile[0]) return true;
    if (!DDSurfaceOf(lpSD)) return false;
    cImage image;
    if (!LoadImageFile(PicturePath(szFile), image)) return false;
    return CopyBitmapImage(lpSD, image, szFile, nBppIn, bPalMap, nMirrorWidth, nMirrorHeight);
}

bool CopyBitmapImage(DDSURFACEDATA* lpSD, const cImage& image, const char* szFile, int nBppIn, int bPalMap,
                     int nMirrorWidth, int nMirrorHeight) {
    if (lpDTCon || !szFile || !szFile[0]) return true;
    cDirectDrawSurface* surface = DDSurfaceOf(lpSD);
    if (!surface) return false;
    DDSURFACEDESC2 desc{};
    int pitch = 0;
    if (!DDLock(lpSD, &desc, &pitch, nBppIn)) return false;
    cSurface& px = surface->Pixels();
    const PixelFormat f = px.Format();
    if (f == PixelFormat::P8 && (px.Width() != image.width || px.Height() != image.height)) {
        ErrorLogPrintf("CopyBitmap Err %s Surface(%d,%d) Bmp(%d,%d)", szFile, px.Width(), px.Height(),
                       image.width, image.height);
    } else {
        const int bpp = BytesPerPixel(f);
        const bool convert16 = bpp == 2 && image.bitCount >= 24;
        // The mirror strips are the same on every row: each column's source once.
        std::vector<int> columns(static_cast<std::size_t>(px.Width()));
        for (int x = 0; x < px.Width(); ++x) {
            const int sx = MirrorIndex(x, nMirrorWidth);
            columns[static_cast<std::size_t>(x)] = sx < image.width ? sx : -1;
        }
        const cChannelParts parts;
        for (int y = 0; y < px.Height(); ++y) {
            int sy = MirrorIndex(y, nMirrorHeight);
            if (sy >= image.height) continue;
            const std::size_t base = static_cast<std::size_t>(sy) * image.width;
            std::uint8_t* row = px.Row(y);
            if (f == PixelFormat::P8) {
                CopyRow<std::uint8_t>(row, columns, [&](std::size_t sx) -> std::uint32_t {
                    return image.Indexed() ? image.indices[base + sx] : 0;
                });
            } else if (bpp == 2 && convert16) {
                CopyRow<std::uint16_t>(row, columns,
                                       [&](std::size_t sx) { return To16(parts, image.argb[base + sx]); });
            } else if (bpp == 2) {
                CopyRow<std::uint16_t>(
                    row, columns, [&](std::size_t sx) { return ToDisplay(parts, f, image.argb[base + sx]); });
            } else if (bpp == 4) {
                CopyRow<std::uint32_t>(
                    row, columns, [&](std::size_t sx) { return ToDisplay(parts, f, image.argb[base + sx]); });
            }
        }
    }
    DDUnlock(lpSD);
    if (bPalMap && nBppIn != 8) DDBuildPalIndexMap(&lpSD->lpDDData->lpPalMap, lpSD);
    return true;
}

bool CreateMirror(DDSURFACEDATA* lpDstSD, DDSURFACEDATA* lpSrcSD, int nMirrorWidth, int nMirrorHeight) {
    if (!lpDTCon || !lpDstSD || !lpSrcSD) return false;
    if (nMirrorWidth == 0 || nMirrorHeight != 0) return true; // only horizontal strips are mirrored
    if (nMirrorWidth < 0) return false;
    if (DDSetRenderTarget(0, lpDstSD)) {
        lpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, lpDTCon->dwTransmit_32, 1.0f, 0);
        if (lpDTCon->lpTargetSD) DDSetRenderTarget(0, lpDTCon->lpTargetSD);
    }
    const int w = nMirrorWidth, h = lpSrcSD->nHeight;
    for (int k = 0; k < lpSrcSD->nWidth / w; ++k)
        DDBltStretch(lpDstSD, k * w, 0, w, h, lpSrcSD, k * w + w, 0, -w, h, 0);
    return true;
}

bool DDBuildPalIndexMap(BYTE** lplpMap, DDSURFACEDATA* lpSD) {
    if (!lplpMap || !lpSD) return false;
    cPixelLock lock;
    if (!Face().LockPixels(lpSD, lock)) return false;
    const cSurface* px = lock.pixels;
    bool keyed = false;
    if (lpDTCon) {
        keyed = lpSD->lpDT->bColorKey;
    } else {
        DDCOLORKEY key{};
        keyed = SUCCEEDED(lock.ddSurface->GetColorKey(DDCKEY_SRCBLT, &key));
    }
    const int w = std::min(lpSD->nWidth, px->Width()), h = std::min(lpSD->nHeight, px->Height());
    delete[] * lplpMap;
    *lplpMap = new BYTE[static_cast<std::size_t>(w > 0 ? w : 0) * (h > 0 ? h : 0) + 1]();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = px->Get(x, y);
            std::uint32_t argb = MapColour(px->Format(), v);
            bool transparent = lpDTCon ? (keyed && ArgbA(argb) == 0) : (keyed && v == dwTransmit);
            BYTE index = 0; // a colour missing from the base palette maps to entry 0
            if (!transparent) {
                for (int i = 0; i < 256; ++i) {
                    const PALETTEENTRY& e = BasePalette[i];
                    if (e.peRed == ArgbR(argb) && e.peGreen == ArgbG(argb) && e.peBlue == ArgbB(argb)) {
                        index = static_cast<BYTE>(i);
                        break;
                    }
                }
            }
            (*lplpMap)[static_cast<std::size_t>(y) * w + x] = index;
        }
    }
    Face().UnlockPixels(lpSD, lock, false); // only read: nothing to upload
    return true;
}
