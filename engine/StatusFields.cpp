/*
 * Maps status numbers to the character fields they read and write, gives access to stage and
 * common variables, and names the subject characters a command refers to. It also reads and sets
 * the system values kept in the scene, the stage and the play data. cStatusRef reads or writes a
 * 1-, 2- or 4-byte signed field through a pointer as a 32-bit value. kStatusInfo lists, for each
 * status, a width and the range a result is held to. kSystemInfo does the same for the system
 * values, and SetSystemValue clamps to it itself.
 */
#include "engine/StatusFields.h"

#include "engine/Chara.h"
#include "engine/EngineScene.h"
#include "project/PlayData.h"
#include "project/Stage.h"

// Ranges after a status operation. A maximum of 0 is allowed (it takes
// every point away); the gauges show a bar without a maximum as empty.
const StatusInfo kStatusInfo[STATUS_COUNT] = {
    {4, -999999, 999999}, // character variable
    {4, 0, 999999},       // hp (and at most mhp)
    {4, 0, 999999},       // sp (and at most msp)
    {4, 0, 999999},       // mhp
    {4, 0, 999999},       // msp
    {1, 0, 99},           // cid
    {1, 0, 7},            // z
    {2, 0, 119},          // mark
    {1, 0, 40},           // sight
    {4, -999999, 999999}, // power
    {1, -20, 20},         // imp
    {4, 0, 999999},       // def
    {1, 0, 20},           // impd
    {2, 0, 200},          // stop
    {4, -999999, 999999}, // getsc
};

// Indexed by the system value number; SetSystemValue rejects any index outside 0..SYSVAL_COUNT-1
// before reading it.
const StatusInfo kSystemInfo[SYSVAL_COUNT] = {
    {4, 0, 999}, {4, -480, 480}, {4, -480, 480}, {4, 0, 999999}, {4, 0, 99},
};

std::int32_t cStatusRef::Get() const {
    // Narrow fields are sign-extended, so a 1-byte field holding -20 reads -20. Any other width
    // reads 0.
    switch (width_) {
    case 1:
        return *static_cast<std::int8_t*>(p_);
    case 2:
        return *static_cast<std::int16_t*>(p_);
    case 4:
        return *static_cast<std::int32_t*>(p_);
    default:
        return 0;
    }
}

void cStatusRef::Set(std::int32_t value) const {
    // A value is narrowed by conversion, so 300 into a 1-byte field stores 44. Any other width
    // writes nothing.
    switch (width_) {
    case 1:
        *static_cast<std::int8_t*>(p_) = static_cast<std::int8_t>(value);
        break;
    case 2:
        *static_cast<std::int16_t*>(p_) = static_cast<std::int16_t>(value);
        break;
    case 4:
        *static_cast<std::int32_t*>(p_) = value;
        break;
    default:
        break;
    }
}

cStatusRef CharaStatus(cChara& c, int status, std::int32_t varIndex) {
    // hp and sp live on the character itself; the others live in its Def. varIndex is used only
    // for STATUS_VAR. An unknown status gives a default-made cStatusRef.
    switch (status) {
    case STATUS_VAR:
        return cStatusRef(&c.Vars.At(varIndex));
    case STATUS_HP:
        return cStatusRef(&c.hp);
    case STATUS_SP:
        return cStatusRef(&c.sp);
    case STATUS_MHP:
        return cStatusRef(&c.Def.mhp);
    case STATUS_MSP:
        return cStatusRef(&c.Def.msp);
    case STATUS_CID:
        return cStatusRef(&c.Def.cid);
    case STATUS_Z:
        return cStatusRef(&c.Def.z);
    case STATUS_MARK:
        return cStatusRef(&c.Def.MarkNumber);
    case STATUS_SIGHT:
        return cStatusRef(&c.Def.sight);
    case STATUS_POWER:
        return cStatusRef(&c.Def.power);
    case STATUS_IMP:
        return cStatusRef(&c.Def.imp);
    case STATUS_DEF:
        return cStatusRef(&c.Def.def);
    case STATUS_IMPD:
        return cStatusRef(&c.Def.impd);
    case STATUS_STOP:
        return cStatusRef(&c.Def.stop);
    case STATUS_GETSC:
        return cStatusRef(&c.Def.getsc);
    default:
        return cStatusRef();
    }
}

std::int32_t& Variable(int scope, std::int32_t index) {
    // Returns a reference, so a write goes straight into the stage variables when scope is
    // SCOPE_STAGE, and into the common play variables for any other scope.
    return scope == SCOPE_STAGE ? Scene().StageVars.At(index) : PlayData.CommonVars.At(index);
}

cChara* SubjectOf(const cChara& self, int subject) {
    if (subject == SUBJECT_SELF) return const_cast<cChara*>(&self);
    // Subjects 1..4 pick target slots 0..3, so subject 2 reads TargetAt(1). Any other subject
    // gives null.
    if (subject >= 1 && subject <= 4) return self.TargetAt(subject - 1);
    return nullptr;
}

bool LivesUnlimited() {
    return PlayData.nLives == kUnlimitedLives;
}

std::int32_t SystemValue(int index) {
    switch (index) {
    case SYSVAL_TIME:
        return Scene().nStageTime;
    case SYSVAL_SCROLL_X:
        return Stage.nAutoScrollSpeedX;
    case SYSVAL_SCROLL_Y:
        return Stage.nAutoScrollSpeedY;
    case SYSVAL_SCORE:
        return PlayData.nScore;
    case SYSVAL_LIVES:
        return PlayData.nLives;
    default:
        return 0;
    }
}

std::int32_t SystemValueAsSource(int index) {
    // While the scene's time flag is set, time reads as 0; unlimited lives read as 0. Every other
    // case matches SystemValue.
    if (index == SYSVAL_TIME && Scene().bTimeFlag) return 0;
    if (index == SYSVAL_LIVES && LivesUnlimited()) return 0;
    return SystemValue(index);
}

std::int32_t SetSystemValue(int index, std::int64_t value) {
    // An out-of-range index changes nothing and returns 0.
    if (index < 0 || index >= SYSVAL_COUNT) return 0;
    const StatusInfo& info = kSystemInfo[index];
    // The value is clamped while still 64 bits wide, before narrowing. For example, 5000 against
    // the range -480..480 becomes 480.
    const std::int32_t v = static_cast<std::int32_t>(value < info.nMin   ? info.nMin
                                                     : value > info.nMax ? info.nMax
                                                                         : value);
    switch (index) {
    case SYSVAL_TIME:
        Scene().nStageTime = v;
        break;
    case SYSVAL_SCROLL_X:
        Stage.nAutoScrollSpeedX = v;
        // The scene also gets the axis (0 for x, 1 for y), the stage's on/off flag for that axis
        // and the clamped speed.
        EngineScene().SetAutoScroll(0, Stage.bAutoScrollX, v);
        break;
    case SYSVAL_SCROLL_Y:
        Stage.nAutoScrollSpeedY = v;
        EngineScene().SetAutoScroll(1, Stage.bAutoScrollY, v);
        break;
    case SYSVAL_SCORE:
        PlayData.nScore = v;
        break;
    case SYSVAL_LIVES:
        PlayData.nLives = v;
        break;
    }
    // Returns the value actually stored.
    return v;
}
