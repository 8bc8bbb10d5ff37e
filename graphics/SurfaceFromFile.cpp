// Surfaces loaded from picture files, on either face.
#include "graphics/GraphicsInternal.h"

#include "foundation/MessageBox.h"

#include "foundation/ErrorLog.h"
#include "foundation/Fault.h"
#include "platform/Direct3DX.h"
#include "platform/Image.h"

namespace {

// Decodes the picture, makes a DirectDraw surface of the picture's size and copies the pixels in.
// Returns DDSURFACE_LOAD_ERR when decoding or copying fails and DDSURFACE_CREATE_ERR when the
// surface cannot be made.
int FromFileDirectDraw(DDSURFACEDATA* sd, const char* szFile, int bColorKey, int nBppIn, int nDDMemType,
                       int bPalMap, int nMirrorWidth, int nMirrorHeight) {
    const std::shared_ptr<const cImage> decoded = LoadImageShared(PicturePath(szFile));
    if (!decoded) {
        // A null file name is logged as an empty line.
        ErrorLogPuts(szFile ? szFile : "");
        return DDSURFACE_LOAD_ERR;
    }
    const cImage& image = *decoded;
    // Names are set before the surface is made, so CreateDirectDrawSurface keeps them instead of
    // writing its defaults.
    CopyName(sd->szFile, szFile);
    CopyName(sd->szName, "OffScreenFromFile");
    // Without strips the picture's copy writes every pixel: the surface is
    // not filled first.
    const bool whole = nMirrorWidth <= 0 && nMirrorHeight <= 0 && szFile && szFile[0];
    if (!CreateDirectDrawSurface(sd, image.width, image.height, bColorKey, nDDMemType, !whole))
        return DDSURFACE_CREATE_ERR;
    if (!CopyBitmapImage(sd, image, szFile, nBppIn, bPalMap, nMirrorWidth, nMirrorHeight)) {
        // A surface that was not filled first is blanked to colour 0 after a failed copy, so it
        // does not keep whatever the memory held.
        if (whole) DDFillRectPal(sd, 0, 0, image.width, image.height, 0);
        return DDSURFACE_LOAD_ERR;
    }
    sd->nMirrorWidth = nMirrorWidth;
    sd->nMirrorHeight = nMirrorHeight;
    sd->nWidth = sd->nTexWidth = image.width;
    sd->nHeight = sd->nTexHeight = image.height;
    // nMemType keeps the kind DDCreateSurface really used, so a picture that
    // went to system memory is known to be there.
    return DDSURFACE_OK;
}

// The colour key as an opaque ARGB value for D3DX: the 16-bit key triple in 16-bit mode, else the
// transmit triple. For example, (255, 0, 255) gives 0xFFFF00FF.
DWORD LoadColorKey() {
    const RGBTRIPLE& key = nBpp == 16 ? lpDTCon->rgbKey_16 : lpDTCon->rgbTransmit;
    return 0xFF000000u | (static_cast<DWORD>(key.rgbtRed) << 16) | (static_cast<DWORD>(key.rgbtGreen) << 8) |
           key.rgbtBlue;
}

// Loads the file as a one-level texture of the adjusted size with no filtering, so pixels are not
// resampled. Pixels equal to key become transparent; a key of 0 turns keying off in D3DX.
HRESULT LoadTexture(DTDATA* dt, const std::string& path, int tw, int th, DWORD usage, D3DPOOL pool,
                    DWORD key) {
    return D3DXCreateTextureFromFileEx(lpDevice, path, static_cast<UINT>(tw), static_cast<UINT>(th), 1, usage,
                                       lpDTCon->fmtTexture, pool, D3DX_FILTER_NONE, D3DX_DEFAULT, key,
                                       nullptr, nullptr, &dt->lpTexture);
}

} // namespace

