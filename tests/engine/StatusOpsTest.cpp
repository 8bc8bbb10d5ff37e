// The command "ステータスの操作" and the status-value condition, by table, on
// characters of the engine harness.
#include "engine/StatusOps.h"

#include "engine/CondFields.h"
#include "engine/Dispatch.h"
#include "engine/Flow.h"
#include "fixtures/EngineHarness.h"
#include "graphics/RandRange.h"
#include "platform/Random.h"

#include <initializer_list>
#include <ostream>
#include <utility>

namespace {

// The runner, its first target and the hero, each with 100 hp of 100.
class StatusWorld : public EngineTest {
public:
    // Creates the hero before the two computer characters, then sets hp, sp and the sp maximum by
    // hand on all three, so every case starts from 100 hp and 50 of 50 sp.
    void SetUp() override {
        AddHero(Def(100), 2, 13);
        me = &AddNpc(Def(100), 5, 13);
        other = &AddNpc(Def(100), 8, 13);
        // Slot 0 of the runner's targets is what subject code 1 reaches in both tables below.
        // Subject codes 2 and 3 find empty slots, which the cases use to show that nothing
        // changes.
        me->SetTarget(0, other);
        for (cChara* c :
             {static_cast<cChara*>(me), static_cast<cChara*>(other), static_cast<cChara*>(&hero)}) {
            c->hp = 100;
            c->Def.msp = 50;
            // The sp case subtracts 70 from this 50 and expects 0, so sp stops at 0 instead of
            // going negative.
            c->sp = 50;
        }
    }
    // Tells whether the harness recorded a request with this text, such as the sight mask rebuild
    // or an auto-scroll change.
    bool Asked(const std::string& request) const { return harness.Asked(request); }
    // Runs the command with its 18 parameters 0 but those given.
    int Run(std::initializer_list<std::pair<int, std::int32_t>> params) {
        cEdCommand command;
        command.cKind = 22;
        // Parameters are given as (index, value) pairs. A later pair with the same index
        // overwrites an earlier one, and every index must be below 18.
        command.vParam.assign(18, 0);
        for (auto [n, v] : params) command.vParam[static_cast<std::size_t>(n)] = v;
        // The entry only points at the local command, so the dispatch must finish before Run
        // returns. Its result is what every table case expects to be 0, even the cases that change
        // nothing.
        cFlowCommand entry;
        entry.lpCmd = &command;
        return DispatchCharaCommand(*me, entry);
    }
    // The runner, which subject code 0 addresses; other is its first target.
    cNpcChara* me = nullptr;
    cNpcChara* other = nullptr;
};

// Parameters: 0 variable, 1 scope, 2 index, 3 subject, 4 status, 5 operator, 6 value kind, 7 constant,
// 8 and 9 random bounds, 10 and 11 value variable, 12 value subject, 13 value status, 14 percent,
// 15 hp/sp mode, 16 gauge, 17 spare the invincible.
struct StatusOpCase {
    const char* name;
    std::initializer_list<std::pair<int, std::int32_t>> params;
    // May be null, which leaves the world as SetUp built it.
    void (*prepare)(StatusWorld&);
    // Checked after the command runs; it reads the world, not the command's result.
    bool (*holds)(StatusWorld&);
};

// Lets googletest print a failing parameter by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& o, const StatusOpCase& c) {
    return o << c.name;
}

