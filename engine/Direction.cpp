#include "engine/Direction.h"

#include "project/Replay.h"
#include "records/EdCommand.h"

int FacingDirection(int code, bool facingRight) {
    switch (code) {
    case kDirForward:
        return facingRight ? kDirRight : kDirLeft;
    case kDirBackward:
        return facingRight ? kDirLeft : kDirRight;
    case kDirForwardDown:
        return facingRight ? kDirDown : kDirUp;
    case kDirBackwardDown:
        return facingRight ? kDirUp : kDirDown;
    default:
        return code;
    }
}

int InputDirection(std::int32_t input, bool facingRight, bool vertical) {
    // A replay being played back reads its inputs as the player that recorded it did.
    int d = ConvertDirCode(input, true, facingRight, Replay.m_dwRecordedVersion);
    if (!vertical) {
        if (d == kDirUpLeft || d == kDirDownLeft) d = kDirLeft;
        if (d == kDirUpRight || d == kDirDownRight) d = kDirRight;
    }
    return d;
}
