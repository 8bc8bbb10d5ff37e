// Small makers of the demo's commands and flows, with the numbers of the
// command kinds, flow triggers and keys the demo's characters use.
#pragma once

#include "records/EdChara.h"
#include "records/EdCommand.h"
#include "records/EdFlow.h"
#include "records/EdItem.h"
#include "records/EdMove.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <vector>

// Character-command kinds; a flow command of kind k >= 2 is character kind k + 15.
enum DemoCommand : std::int8_t {
    kNoCommand = 0,
    kWait = 1,
    kStraightMove = 2,
    kTurnAtLedgesMove = 3,
    kCircleMove = 4,
    kChargeMove = 5,
    kHomingMove = 6,
    kKeepOnScreenMove = 7,
    kStopMove = 8,
    kTurn = 9,
    kJumpCommand = 10,
    kShot = 11,
    kSword = 12,
    kSummonBlock = 13,
    kSummonChara = 14,
    kSummonItem = 15,
    kFlowOperation = 16,
    kStageClearCommand = 17,
    kGameWait = 18,
    kMessage = 19,
    kWarp = 20,
    kSetTarget = 21,
    kStatusOperation = 22,
    kStatusFlag = 23,
    kDisappear = 24,
    kTakeItem = 25,
    kChangeGraphic = 26,
    kChangeAnimeSet = 27,
    kRunAnime = 28,
    kRunEffect = 29,
    kRunCharaEffect = 30,
    kRunScreenEffect = 31,
    kShowPicture = 32,
    kScreenColour = 33,
    kChangeBackground = 34,
    kPlaySound = 35,
    kPlayMusic = 36,
    kRunCode = 37,
    kArrange = 38,
    kLoop = 39,
};
constexpr std::int8_t kFlowChange = 1; // the flow-command kind without a character twin
constexpr std::int8_t kCharaKindCount = 40, kFlowKindCount = 25;

// Flow start timings.
constexpr std::int8_t kAlways = 0, kOnDeath = 3, kOnTouch = 4, kOnHeroRiding = 16, kOnlyByOperation = 22;
// Move directions that do not depend on the facing.
constexpr std::int8_t kLeft = 2, kRight = 3, kUp = 6, kDown = 7;
// Key entries of a key condition: the direction lists, then the buttons.
constexpr std::size_t kKeyEntryCount = 19;
constexpr std::size_t kLeftKey = 1, kRightKey = 2, kButton1 = 11, kButton2 = 12;

// A command of the kind (of the flow-command table when `flow`), its
// parameters given from 0 on.
inline cEdCommand Command(std::int8_t kind, const std::vector<std::int32_t>& params = {}, bool flow = false) {
    cEdCommand c;
    c.bFlow = flow ? 1 : 0;
    c.cKind = kind;
    c.FixParams(); // the parameter count of the kind
    for (std::size_t i = 0; i < params.size(); ++i) c.vParam.At(i) = params[i];
    return c;
}

// The flow command that is character kind `kind` (17 and above).
inline cEdCommand FlowCommand(std::int8_t kind, const std::vector<std::int32_t>& params = {}) {
    return Command(static_cast<std::int8_t>(kind - 15), params, true);
}

// A command of the kind lasting `tenths`, with its parameters given from 0 on.
inline cEdCommand Timed(std::int8_t kind, std::int16_t tenths, const std::vector<std::int32_t>& params = {},
                        bool parallel = false) {
    cEdCommand c = Command(kind, params);
    c.sWait = tenths;
    c.bParallel = parallel ? 1 : 0;
    return c;
}

inline cEdCommand Move(std::int8_t kind, std::int16_t tenths, std::int8_t direction,
                       std::int16_t speed = 15) {
    cEdCommand c = Timed(kind, tenths);
    c.pMove = boost::make_shared<cEdMove>();
    c.pMove->cMode2 = direction;
    c.pMove->sAmount = speed;
    return c;
}

inline cEdCommand Summon(std::int8_t kind, std::int16_t tenths) {
    cEdCommand c = Timed(kind, tenths);
    c.pShot = boost::make_shared<cEdShot>();
    c.pShot->cCount = 1;
    c.pShot->sSpeed = 30;
    c.pShot->sRange = 20;
    c.pShot->sLife = 50;
    c.pShot->nPower = 1;
    return c;
}

// A flow of the start timing made of the given commands.
inline cEdFlow MakeFlow(const char* name, std::vector<cEdCommand> commands, std::int8_t trigger = kAlways) {
    cEdFlow f;
    f.strName = name;
    f.cTrigger = trigger;
    for (auto& c : commands) f.vCmd.push_back(c);
    return f;
}

// A flow that always runs (timing 0) made of the given commands.
inline cEdFlow AlwaysFlow(const char* name, std::vector<cEdCommand> commands) {
    return MakeFlow(name, std::move(commands));
}

// A flow started by a key held for any length: while it stays held
// (`whileHeld`), or once each time it is pressed.
inline cEdFlow KeyFlow(const char* name, std::size_t key, bool whileHeld, std::vector<cEdCommand> commands) {
    cEdFlow f = AlwaysFlow(name, std::move(commands));
    cEdKeyCond k;
    k.cCombine = 0;
    k.byOpt2 = 1; // any length
    k.KeyStates.assign(kKeyEntryCount, 0);
    k.KeyStates[key] = 1; // pressed
    f.vKeyCond.push_back(k);
    f.bySet6 = whileHeld ? 1 : 0;
    return f;
}

// The flow operation "end for good" on the flow that runs it: what runs once.
inline cEdCommand StopThisFlow() {
    return Command(kFlowOperation, {5, 0, 0, 0});
}

// A message window of the stage's story: centred, in a text box, for
// `tenths`, while play goes on.
inline cEdCommand StoryMessage(const char* text, std::int32_t tenths, bool flow = false) {
    std::vector<std::int32_t> p(18, 0);
    p[5] = 1; // kept on the screen
    p[6] = 2; // for a time
    p[7] = tenths;
    p[10] = 1; // fixed on the screen
    p[14] = 1; // a text box
    cEdCommand c = flow ? FlowCommand(kMessage, p) : Command(kMessage, p);
    c.strText = text;
    return c;
}

// A picture of the Picture database shown centred over the stage for `tenths`.
inline cEdCommand ShowPicture(std::int32_t picture, std::int32_t tenths, std::int32_t id, bool flow = false) {
    const std::vector<std::int32_t> p = {picture, 0, 0, 0, 0, -60, 1, 100, 2, tenths, 0, 1, 1, id, 0};
    return flow ? FlowCommand(kShowPicture, p) : Command(kShowPicture, p);
}

// "ステータスの操作" on a system value (3 score, 4 lives): add `amount`.
inline cEdCommand AddToSystemValue(std::int32_t value, std::int32_t amount, bool flow) {
    const std::vector<std::int32_t> p = {0, 0, 0, 5, value, 1, 0, amount, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return flow ? FlowCommand(kStatusOperation, p) : Command(kStatusOperation, p);
}