// Operator codes as the cases use them: 0 sets, 1 adds, 2 subtracts, 3 multiplies, 4 divides and 6
// takes a percentage. Subject 5 addresses the system values (stage time, auto-scroll, score and
// lives), and 6 lies past them. Worked example: 150 at -33 percent is -49.5, which rounds to -50.
// Also, 300 cut to 8 bits is 44, so cid 10 plus 300 gives 54.
const StatusOpCase kStatusOps[] = {
    {"power multiplied past the top saturates",
     {{4, 9}, {5, 3}, {7, 999999}},
     [](StatusWorld& w) { w.me->Def.power = 999999; },
     [](StatusWorld& w) { return w.me->Def.power == 999999; }},
    {"power multiplied past the bottom saturates",
     {{4, 9}, {5, 3}, {7, -999999}},
     [](StatusWorld& w) { w.me->Def.power = 999999; },
     [](StatusWorld& w) { return w.me->Def.power == -999999; }},
    {"percent rounds half away from zero",
     {{4, 9}, {5, 6}, {7, -33}},
     [](StatusWorld& w) { w.me->Def.power = 150; },
     [](StatusWorld& w) { return w.me->Def.power == -50; }},
    {"the percent switch takes a percentage of the current value",
     {{4, 11}, {5, 1}, {7, 50}, {14, 1}},
     [](StatusWorld& w) { w.me->Def.def = 30; },
     [](StatusWorld& w) { return w.me->Def.def == 45; }},
    {"an 8-bit status takes the operand cut to 8 bits",
     {{4, 5}, {5, 1}, {7, 300}},
     [](StatusWorld& w) { w.me->Def.cid = 10; },
     [](StatusWorld& w) { return w.me->Def.cid == 54; }},
    {"dividing by 0 keeps the value but clamps it",
     {{4, 6}, {5, 4}, {7, 0}},
     [](StatusWorld& w) { w.me->Def.z = 9; },
     [](StatusWorld& w) { return w.me->Def.z == 7; }},
    {"a 16-bit status clamps to its range",
     {{4, 13}, {5, 1}, {7, 500}},
     nullptr,
     [](StatusWorld& w) { return w.me->Def.stop == 200 && w.me->dDecel == 200 * 0.1 / Stage.dSubSteps2; }},
    {"a character variable",
     {{4, 0}, {2, 3}, {5, 2}, {7, 4}},
     [](StatusWorld& w) { w.me->Vars[3] = 10; },
     [](StatusWorld& w) { return w.me->Vars[3] == 6; }},
    {"hp of a target set to 0 asks for the defeat check",
     {{3, 1}, {4, 1}, {7, 0}},
     nullptr,
     [](StatusWorld& w) { return w.other->hp == 0 && w.scene().nDefeatCheck == 1; }},
    {"hp of the runner set to 0 does not",
     {{4, 1}, {7, 0}},
     nullptr,
     [](StatusWorld& w) { return w.me->hp == 0 && w.scene().nDefeatCheck == 0; }},
    {"hp as a percentage of the maximum",
     {{4, 1}, {7, 30}, {15, 1}},
     nullptr,
     [](StatusWorld& w) { return w.me->hp == 30 && w.me->HpGauge.nFrames == 0; }},
    {"hp less a percentage of the current, with the gauge",
     {{4, 1}, {5, 2}, {7, 25}, {15, 2}, {16, 1}},
     [](StatusWorld& w) { w.me->hp = 40; },
     [](StatusWorld& w) { return w.me->hp == 30 && w.me->HpGauge.nFrames == 120; }},
    {"hp never beyond its maximum",
     {{4, 1}, {5, 1}, {7, 500}},
     nullptr,
     [](StatusWorld& w) { return w.me->hp == 100; }},
    {"an unknown hp mode changes nothing",
     {{4, 1}, {7, 5}, {15, 3}},
     nullptr,
     [](StatusWorld& w) { return w.me->hp == 100; }},
    {"sp through its own rule",
     {{4, 2}, {5, 2}, {7, 70}},
     nullptr,
     [](StatusWorld& w) { return w.me->sp == 0; }},
    {"a maximum below hp lowers hp",
     {{4, 3}, {7, 20}},
     nullptr,
     [](StatusWorld& w) { return w.me->Def.mhp == 20 && w.me->hp == 20; }},
    {"a maximum of hp goes down to 0 and takes hp with it",
     {{4, 3}, {5, 2}, {7, 1000}},
     nullptr,
     [](StatusWorld& w) { return w.me->Def.mhp == 0 && w.me->hp == 0 && w.scene().nDefeatCheck == 0; }},
    {"a target's maximum of hp set to 0 defeats it",
     {{3, 1}, {4, 3}, {7, 0}},
     [](StatusWorld& w) { w.other->hp = 50; },
     [](StatusWorld& w) { return w.other->Def.mhp == 0 && w.other->hp == 0 && w.scene().nDefeatCheck == 1; }},
    {"the invincible are spared when asked",
     {{3, 1}, {4, 1}, {7, 0}, {17, 1}},
     [](StatusWorld& w) { w.other->nInvincible = 5; },
     [](StatusWorld& w) { return w.other->hp == 100; }},
    {"sight of a computer character stays",
     {{4, 8}, {7, 5}},
     nullptr,
     [](StatusWorld& w) { return w.me->Def.sight == 0 && !w.Asked("sight mask"); }},
    {"sight of the hero rebuilds its darkness",
     {{3, 1}, {4, 8}, {7, 5}},
     [](StatusWorld& w) { w.me->SetTarget(0, &w.hero); },
     [](StatusWorld& w) {
         // Sight 5 on the hero gives 80 sight pixels and a recorded sight-mask request. The same
         // command on a computer character leaves its sight at 0.
         return w.hero.Def.sight == 5 && w.hero.nSightPixels == 80 && w.Asked("sight mask");
     }},
    {"a common variable",
     {{0, 1}, {2, 7}, {5, 1}, {7, 2000000}},
     nullptr,
     [](StatusWorld&) { return PlayData.CommonVars[7] == 999999; }},
    {"a stage variable by percent",
     {{0, 1}, {1, 1}, {2, 2}, {5, 0}, {7, 50}, {14, 1}},
     [](StatusWorld& w) { w.scene().StageVars[2] = 30; },
     [](StatusWorld& w) { return w.scene().StageVars[2] == 15; }},
    {"the stage time",
     {{3, 5}, {4, 0}, {5, 1}, {7, 2000}},
     nullptr,
     [](StatusWorld& w) { return w.scene().nStageTime == 999; }},
    {"an auto-scroll speed goes to the scrolling",
     {{3, 5}, {4, 2}, {7, -30}},
     [](StatusWorld&) { Stage.bAutoScrollY = 1; },
     [](StatusWorld& w) { return Stage.nAutoScrollSpeedY == -30 && w.Asked("auto scroll 1 1 -30"); }},
    {"unlimited lives stay",
     {{3, 5}, {4, 4}, {5, 2}, {7, 1}},
     [](StatusWorld&) { PlayData.nLives = kUnlimitedLives; },
     [](StatusWorld&) { return PlayData.nLives == kUnlimitedLives; }},
    {"the score is clamped",
     {{3, 5}, {4, 3}, {5, 1}, {7, 999999}},
     [](StatusWorld&) { PlayData.nScore = 5; },
     [](StatusWorld&) { return PlayData.nScore == 999999; }},
    {"a value from the target's status",
     {{4, 9}, {6, 2}, {12, 1}, {13, 11}},
     [](StatusWorld& w) { w.other->Def.def = 33; },
     [](StatusWorld& w) { return w.me->Def.power == 33; }},
    {"a value from a variable",
     {{4, 9}, {6, 3}, {10, 1}, {11, 4}},
     [](StatusWorld& w) { w.scene().StageVars[4] = -12; },
     [](StatusWorld& w) { return w.me->Def.power == -12; }},
    {"the stage time as a value reads 0 while the time flag is set",
     {{4, 9}, {6, 2}, {12, 5}, {13, 0}},
     [](StatusWorld& w) {
         // With the time flag set, the stage time reads 0 as a value although it holds 10, and the
         // set operator writes that 0 over power 5.
         w.me->Def.power = 5;
         w.scene().nStageTime = 10;
         w.scene().bTimeFlag = 1;
     },
     [](StatusWorld& w) { return w.me->Def.power == 0; }},
    {"a value from an empty target slot does nothing",
     {{4, 9}, {6, 2}, {12, 3}, {13, 9}},
     [](StatusWorld& w) { w.me->Def.power = 5; },
     [](StatusWorld& w) { return w.me->Def.power == 5; }},
    {"the sight of a computer character is no value",
     {{4, 9}, {6, 2}, {12, 1}, {13, 8}},
     [](StatusWorld& w) { w.me->Def.power = 5; },
     [](StatusWorld& w) { return w.me->Def.power == 5; }},
    {"a subject code past the system does nothing",
     {{3, 6}, {4, 9}, {7, 8}},
     [](StatusWorld& w) { w.me->Def.power = 5; },
     [](StatusWorld& w) { return w.me->Def.power == 5; }},
    {"an empty target slot does nothing",
     {{3, 2}, {4, 9}, {7, 8}},
     nullptr,
     [](StatusWorld& w) { return w.me->Def.power == 0; }},
};