// Returns a DDSURFACE_* code. bRecreate behaves as in DDCreateSurface: the names, ID, vertex
// buffer and memory kind stay, and the record is not listed again. Mirror strips cause a second,
// temporary load of the same picture.
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* szFile, int bColorKey, int nBppIn,
                            int nDDMemType, int nDTMemType, int bNoTexture, int bPalMap, int nMirrorWidth,
                            int nMirrorHeight, int bRecreate) {
    if (!lpSD) return DDSURFACE_CREATE_ERR;
    if (!lpDTCon)
        return FromFileDirectDraw(lpSD, szFile, bColorKey, nBppIn, nDDMemType, bPalMap, nMirrorWidth,
                                  nMirrorHeight);

    if (!bRecreate && lpSD->lpDT && (lpSD->lpDT->lpTexture || lpSD->lpDT->lpVB)) DDReleaseSurface(lpSD);
    if (!lpSD->lpDT) lpSD->lpDT = new DTDATA();
    DTDATA* dt = lpSD->lpDT;
    if (!bRecreate) {
        CopyName(lpSD->szName, "OffScreenFromFile");
        CopyName(lpSD->szFile, szFile);
        dt->nMemType = nDTMemType;
        dt->lpSurface = dt->lpSystemSurface = nullptr;
        dt->lpTexture = nullptr;
        dt->bColorKey = bColorKey == 1;
        dt->nID = lpDTCon->nNextSurfaceID++;
        HRESULT hr = lpDevice->CreateVertexBuffer(4 * kVertexStride, D3DUSAGE_WRITEONLY,
                                                  D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1,
                                                  D3DPOOL_MANAGED, &dt->lpVB, nullptr);
        if (FAILED(hr)) {
            ErrorLogPrintf("CreateVertexBuffer Err %x", static_cast<unsigned>(hr));
            return DDSURFACE_CREATE_ERR; // no texture was made: the load failed
        }
    }
    // The picture is decoded even though D3DX loads the texture from the file itself; the decode
    // supplies the image width and height kept in the record.
    const std::string path = PicturePath(szFile);
    const std::shared_ptr<const cImage> decoded = LoadImageShared(path);
    if (!decoded) {
        // An empty or null name fails without a log line.
        if (szFile && szFile[0]) ErrorLogPrintf("LoadImage Err %s", szFile);
        return DDSURFACE_LOAD_ERR;
    }
    const cImage& image = *decoded;
    lpSD->nMirrorWidth = nMirrorWidth;
    lpSD->nMirrorHeight = nMirrorHeight;
    lpSD->nMemType = nDDMemType;
    if (bNoTexture) {
        // Only the sizes: the record draws from the record it is linked to and
        // none of the steps below, which all need a texture, apply.
        lpSD->nWidth = lpSD->nTexWidth = image.width;
        lpSD->nHeight = lpSD->nTexHeight = image.height;
        return DDSURFACE_OK;
    }
    int tw = image.width, th = image.height;
    DDAdjustTextureSize(&tw, &th);
    if (!DDCheckTextureSize(tw, th))
        ErrorLogPrintf("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)", szFile);
    // Without a colour key the key is 0, which D3DX treats as no keying.
    const DWORD key = bColorKey == 1 ? LoadColorKey() : 0;

    int kind = dt->nMemType;
    // VIDEO_NORT is not supported for pictures. It is logged and both the local kind and the
    // record switch to VIDEO_RT.
    if (kind == DTMEMORYTYPE_VIDEO_NORT) {
        ErrorLogPrintf("DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対応です。"
                       "DTMEMORYTYPE_VIDEO_RTでテクスチャを作成します。");
        kind = dt->nMemType = DTMEMORYTYPE_VIDEO_RT;
    }
    const bool hadTexture = dt->lpTexture != nullptr;
    dt->bRenderTarget = 0; // a picture from a file is never drawn into by the device
    // VIDEO_RT pictures go to the managed pool as plain textures, not render targets. Running out
    // of video memory moves them to the system branch below.
    if (kind == DTMEMORYTYPE_VIDEO_RT) {
        HRESULT hr = LoadTexture(dt, path, tw, th, 0, D3DPOOL_MANAGED, key);
        if (hr == D3DERR_OUTOFVIDEOMEMORY) {
            ErrorLogPrintf("VRAM不足のためシステムメモリにテクスチャを作成します。(%s)", szFile);
            kind = dt->nMemType = DTMEMORYTYPE_SYSTEM;
        } else if (FAILED(hr)) {
            // Any other failure leaves the record without a texture: a failed load.
            ErrorLogPrintf("テクスチャの作成に失敗。(%s)", szFile);
            return DDSURFACE_CREATE_ERR;
        }
    }
    if (kind == DTMEMORYTYPE_SYSTEM && !hadTexture) {
        HRESULT hr = LoadTexture(dt, path, tw, th, D3DUSAGE_DYNAMIC, D3DPOOL_SYSTEMMEM, key);
        if (FAILED(hr)) {
            ErrorLogPrintf("D3DXCreateTextureFromFileEx Err %x %s", static_cast<unsigned>(hr), szFile);
            if (!lpDTCon->strTextureError.empty()) ErrorBox(lpDTCon->strTextureError.c_str());
            PostMainWindowClose();
            return DDSURFACE_CREATE_ERR;
        }
    }
    // Catches a memory kind that neither branch handled: no texture exists.
    if (!dt->lpTexture) return DDSURFACE_CREATE_ERR;
    // Level 0 is fetched once and kept across recreates.
    if (!dt->lpSurface) dt->lpTexture->GetSurfaceLevel(0, &dt->lpSurface);
    dt->lpTexture->GetLevelDesc(0, &dt->Desc);
    lpSD->nWidth = image.width;
    lpSD->nHeight = image.height;
    lpSD->nTexWidth = static_cast<int>(dt->Desc.Width);
    lpSD->nTexHeight = static_cast<int>(dt->Desc.Height);

    int result = DDSURFACE_OK;
    // With mirror strips, the picture is loaded again into a temporary system-memory record
    // without mirrors, and CreateMirror builds lpSD's mirrored content from it. The temporary
    // record is released in every case. A mirror failure keeps the loaded texture and returns
    // DDSURFACE_MIRROR_ERR.
    if (nMirrorWidth || nMirrorHeight) {
        DDSURFACEDATA plain;
        int loaded = DDCreateSurfaceFromFile(&plain, szFile, bColorKey, nBppIn, nDDMemType,
                                             DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0);
        if (loaded != DDSURFACE_OK || !CreateMirror(lpSD, &plain, nMirrorWidth, nMirrorHeight)) {
            ErrorLogPrintf("CreateMirror Err");
            result = DDSURFACE_MIRROR_ERR;
        }
        DDReleaseSurface(&plain);
    }
    if (!bRecreate) SurfaceListAdd(lpSD);
    // A palette index map is built only when bPalMap is set and the input is not 8 bpp. Otherwise
    // a fresh record's map pointer is cleared and a recreated record keeps its own.
    if (bPalMap && nBppIn != 8)
        DDBuildPalIndexMap(&dt->lpPalMap, lpSD);
    else if (!bRecreate)
        dt->lpPalMap = nullptr;
    return result;
}
