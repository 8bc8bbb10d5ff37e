#include "play/MessageWindow.h"

#include "engine/Chara.h"
#include "engine/EngineScene.h"
#include "engine/Search.h"
#include "foundation/Saturate.h"
#include "foundation/ScreenPlace.h"
#include "foundation/Truncate.h"
#include "play/MessageText.h"
#include "project/PlayData.h"

void MeasureMessage(cMessageWindow& w, const cMessageFont& font) {
    if (w.nKind != MSG_TEXT) {
        w.nWidth = w.nHeight = 16;
        return;
    }
    w.strText = w.bEmbed ? ReplaceVariableCodes(w.strTemplate, PlayData.CommonVars, Scene().StageVars)
                         : w.strTemplate;
    MeasureTextBlock(
        w.strText, font.LineHeight(), [&font](const std::string& line) { return font.LineWidth(line); },
        w.nWidth, w.nHeight);
    w.nWidth = ScreenBound(w.nWidth);
    w.nHeight = ScreenBound(w.nHeight);
}

cMessageWindow TextMessage(const cMessageArgs& a, const cMessageFont& font) {
    cMessageWindow w;
    w.nKind = MSG_TEXT;
    w.strTemplate = a.strText;
    w.bEmbed = a.bControlCodes;
    w.bRefresh = a.bRefresh;
    w.nRefreshInterval = a.nRefreshInterval;
    w.nStyle = a.bBox;
    w.nAnchor = a.nPlace;
    w.nCellX = a.nX, w.nCellY = a.nY;
    w.nOffsetX = a.nOffsetX, w.nOffsetY = a.nOffsetY;
    w.bClamp = a.bKeepOnScreen;
    w.bStay = a.bFixed;
    w.nDisplay = a.nTimeMode;
    w.nTime = a.nFrames;
    // A window that holds the game runs its time while the game is held.
    w.bCountWhileHeld = a.bStop;
    w.nAnchorChara = a.nAnchor;
    w.bIdSwitch = a.bIdSwitch, w.nId = a.nId;
    // A window that follows on an earlier one shows at once.
    w.bOpening = w.nDisplay == 0 && !a.bContinues ? 1 : 0;
    MeasureMessage(w, font);
    return w;
}

// A command's cells and offsets are whole 32-bit values: the window's place
// is worked out wide (or in doubles) and stands within the screen's reach,
// as its size does.
int PlaceMessage(cMessageWindow& w, const cSceneState& s) {
    const std::int32_t mw = w.nWidth, mh = w.nHeight;
    const double sx = s.ScrollX.dPos, sy = s.ScrollY.dPos;
    std::int32_t x = w.nX, y = w.nY;
    const bool onChara = w.nAnchor >= 1 && w.nAnchor <= 6;
    if (onChara && w.bStay && w.bPlaced) {
        x = w.nKeptX, y = w.nKeptY;
    } else if (onChara) {
        cChara* c = FindCharaById(w.nAnchorChara);
        if (!c) {
            if (w.nKind == MSG_TEXT) return 1;
            // A graphic stays where it was last shown.
            return 0;
        }
        c->UpdateScreenRect();
        const std::int32_t cx = c->nScrLeft + c->nScrWidth / 2;
        x = ScreenBound(std::int64_t{cx} - mw / 2 + w.nOffsetX);
        switch ((w.nAnchor - 1) % 3) {
        case 0:
            y = ScreenBound(std::int64_t{c->nScrTop} - mh + w.nOffsetY);
            break;
        case 1:
            y = ScreenBound(std::int64_t{c->nScrBottom} + 1 + w.nOffsetY);
            break;
        default:
            y = ScreenBound(std::int64_t{c->nScrTop} + c->nScrHeight / 2 - mh / 2 + w.nOffsetY);
            break;
        }
        if (w.bStay) {
            w.bPlaced = 1;
            w.nKeptX = x, w.nKeptY = y;
        }
    } else if (w.nAnchor == 8) {
        x = ScreenBoundTrunc((static_cast<double>(s.nViewCol) + w.nCellX) * 32 + w.nOffsetX - sx);
        y = ScreenBoundTrunc((static_cast<double>(s.nViewRow) + w.nCellY) * 32 + w.nOffsetY - sy);
    } else {
        if (w.nAnchor == 7) {
            x = ScreenBound(std::int64_t{w.nCellX} * 32 + w.nOffsetX);
            y = ScreenBound(std::int64_t{w.nCellY} * 32 + w.nOffsetY);
        } else {
            x = ScreenBound(320 - mw / 2 + std::int64_t{w.nOffsetX});
            y = ScreenBound(240 - mh / 2 + std::int64_t{w.nOffsetY});
        }
        // Without stay the window is pinned to the map where it first showed:
        // the first frame keeps its place in map pixels, later ones go by it.
        if (!w.bStay) {
            if (!w.bPlaced) {
                w.bPlaced = 1;
                w.nKeptX = Trunc32(x + sx + 0.5);
                w.nKeptY = Trunc32(y + sy + 0.5);
            } else {
                x = ScreenBoundTrunc(w.nKeptX - (sx - 0.5));
                y = ScreenBoundTrunc(w.nKeptY - (sy - 0.5));
            }
        }
    }
    if (w.bClamp) {
        if (x < 0) x = 0;
        if (x + mw > 638) x = 640 - mw;
        if (y < 20) y = 20;
        if (y + mh > 478) y = 480 - mh;
    }
    w.nX = x, w.nY = y;
    return 0;
}

int StepMessage(cMessageWindow& w, const cSceneState& scene, std::int32_t frameCounter, bool held,
                const cMessageFont& font) {
    if (PlaceMessage(w, scene)) return 1;
    if (TickMessage(w, held)) return 1;
    RefreshMessage(w, frameCounter, font);
    return 0;
}

int TickMessage(cMessageWindow& w, bool held) {
    if (w.nDisplay != 2) return 0;
    if (held && !w.bCountWhileHeld) return 0;
    return CountDownPast(w.nTime) ? 1 : 0;
}

int RefreshMessage(cMessageWindow& w, std::int32_t frameCounter, const cMessageFont& font) {
    if (!w.bRefresh || w.nRefreshInterval <= 0 || w.nKind != MSG_TEXT || !w.bEmbed) return 0;
    if (frameCounter % w.nRefreshInterval != 0) return 0;
    const std::string before = w.strText;
    MeasureMessage(w, font);
    return w.strText != before ? 1 : 0;
}

cMessageRect OpeningRect(const cMessageRect& r, double counter) {
    // Whole numbers times the counter are exact in a double, so only the
    // division rounds and a size that should be whole stays whole.
    cMessageRect out;
    out.w = Trunc32(r.w * counter / kMessageOpeningFrames);
    out.h = Trunc32(r.h * counter / kMessageOpeningFrames);
    out.x = r.x + (r.w - out.w) / 2;
    out.y = r.y + (r.h - out.h) / 2;
    return out;
}

bool StepOpening(cMessageWindow& w) {
    if (!w.bOpening) return false;
    w.dOpening += 1;
    return w.dOpening < kMessageOpeningFrames;
}
