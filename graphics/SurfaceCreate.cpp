// Empty surfaces: work areas, screen copies and every record made with a size
// instead of a picture.
#include "graphics/GraphicsInternal.h"

#include "foundation/MessageBox.h"

#include "foundation/ErrorLog.h"
#include "foundation/Fault.h"
#include "platform/Direct3DX.h"

// Makes or remakes the DirectDraw off-screen surface of a record. Any surface it already held is
// released first. Kind 1 asks for system memory straight away; any other kind tries video memory,
// then system memory. Returns false only when no surface could be made. nMemType ends as 1 when
// the surface lives in system memory, else 0.
bool CreateDirectDrawSurface(DDSURFACEDATA* sd, int w, int h, int bColorKey, int kind, bool fill) {
    // The DDDATA block is allocated once and kept; each call replaces only its surface.
    if (!sd->lpDDData) sd->lpDDData = new DDDATA();
    SafeRelease(sd->lpDDData->lpSurface);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    // Negative sizes are passed as 0 so they cannot wrap to huge DWORD values; the record still
    // stores w and h as given.
    desc.dwWidth = static_cast<DWORD>(w < 0 ? 0 : w);
    desc.dwHeight = static_cast<DWORD>(h < 0 ? 0 : h);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | (kind == 1 ? DDSCAPS_SYSTEMMEMORY : 0);
    // `used` follows where the surface really ends up, so the fallback below can change it from 0
    // to 1.
    int used = kind == 1 ? 1 : 0;
    // With no DirectDraw object the attempt counts as failed and takes the same fallback path.
    if (!lpDD || FAILED(lpDD->CreateSurface(&desc, &sd->lpDDData->lpSurface))) {
        // A system-memory request has no further memory to fall back to, so its failure ends the
        // call.
        if (used == 1) {
            ErrorLogPuts("CreateSurface System Err");
            return false;
        }
        // Video memory ran short: the surface lives in system memory instead.
        desc.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
        used = 1;
        if (!lpDD || FAILED(lpDD->CreateSurface(&desc, &sd->lpDDData->lpSurface))) {
            ErrorLogPuts("CreateSurface Video -> System Err");
            return false;
        }
    }
    // Only bColorKey == 1 sets a key. The low and high bounds are both dwTransmit, so exactly that
    // one colour is skipped on source blits. A failed SetColorKey is only logged; the surface is
    // still returned as made.
    if (bColorKey == 1) {
        DDCOLORKEY key{dwTransmit, dwTransmit};
        if (FAILED(sd->lpDDData->lpSurface->SetColorKey(DDCKEY_SRCBLT, &key)))
            ErrorLogPuts("SetColorKey Err");
    }
    sd->nWidth = sd->nTexWidth = w;
    sd->nHeight = sd->nTexHeight = h;
    sd->nMemType = used;
    // Names already set by the caller, such as a file name, are kept; only empty ones get these
    // defaults.
    if (!sd->szFile[0]) CopyName(sd->szFile, "E");
    if (!sd->szName[0]) CopyName(sd->szName, "OffScreen");
    // Callers pass fill as false when they overwrite every pixel themselves.
    if (fill) DDFillRectPal(sd, 0, 0, w, h, 0);
    return true;
}

namespace {

// What a new Direct3D record starts as, like a DirectDraw one filled with
// the transparent colour: transparent where it is colour-keyed (an empty
// sheet or work area then draws nothing), the key colour where it is not.
DWORD EmptyColour(const DDSURFACEDATA* sd) {
    if (sd->lpDT->bColorKey) return TransparentClearColor(sd);
    // In 16-bit mode the key is held as a packed A1R5G5B5 word and is widened to ARGB for the
    // device Clear; otherwise the 32-bit key is used as it is.
    return nBpp == 16 ? UnpackToArgb(PixelFormat::A1R5G5B5, lpDTCon->wKeyColor_16) : lpDTCon->dwKeyColor;
}

// Shows the context's texture error text, if there is any, then asks the main window to close;
// called when a texture or its system copy cannot be made.
void TextureFailureBox() {
    if (lpDTCon && !lpDTCon->strTextureError.empty()) ErrorBox(lpDTCon->strTextureError.c_str());
    PostMainWindowClose();
}

} // namespace