// Each row of kStatusOps becomes one test on a new fixture, so SetUp runs before every row.
class StatusOps : public StatusWorld, public ::testing::WithParamInterface<StatusOpCase> {};

TEST_P(StatusOps, CommandChangesTheStatus) {
    const StatusOpCase& c = GetParam();
    // prepare runs before Run, so the values it sets are the ones the command reads.
    if (c.prepare) c.prepare(*this);
    EXPECT_EQ(Run(c.params), 0);
    EXPECT_TRUE(c.holds(*this));
}

// Without a name generator the tests are numbered by row; the stream operator above names the case
// in failure output.
INSTANTIATE_TEST_SUITE_P(Table, StatusOps, ::testing::ValuesIn(kStatusOps));

// Reseeding with 3 replays the draw taken just before. Bounds given as 9 and 2 still yield the
// value of RandRange(2, 9), so the command takes its bounds in either order and draws from the
// game generator.
TEST_F(StatusWorld, ARandomValueComesFromTheGameGenerator) {
    GameSrand(3);
    const int roll = RandRange(2, 9);
    GameSrand(3);
    Run({{4, 9}, {6, 1}, {8, 9}, {9, 2}});
    EXPECT_EQ(me->Def.power, roll);
}

// The condition: what is tested, subject, status, operator, value and percent.
struct CondCase {
    const char* name;
    // Fills the condition; the Condition helper sets the common fields, and extra assignments set
    // percent flags and value sources.
    void (*build)(cCond&);
    void (*prepare)(StatusWorld&);
    // The result TestStatusValueCond must return for the runner.
    bool holds;
};

