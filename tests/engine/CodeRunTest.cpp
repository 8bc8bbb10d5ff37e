// The code language on characters: texts run by a character on itself, its
// target, the hero and the system values, with what each assignment brings.
#include "engine/CodeRun.h"

#include "engine/Dispatch.h"
#include "engine/Flow.h"

#include "fixtures/EngineHarness.h"
#include "graphics/RandRange.h"
#include "platform/Random.h"

#include <ostream>

namespace {

// Three characters: the runner, its first target, and the hero.
class CodeRun : public EngineTest {
public:
    // All three start at 50 hit points, so the table can show clamping at both ends; target slot 0
    // of the runner holds other, which the texts name tg, while slot 3 stays empty.
    void SetUp() override {
        AddHero(Def(100), 2, 13);
        me = &AddNpc(Def(100), 5, 13);
        other = &AddNpc(Def(100), 8, 13);
        me->SetTarget(0, other);
        me->hp = other->hp = hero.hp = 50;
    }
    // Reports whether the engine sent the harness this request, such as "sight mask" or an
    // auto-scroll line.
    bool Asked(const std::string& request) const { return harness.Asked(request); }
    cNpcChara* me = nullptr;
    cNpcChara* other = nullptr;
};

// One table row: the text, RunCode's expected result, an optional setup run before the text, and a
// predicate checked after it on the runner and its target.
struct CodeCase {
    const char* text;
    int ok;                                   // RunCode's result
    void (*prepare)(CodeRun&, cNpcChara& me); // or nullptr
    bool (*holds)(CodeRun&, cNpcChara& me, cNpcChara& other);
};

// Rows read with the runner's maximum at 100: written values are held to each field's range (500
// hit points become 100, 2000000 becomes 999999, lives stop at 99), unlimited lives read as 0 and
// ignore writes, "my.hp=5" without spaces returns 1 but changes nothing, and a failing text
// returns 0 yet keeps the assignments made before the failure, with no gauge shown.
const CodeCase kCases[] = {
    {"my.hp = 500", 1, nullptr, [](CodeRun&, cNpcChara& me, cNpcChara&) { return me.hp == 100; }},
    {"my.cid = -5 my.imp = 30 my.z = 9 my.mark = 200", 1, nullptr,
     [](CodeRun&, cNpcChara& me, cNpcChara&) {
         // Each value lands inside its field's range: -5 becomes 0, 30 becomes 20, 9 becomes 7 and
         // 200 becomes 119.
         return me.Def.cid == 0 && me.Def.imp == 20 && me.Def.z == 7 && me.Def.MarkNumber == 119;
     }},
    {"tg.hp = 0", 1, nullptr,
     [](CodeRun& t, cNpcChara&, cNpcChara& other) { return other.hp == 0 && t.scene().nDefeatCheck == 1; }},
    {"my.hp = 0", 1, nullptr,
     [](CodeRun& t, cNpcChara& me, cNpcChara&) { return me.hp == 0 && t.scene().nDefeatCheck == 0; }},
    {"my.mhp = 10", 1, nullptr,
     [](CodeRun&, cNpcChara& me, cNpcChara&) { return me.Def.mhp == 10 && me.hp == 10; }},
    // A new maximum brings the points within 1 and itself.
    {"my.mhp = 10", 1, [](CodeRun&, cNpcChara& me) { me.hp = 0; },
     [](CodeRun&, cNpcChara& me, cNpcChara&) { return me.Def.mhp == 10 && me.hp == 1; }},
    {"my.msp = 5", 1, [](CodeRun&, cNpcChara& me) { me.sp = 0; },
     [](CodeRun&, cNpcChara& me, cNpcChara&) { return me.Def.msp == 5 && me.sp == 1; }},
    {"my.msp = 5", 1,
     [](CodeRun&, cNpcChara& me) {
         me.Def.msp = 100;
         me.sp = 50;
     },
     [](CodeRun&, cNpcChara& me, cNpcChara&) { return me.Def.msp == 5 && me.sp == 5; }},
    {"my.mhp = 0 my.msp = -3", 1, nullptr,
     [](CodeRun&, cNpcChara& me, cNpcChara&) { return me.Def.mhp == 1 && me.hp == 1 && me.Def.msp == 1; }},
    {"C3 = 5 S3 = 7", 1, nullptr,
     [](CodeRun& t, cNpcChara&, cNpcChara&) {
         return PlayData.CommonVars[3] == 5 && t.scene().StageVars[3] == 7;
     }},
    {"my.v1 = 2000000 tg.v8 = -5", 1, nullptr,
     [](CodeRun&, cNpcChara& me, cNpcChara& other) { return me.Vars[1] == 999999 && other.Vars[8] == -5; }},
    {"sys.life = 5", 1, [](CodeRun&, cNpcChara&) { PlayData.nLives = kUnlimitedLives; },
     [](CodeRun&, cNpcChara&, cNpcChara&) { return PlayData.nLives == kUnlimitedLives; }},
    {"sys.life = sys.life + 500", 1, [](CodeRun&, cNpcChara&) { PlayData.nLives = 3; },
     [](CodeRun&, cNpcChara&, cNpcChara&) { return PlayData.nLives == 99; }},
    {"C1 = sys.life", 1, [](CodeRun&, cNpcChara&) { PlayData.nLives = kUnlimitedLives; },
     [](CodeRun&, cNpcChara&, cNpcChara&) { return PlayData.CommonVars[1] == 0; }},
    {"sys.scrlx = 900", 1, nullptr,
     [](CodeRun& t, cNpcChara&, cNpcChara&) {
         // 900 is held to 480, and the new speed is also sent on as the request "auto scroll 0 0
         // 480".
         return Stage.nAutoScrollSpeedX == 480 && t.Asked("auto scroll 0 0 480");
     }},
    {"sys.time = sys.time + 5", 1, [](CodeRun& t, cNpcChara&) { t.scene().nStageTime = 10; },
     [](CodeRun& t, cNpcChara&, cNpcChara&) { return t.scene().nStageTime == 15; }},
    {"sys.time = sys.time + 5", 1,
     [](CodeRun& t, cNpcChara&) {
         // With bTimeFlag set, the same text takes the time from 10 down to 5 rather than up to
         // 15.
         t.scene().nStageTime = 10;
         t.scene().bTimeFlag = 1;
     },
     [](CodeRun& t, cNpcChara&, cNpcChara&) { return t.scene().nStageTime == 5; }},
    {"my.sight = 3", 1, nullptr,
     [](CodeRun& t, cNpcChara& me, cNpcChara&) { return me.Def.sight == 3 && !t.Asked("sight mask"); }},
    {"pl.sight = 50", 1, nullptr,
     [](CodeRun& t, cNpcChara&, cNpcChara&) {
         // 50 is held to 40, and 40 sight units give 640 pixels, 16 each; only the hero's sight
         // asks for the sight mask, unlike my.sight above.
         return t.hero.Def.sight == 40 && t.hero.nSightPixels == 640 && t.Asked("sight mask");
     }},
    {"my.stop = 100", 1, nullptr,
     [](CodeRun&, cNpcChara& me, cNpcChara&) {
         // The stop value becomes a deceleration: 100 times 0.1, divided by Stage.dSubSteps2.
         return me.Def.stop == 100 && me.dDecel == 100 * 0.1 / Stage.dSubSteps2;
     }},
    {"my.hp=5", 1, nullptr, [](CodeRun&, cNpcChara& me, cNpcChara&) { return me.hp == 50; }},
    {"(my.v1 = 4) + 1 / 0", 0, nullptr,
     [](CodeRun&, cNpcChara& me, cNpcChara&) { return me.Vars[1] == 4 && me.HpGauge.nFrames == 0; }},
    {"tg3.hp = 1", 0, nullptr, [](CodeRun&, cNpcChara& me, cNpcChara&) { return me.hp == 50; }},
    {"(my.hp = 1) sys.hp = 2", 0, nullptr,
     [](CodeRun&, cNpcChara& me, cNpcChara&) { return me.hp == 1 && me.HpGauge.nFrames == 0; }},
};

class CodeRunCases : public CodeRun, public ::testing::WithParamInterface<CodeCase> {};

std::ostream& operator<<(std::ostream& o, const CodeCase& c) {
    return o << '"' << c.text << '"';
}

// Runs the row's setup, then the text on the runner, then the row's predicate, which also gets
// other so that tg rows can be checked.
TEST_P(CodeRunCases, TextOnCharactersAndTheSystem) {
    const CodeCase& c = GetParam();
    if (c.prepare) c.prepare(*this, *me);
    EXPECT_EQ(RunCode(c.text, *me), c.ok);
    EXPECT_TRUE(c.holds(*this, *me, *other));
}

INSTANTIATE_TEST_SUITE_P(Table, CodeRunCases, ::testing::ValuesIn(kCases));

TEST_F(CodeRun, AChangeOfTheRunnersHpOrSpShowsItsGauge) {
    me->Def.msp = 20;
    me->sp = 20;
    // Seeding 7 twice makes the roll drawn here the same one that rand(1, 6) draws inside the
    // text.
    GameSrand(7);
    const int roll = RandRange(1, 6);
    GameSrand(7);
    EXPECT_EQ(RunCode("my.hp = my.hp + rand(1, 6) * 2 my.sp = 5", *me), 1);
    // From 50 of 100, at most 12 more never meets the maximum, so no clamp hides the roll.
    EXPECT_EQ(me->hp, 50 + roll * 2);
    EXPECT_EQ(me->HpGauge.nFrames, 120);
    EXPECT_EQ(me->SpGauge.nFrames, 120);

    // The target's change shows no gauge of the runner's.
    cNpcChara& quiet = *me;
    // Clearing the gauge first means a 0 afterwards comes from the tg text alone, not from the
    // earlier run.
    quiet.HpGauge = cCharaGauge();
    EXPECT_EQ(RunCode("tg.hp = 3", quiet), 1);
    EXPECT_EQ(quiet.HpGauge.nFrames, 0);
}

TEST_F(CodeRun, CommandRunsTheTextAndPassesItsResultOn) {
    cEdCommand command;
    command.cKind = 37;
    command.strText = "my.v2 = 7";
    cFlowCommand entry;
    entry.lpCmd = &command;
    // Dispatching a command of kind 37 runs its strText on the character and returns RunCode's
    // result.
    EXPECT_EQ(DispatchCharaCommand(*me, entry), 1);
    EXPECT_EQ(me->Vars[2], 7);
    // Assigning to a number fails, and the dispatcher passes that 0 on.
    command.strText = "5 = 3";
    EXPECT_EQ(DispatchCharaCommand(*me, entry), 0);
}

TEST_F(EngineTest, TheHeroWordWithoutAHeroEndsTheTextQuietly) {
    cNpcChara& me = AddNpc(Def(), 5, 13);
    // With no hero added, pl stops the text with 0; the same character can still run my texts.
    EXPECT_EQ(RunCode("pl.hp = 1", me), 0);
    EXPECT_EQ(RunCode("my.hp = 1", me), 1);
}

} // namespace