// Without a Direct3D context (lpDTCon null) it makes a filled DirectDraw surface instead. With
// bRecreate set, the record keeps its names, ID, vertex buffer and memory kind, only missing
// textures and surfaces are rebuilt, and the record is not listed again.
bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nDDMemType,
                     int nDTMemType, int bNoTexture, int bRecreate) {
    if (!lpSD) return false;
    if (!lpDTCon) return CreateDirectDrawSurface(lpSD, nWidth, nHeight, bColorKey, nDDMemType, true);

    // A record made again from scratch first lets go of what it held.
    if (!bRecreate && lpSD->lpDT && (lpSD->lpDT->lpTexture || lpSD->lpDT->lpVB)) DDReleaseSurface(lpSD);
    if (!lpSD->lpDT) lpSD->lpDT = new DTDATA();
    DTDATA* dt = lpSD->lpDT;
    // bNoTexture records carry only sizes and memory kind: no vertex buffer or texture is made and
    // the record is not added to the surface list.
    if (bNoTexture) {
        lpSD->nWidth = lpSD->nTexWidth = nWidth;
        lpSD->nHeight = lpSD->nTexHeight = nHeight;
        lpSD->nMemType = nDDMemType;
        return true;
    }
    if (!bRecreate) {
        CopyName(lpSD->szName, "OffScreen");
        CopyName(lpSD->szFile, "E");
        dt->nMemType = nDTMemType;
        dt->lpSurface = dt->lpSystemSurface = nullptr;
        dt->lpTexture = nullptr;
        dt->bColorKey = bColorKey == 1;
        // Each new record takes the next ID from the context's counter.
        dt->nID = lpDTCon->nNextSurfaceID++;
        // One quad of four pre-transformed vertices with colour and one texture coordinate. It is
        // in the managed pool, and a recreate does not make it again.
        if (FAILED(lpDevice->CreateVertexBuffer(4 * kVertexStride, D3DUSAGE_WRITEONLY,
                                                D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, D3DPOOL_MANAGED,
                                                &dt->lpVB, nullptr))) {
            ErrorLogPrintf("CreateVertexBuffer Err");
            return false;
        }
    }
    int tw = nWidth, th = nHeight;
    // tw and th start as the asked size and are adjusted in place. The record keeps both the asked
    // size and the texture's real size read back below. A failed size check is only logged;
    // creation goes on.
    DDAdjustTextureSize(&tw, &th);
    if (!DDCheckTextureSize(tw, th))
        ErrorLogPrintf("上記の理由でテクスチャの描画が失敗する可能性があります。(空)");

    // VIDEO_NORT is handled as VIDEO_RT here, while dt->nMemType keeps the requested value unless
    // the fallback below rewrites it.
    int kind = dt->nMemType == DTMEMORYTYPE_VIDEO_NORT ? DTMEMORYTYPE_VIDEO_RT : dt->nMemType;
    const bool hadTexture = dt->lpTexture != nullptr; // a system texture survives a device reset
    // On out-of-video-memory the kind becomes SYSTEM, so the next block makes a system texture
    // instead; any other failure ends the call.
    if (kind == DTMEMORYTYPE_VIDEO_RT) {
        dt->bRenderTarget = 1;
        HRESULT hr =
            D3DXCreateTexture(lpDevice, static_cast<UINT>(tw), static_cast<UINT>(th), 1,
                              D3DUSAGE_RENDERTARGET, lpDTCon->fmtTexture, D3DPOOL_DEFAULT, &dt->lpTexture);
        if (hr == D3DERR_OUTOFVIDEOMEMORY) {
            ErrorLogPrintf("VRAM不足のためシステムメモリにテクスチャを作成します。(空)");
            kind = DTMEMORYTYPE_SYSTEM;
            dt->nMemType = DTMEMORYTYPE_SYSTEM; // the record says where it really lives
        } else if (FAILED(hr)) {
            ErrorLogPrintf("D3DXCreateTexture Err hr = %x", static_cast<unsigned>(hr));
            return false;
        }
    }
    // When a system texture already exists on a recreate, it is kept and nothing new is made.
    if (kind == DTMEMORYTYPE_SYSTEM && !hadTexture) {
        dt->bRenderTarget = 0;
        HRESULT hr =
            D3DXCreateTexture(lpDevice, static_cast<UINT>(tw), static_cast<UINT>(th), 1, D3DUSAGE_DYNAMIC,
                              lpDTCon->fmtTexture, D3DPOOL_SYSTEMMEM, &dt->lpTexture);
        if (FAILED(hr)) {
            ErrorLogPrintf("D3DXCreateTexture Err hr = %x", static_cast<unsigned>(hr));
            TextureFailureBox();
            return false;
        }
    }
    // lpSurface is level 0 of the texture; a surface already held is kept.
    if (!dt->lpSurface && FAILED(dt->lpTexture->GetSurfaceLevel(0, &dt->lpSurface))) {
        ErrorLogPrintf("GetSurfaceLevel Err hr = %x", 0u);
        return false;
    }
    // Desc supplies the texture's real width, height and format for the sizes below and for the
    // system copy.
    dt->lpTexture->GetLevelDesc(0, &dt->Desc);
    // A render-target texture also gets a system-memory plain surface of the same size and format,
    // made once and kept across recreates.
    if (kind == DTMEMORYTYPE_VIDEO_RT && !dt->lpSystemSurface) {
        HRESULT hr = lpDevice->CreateOffscreenPlainSurface(dt->Desc.Width, dt->Desc.Height, dt->Desc.Format,
                                                           D3DPOOL_SYSTEMMEM, &dt->lpSystemSurface, nullptr);
        if (FAILED(hr)) {
            ErrorLogPrintf("CreateOffscreenPlainSurface Err hr = %x", static_cast<unsigned>(hr));
            TextureFailureBox();
            return false;
        }
    }
    lpSD->nWidth = nWidth;
    lpSD->nHeight = nHeight;
    lpSD->nTexWidth = static_cast<int>(dt->Desc.Width);
    lpSD->nTexHeight = static_cast<int>(dt->Desc.Height);
    // The new texture is cleared by making it render target 0 for a moment, then the context's
    // current target, if any, is set back. If it cannot be set as a target, it is not cleared.
    if (DDSetRenderTarget(0, lpSD)) {
        lpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, EmptyColour(lpSD), 1.0f, 0);
        if (lpDTCon->lpTargetSD) DDSetRenderTarget(0, lpDTCon->lpTargetSD);
    }
    // Only a first creation lists the record, so a recreate does not add it twice.
    if (!bRecreate) SurfaceListAdd(lpSD);
    return true;
}