std::ostream& operator<<(std::ostream& o, const CondCase& c) {
    return o << c.name;
}

// Maps the arguments onto the condition's fields: tested into cSel1, subject into cSel3, status
// into cArg, operator into cSel2 and the constant into nValue1.
cCond Condition(std::int8_t tested, std::int8_t subject, std::int8_t status, std::int8_t op,
                std::int32_t value) {
    cCond c;
    c.cKind = COND_STATUS_VALUE;
    c.cSel1 = tested;
    c.cSel3 = subject;
    c.cArg = status;
    c.cSel2 = op;
    c.nValue1 = value;
    return c;
}

// Comparison codes as the cases use them: 0 is equality (score 70 against 70), 2 is at least, and
// 6 and 7 test for being and not being a multiple. Worked example: with bFlag1 set, the value 50
// is a percentage of the hp maximum 100, so 50; hp 60 passes and hp 40 fails. cSel4 picks the
// source of the right side: 1 random, 2 another status, 3 a variable.
const CondCase kConds[] = {
    {"hp at least half of its maximum", [](cCond& c) { c = Condition(0, 0, 1, 2, 50), c.bFlag1 = 1; },
     [](StatusWorld& w) { w.me->hp = 60; }, true},
    {"hp below half of its maximum", [](cCond& c) { c = Condition(0, 0, 1, 2, 50), c.bFlag1 = 1; },
     [](StatusWorld& w) { w.me->hp = 40; }, false},
    {"a percentage of anything but hp and sp compares with 0",
     [](cCond& c) { c = Condition(0, 0, 11, 4, 50), c.bFlag1 = 1; },
     [](StatusWorld& w) { w.me->Def.def = 1; }, true},
    {"a multiple of a right side of 0", [](cCond& c) { c = Condition(0, 0, 9, 6, 0); }, nullptr, true},
    {"not a multiple of a right side of 0", [](cCond& c) { c = Condition(0, 0, 9, 7, 0); }, nullptr, false},
    {"-6 is a multiple of 3", [](cCond& c) { c = Condition(0, 0, 9, 6, 3); },
     [](StatusWorld& w) { w.me->Def.power = -6; }, true},
    {"an 8-bit status compares in its width", [](cCond& c) { c = Condition(0, 0, 5, 0, 300); },
     [](StatusWorld& w) { w.me->Def.cid = 44; }, true},
    {"a target's status", [](cCond& c) { c = Condition(0, 1, 1, 5, 100); },
     [](StatusWorld& w) { w.other->hp = 99; }, true},
    {"an empty target slot", [](cCond& c) { c = Condition(0, 3, 1, 1, 100); }, nullptr, false},
    {"a common variable", [](cCond& c) { c = Condition(1, 0, 0, 0, 12), c.sValue = 9; },
     [](StatusWorld&) { PlayData.CommonVars[9] = 12; }, true},
    {"a stage variable by percent compares with 0",
     [](cCond& c) { c = Condition(1, 0, 0, 0, 12), c.sValue = 9, c.bFlag2 = 1, c.bFlag1 = 1; },
     [](StatusWorld& w) { w.scene().StageVars[9] = 0; }, true},
    {"unlimited lives", [](cCond& c) { c = Condition(0, 5, 4, 2, 0); },
     [](StatusWorld&) { PlayData.nLives = kUnlimitedLives; }, false},
    {"the score", [](cCond& c) { c = Condition(0, 5, 3, 0, 70); }, [](StatusWorld&) { PlayData.nScore = 70; },
     true},
    {"a value from another status",
     [](cCond& c) { c = Condition(0, 0, 9, 0, 0), c.cSel4 = 2, c.cSel5 = 1, c.cArg2 = 11; },
     [](StatusWorld& w) {
         // The runner's power and the target's def (subject 1, status 11) are both 7, so equality
         // holds.
         w.me->Def.power = 7;
         w.other->Def.def = 7;
     },
     true},
    {"a value from a variable",
     [](cCond& c) { c = Condition(0, 0, 9, 0, 0), c.cSel4 = 3, c.cSel6 = 1, c.sValue2 = 5; },
     [](StatusWorld& w) {
         // The runner's power and stage variable 5 (scope 1, index 5) both hold -4.
         w.me->Def.power = -4;
         w.scene().StageVars[5] = -4;
     },
     true},
    {"a tested kind other than status and variable", [](cCond& c) { c = Condition(2, 0, 9, 0, 0); }, nullptr,
     false},
    {"a status index outside the table", [](cCond& c) { c = Condition(0, 0, 15, 0, 0); }, nullptr, false},
};

