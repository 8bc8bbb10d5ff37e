/*
 * Turns command direction codes into concrete directions, either by the character's facing or by
 * the player's input.
 */
#include "engine/Direction.h"

#include "project/Replay.h"
#include "records/EdCommand.h"

int FacingDirection(int code, bool facingRight) {
    switch (code) {
    case kDirForward:
        // Forward follows the facing, so facing left gives kDirCodeLeft.
        return facingRight ? kDirCodeRight : kDirCodeLeft;
    case kDirBackward:
        return facingRight ? kDirCodeLeft : kDirCodeRight;
    case kDirForwardDown:
        return facingRight ? kDirCodeDown : kDirCodeUp;
    case kDirBackwardDown:
        return facingRight ? kDirCodeUp : kDirCodeDown;
    default:
        return code;
    }
}

int InputDirection(std::int32_t input, bool facingRight, bool vertical) {
    // A replay being played back reads its inputs as the player that recorded it did.
    int d = ConvertDirCode(input, true, facingRight, Replay.m_dwRecordedVersion);
    // Up-right (10) on the ground becomes right (3).
    if (!vertical) {
        if (d == kDirUpLeft || d == kDirDownLeft) d = kDirCodeLeft;
        if (d == kDirUpRight || d == kDirDownRight) d = kDirCodeRight;
    }
    return d;
}