class StatusConds : public StatusWorld, public ::testing::WithParamInterface<CondCase> {};

TEST_P(StatusConds, ConditionCompares) {
    const CondCase& c = GetParam();
    cCond cond;
    c.build(cond);
    if (c.prepare) c.prepare(*this);
    // The condition is always tested for the runner; the subject code inside it selects whose
    // status is read.
    EXPECT_EQ(TestStatusValueCond(cond, *me), c.holds);
}

INSTANTIATE_TEST_SUITE_P(Table, StatusConds, ::testing::ValuesIn(kConds));

// With cSel4 set to 1, the right side is drawn between nValue2 and nValue3 from the game
// generator.
TEST_F(StatusWorld, ARandomValueIsDrawnForEachTestAndTheConditionStaysAsLoaded) {
    cCond cond = Condition(0, 0, 9, 0, 0);
    cond.cSel4 = 1;
    cond.nValue2 = 1;
    cond.nValue3 = 6;
    cCond loaded = cond;
    GameSrand(11);
    int rolls[8];
    // Drawn in the order the condition will draw them after the reseed, one roll per test.
    for (int& r : rolls) r = RandRange(1, 6);
    GameSrand(11);
    for (int r : rolls) {
        // Setting power to the next roll makes equality hold only if each test draws exactly one
        // new value.
        me->Def.power = r;
        EXPECT_TRUE(TestStatusValueCond(cond, *me));
    }
    // The drawn value is not written back: nValue1 and the saved bytes match the condition as
    // loaded.
    EXPECT_EQ(cond.nValue1, loaded.nValue1);
    EXPECT_EQ(cond.SaveToBytes(), loaded.SaveToBytes());
}

} // namespace
