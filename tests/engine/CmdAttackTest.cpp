// Shots, summons and the flow operation run through the harness.
#include "fixtures/CommandKit.h"
#include "fixtures/RuntimeTablesGuard.h"

#include "engine/CmdAttack.h"
#include "engine/FlowSettings.h"
#include "project/PlayData.h"
#include "records/EdCommand.h"

#include <string>
#include <vector>

namespace {

using CmdAttack = EngineTest;

cEdCommand Cmd(int kind, std::int16_t tenths, std::initializer_list<std::int32_t> params = {}) {
    cEdCommand c = Command(kind, params, tenths);
    ResetShared(c.pShot);
    return c;
}

// A sound request a flow makes when it reaches this command.
cEdCommand Marker(std::int32_t se, bool parallel = false) {
    cEdCommand c = Cmd(35, 1, {se});
    c.bSeVisibleOnly = 0;
    c.bParallel = parallel ? 1 : 0;
    return c;
}

// A sound request that lasts one sub-step (wait 0).
cEdCommand Beat(std::int32_t se) {
    cEdCommand c = Marker(se);
    c.sWait = 0;
    return c;
}

// A flow operation lasting one sub-step: operation, which flows, flow id, subject.
cEdCommand Op(std::int32_t op, std::int32_t which, std::int32_t id = 0, std::int32_t subject = 0,
              bool parallel = false) {
    cEdCommand c = Cmd(16, 0, {op, which, id, subject});
    c.bParallel = parallel ? 1 : 0;
    return c;
}

// The sounds requested since `from`, as their numbers, or '.' for none.
std::string SoundsSince(const std::vector<std::string>& requests, std::size_t from) {
    std::string s;
    for (std::size_t i = from; i < requests.size(); ++i)
        if (requests[i].rfind("db se ", 0) == 0) s += requests[i].substr(6);
    return s.empty() ? "." : s;
}

// The sounds of each of `n` steps, '.' for a step without one.
template <class Step> std::string SoundTrace(const cHarnessScene& h, int n, Step step) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        const std::size_t from = h.requests.size();
        step(i);
        s += SoundsSince(h.requests, from);
    }
    return s;
}

// Drops the characters of one case of a table.
void DropCharas(cEngineWorld& w) {
    w.harness.state.CharaList.clear();
    w.harness.state.FactionCharas.At(0).clear();
}

// A flow's state: r running, p paused, e ended, s none of these; x removed.
std::string StateOf(const cChara& c, const cFlow* f) {
    if (!c.Flows.Holds(f)) return "x";
    std::string s;
    if (f->bRunning) s += 'r';
    if (f->bPaused) s += 'p';
    if (f->bEnded) s += 'e';
    return s.empty() ? "s" : s;
}

cEdFlow Flow(std::int32_t id, std::initializer_list<cEdCommand> commands) {
    cEdFlow f;
    f.cTrigger = 22;
    f.bySet1 = static_cast<std::uint8_t>(id);
    f.vCmd = commands;
    return f;
}

// A flow run through before the stage: timing 21, every command without wait.
cEdFlow RunThrough(std::int32_t id, std::initializer_list<cEdCommand> commands) {
    cEdFlow f = Flow(id, commands);
    f.cTrigger = TIMING_BEFORE_STAGE;
    for (cEdCommand& c : f.vCmd) c.bParallel = 1;
    return f;
}

cNpcChara& WithFlows(cEngineWorld& w, std::initializer_list<cEdFlow> flows, int col = 5) {
    cEdChara d = EngineTest::Def();
    d.Flying = 1;
    d.Flows = flows;
    return w.AddNpc(d, col, 5);
}

int Count(const std::vector<std::string>& requests, const std::string& r) {
    int n = 0;
    for (const std::string& s : requests) n += s == r;
    return n;
}

} // namespace

TEST_F(CmdAttack, ShotsAndSummonsFireAtOnceAndEveryRepeatInterval) {
    Stage.nWords68[0] = 3; // a volley every 3 sub-steps
    struct Case {
        int kind;
        const char* request;
    } cases[] = {{11, "shots from 1"}, {13, "blocks from 1"}, {14, "charas from 1"}, {15, "items from 1"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        harness.requests.clear();
        DropCharas(*this);
        nextId = 1;
        cNpcChara& c = WithFlows(*this, {Flow(0, {Cmd(k.kind, 1)})}); // 12 sub-steps
        c.Flows[0].Start(c);
        std::string trace;
        for (int i = 0; i < 8; ++i) {
            const std::size_t before = harness.requests.size();
            SubStep();
            trace += harness.requests.size() > before && harness.requests.back() == k.request ? 'x' : '.';
        }
        EXPECT_EQ(trace, "x..x..x.");
    }
}

TEST_F(CmdAttack, ASoundForVisibleCharactersWaitsForTheScreen) {
    for (int onScreen : {0, 1}) {
        harness.requests.clear();
        cEdCommand shot = Cmd(11, 1);
        shot.sSe = 4;
        cNpcChara& c = WithFlows(*this, {Flow(0, {shot})});
        c.bOnScreen = onScreen;
        c.Flows[0].Start(c);
        SubStep();
        EXPECT_EQ(Count(harness.requests, "db se 4"), onScreen) << onScreen;
        EXPECT_EQ(Count(harness.requests, "shots from " + std::to_string(c.nId)), 1);
    }
}

TEST_F(CmdAttack, StartOnThisFlowRestartsItAndSkipsTheRest) {
    cEdCommand op = Cmd(16, 0, {0, 0, 0, 0});
    op.bParallel = 1;
    cNpcChara& c = WithFlows(*this, {Flow(0, {Marker(1, true), op, Marker(2)})});
    c.Flows[0].Start(c);
    for (int i = 0; i < 3; ++i) SubStep();
    // Each sub-step begins again at the first command: 1 every time, 2 never.
    EXPECT_EQ(Count(harness.requests, "db se 1"), 3);
    EXPECT_EQ(Count(harness.requests, "db se 2"), 0);
    EXPECT_TRUE(c.Flows[0].bRunning);
}

TEST_F(CmdAttack, OperationsOnFlowsChosenByIdOrAllButThis) {
    struct Case {
        const char* name;
        std::int32_t op, which, id;
        const char* state; // per other flow: r running, p paused, s stopped, e ended
    } cases[] = {
        {"end flows of id 7", 1, 2, 7, "sr"},
        {"id 0 chooses nothing", 1, 2, 0, "rr"},
        {"pause all but this", 2, 1, 0, "pp"},
        {"stop for good all but this", 5, 1, 0, "ee"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        cNpcChara& c = WithFlows(*this, {Flow(0, {Cmd(16, 1, {k.op, k.which, k.id, 0})}),
                                         Flow(7, {Marker(1)}), Flow(0, {Marker(2)})});
        for (std::size_t i = 0; i < 3; ++i) c.Flows[i].Start(c);
        SubStep();
        std::string state;
        for (std::size_t i = 1; i < 3; ++i) {
            const cFlow& f = c.Flows[i];
            state += f.bEnded ? 'e' : f.bPaused ? 'p' : f.bRunning ? 'r' : 's';
        }
        EXPECT_EQ(state, k.state);
    }
}

TEST_F(CmdAttack, DeleteDefersOnItsOwnFlowsAndActsAtOnceOnATarget) {
    cNpcChara& other = WithFlows(*this, {Flow(3, {Marker(5)}), Flow(4, {Marker(6)})}, 9);
    cEdCommand ownDelete = Cmd(16, 1, {4, 0, 0, 0});
    cEdCommand targetDelete = Cmd(16, 1, {4, 2, 3, 2}); // flows of id 3 of target 2
    targetDelete.bParallel = 1;
    cNpcChara& c = WithFlows(*this, {Flow(0, {targetDelete, ownDelete, Marker(9)}), Flow(0, {Marker(8)})});
    c.SetTarget(1, &other);
    c.Flows[0].Start(c);
    c.RunFlows(0);
    EXPECT_EQ(other.Flows.size(), 1u); // removed at once
    EXPECT_EQ(FlowId(other.Flows[0].Def), 4);
    EXPECT_EQ(c.Flows.size(), 1u); // its own flow went once the run was over
    EXPECT_EQ(Count(harness.requests, "db se 9"), 0);
    // With the target slot empty the command does nothing.
    cNpcChara& lone = WithFlows(*this, {Flow(0, {Cmd(16, 1, {1, 1, 0, 3})}), Flow(0, {Marker(7)})});
    lone.Flows[0].Start(lone);
    lone.Flows[1].Start(lone);
    lone.RunFlows(0);
    EXPECT_TRUE(lone.Flows[1].bRunning);
}

TEST_F(CmdAttack, TheConditionListDecidesWhetherTheOperationActs) {
    PlayData.CommonVars[1] = 5;
    for (std::int32_t value : {5, 6}) {
        cEdCommand op = Cmd(16, 1, {1, 1, 0, 0}); // end every other flow
        ResetShared(op.pCondList);
        op.pCondList->bUse = 1;
        cCond cond; // common variable 1 equal to the value
        cond.cKind = 1;
        cond.sValue = 1;
        cond.nValue1 = value;
        op.pCondList->vCond.push_back(cond);
        cNpcChara& c = WithFlows(*this, {Flow(0, {op}), Flow(0, {Marker(2)})});
        c.Flows[0].Start(c);
        c.Flows[1].Start(c);
        c.RunFlows(0);
        EXPECT_EQ(c.Flows[1].bRunning, value == 5 ? 0 : 1) << value;
    }
}

// Each operation on the flow that runs it, as its first, a middle and its
// last command (the others are one-sub-step sounds numbered by place). After
// four sub-steps a flow placed before it resumes it, and two more run.
TEST_F(CmdAttack, AnOperationOnItsOwnFlowAtEachPlace) {
    struct Case {
        std::int32_t op;
        int place;
        bool parallel;
        const char* sounds; // per sub-step
        const char* before; // the flow's state after four sub-steps
        const char* after;  // and after six
    } cases[] = {
        // Started again: the rest of the flow waits, the first command begins
        // on the next sub-step (as the first command, it starts it again).
        {0, 0, false, "......", "r", "r"},
        {0, 1, false, "1.1.1.", "r", "r"},
        {0, 2, false, "12.12.", "r", "r"},
        {0, 1, true, "1.1.1.", "r", "r"},
        // Ended: stopped where it stood.
        {1, 0, false, "......", "s", "s"},
        {1, 1, false, "1.....", "s", "s"},
        {1, 2, false, "12....", "s", "s"},
        // Paused: the pause is done, so resumed the flow goes on after it; as
        // the last command it finishes the flow, which stays paused, stopped.
        {2, 0, false, "....23", "rp", "s"},
        {2, 1, false, "1...3.", "rp", "s"},
        {2, 2, false, "12....", "p", "s"},
        {2, 1, true, "1...3.", "rp", "s"},
        // Resumed: nothing to resume, the flow runs on and finishes.
        {3, 0, false, ".23...", "s", "s"},
        {3, 1, false, "1.3...", "s", "s"},
        {3, 2, false, "12....", "s", "s"},
        // Deleted: gone when the run is over.
        {4, 0, false, "......", "x", "x"},
        {4, 1, false, "1.....", "x", "x"},
        {4, 2, false, "12....", "x", "x"},
        // Stopped for good: it stays running but ended, and never runs again;
        // as the last command it finishes the flow, which is stopped.
        {5, 0, false, "......", "re", "re"},
        {5, 1, false, "1.....", "re", "re"},
        {5, 2, false, "12....", "e", "e"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "operation " << k.op << " at " << k.place << (k.parallel ? " without wait" : ""));
        std::vector<cEdCommand> commands = {Beat(1), Beat(2), Beat(3)};
        commands[static_cast<std::size_t>(k.place)] = Op(k.op, 0, 0, 0, k.parallel);
        cEdFlow own = Flow(1, {});
        own.vCmd = commands;
        cNpcChara& c = WithFlows(*this, {Flow(2, {Op(3, 2, 1)}), own});
        cFlow* f = &c.Flows[1];
        f->Start(c);
        const std::string sounds = SoundTrace(harness, 6, [&](int i) {
            if (i == 4) {
                EXPECT_EQ(StateOf(c, f), k.before);
                c.Flows[0].Start(c);
            }
            SubStep();
        });
        EXPECT_EQ(sounds, k.sounds);
        EXPECT_EQ(StateOf(c, f), k.after);
        DropCharas(*this);
    }
}

// A flow that pauses itself and then moves right for a second, resumed by
// another flow after half a second: the move begins on the sub-step after
// the resume and takes the character 60 pixels (10 tenths of a pixel a frame
// for 60 frames).
TEST_F(CmdAttack, AFlowPausedByItselfMovesOnWhenResumed) {
    cEdCommand right = Cmd(2, 10); // 120 sub-steps at 0.5 pixels
    ResetShared(right.pMove);
    right.pMove->cMode2 = 3;
    cNpcChara& c = WithFlows(*this, {Flow(1, {Op(2, 0), right}), Flow(2, {Cmd(1, 5), Op(3, 2, 1)})});
    c.Flows[0].Start(c);
    c.Flows[1].Start(c);
    const double x0 = c.dX;
    // The wait lasts 60 sub-steps; the resume is the 61st, after the paused
    // flow's turn; the move begins on the 62nd and ends on the 181st.
    for (int i = 0; i < 61; ++i) SubStep();
    EXPECT_EQ(c.dX, x0);
    SubStep();
    EXPECT_DOUBLE_EQ(c.dX - x0, 0.5);
    for (int i = 62; i < 181; ++i) SubStep();
    EXPECT_DOUBLE_EQ(c.dX - x0, 60);
    EXPECT_FALSE(c.Flows[0].bRunning);
    for (int i = 0; i < 10; ++i) SubStep();
    EXPECT_DOUBLE_EQ(c.dX - x0, 60);
}

// Deleting its own character's flow only marks it: a flow after the one
// that deletes it still takes its step in that run, one before it has taken
// it; both are gone once the run is over.
TEST_F(CmdAttack, AFlowDeletedByAnotherOfItsCharacterTakesItsStepAndGoes) {
    cNpcChara& c = WithFlows(*this, {Flow(3, {Beat(1)}), Flow(0, {Op(4, 2, 3)}), Flow(3, {Beat(2)})});
    for (std::size_t i = 0; i < 3; ++i) c.Flows[i].Start(c);
    c.RunFlows(0);
    EXPECT_EQ(SoundsSince(harness.requests, 0), "12");
    ASSERT_EQ(c.Flows.size(), 1u);
    EXPECT_EQ(FlowId(c.Flows[0].Def), 0);
}

// A flow removed at the end of the run goes as any removed flow: stopped,
// so that an always-running flow lets its key group go, and without its
// queued animations.
TEST_F(CmdAttack, AFlowThatDeletesItselfLetsItsKeyGroupGo) {
    cEdFlow keyed = Flow(0, {Beat(1), Op(4, 0), Beat(3)});
    keyed.cTrigger = TIMING_ALWAYS;
    keyed.bySet2 = 1; // key group A
    cEdFlow other = Flow(0, {Beat(5), Cmd(1, 100)});
    other.cTrigger = TIMING_ALWAYS;
    other.bySet2 = 1;
    cNpcChara& c = WithFlows(*this, {keyed, other});
    SubStep(); // the keyed flow starts, holds the group and sounds
    cQueuedAnime queued;
    queued.nFlowTag = c.Flows[0].nSerial;
    c.AnimeQueue.push_back(queued);
    SubStep();          // it deletes itself
    c.ResetFlowMarks(); // as the end of the frame does
    EXPECT_EQ(SoundsSince(harness.requests, 0), "1");
    ASSERT_EQ(c.Flows.size(), 1u);
    EXPECT_TRUE(c.AnimeQueue.empty());
    SubStep();
    EXPECT_EQ(SoundsSince(harness.requests, 0), "15"); // the other flow of the group starts
}

// "This flow" is the flow that runs the command whoever the subject is: with
// a target as the subject it is still this flow that is paused, ended or
// deleted, and the target's flows are left alone; with the target slot
// empty nothing happens.
TEST_F(CmdAttack, ThisFlowWithATargetAsSubjectIsStillTheRunningFlow) {
    struct Case {
        std::int32_t op;
        bool target;
        const char* sounds;
        const char* state;
    } cases[] = {
        {2, true, "1", "rp"},
        {1, true, "1", "s"},
        {4, true, "1", "x"},
        {2, false, "12", "s"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "operation " << k.op << (k.target ? "" : ", no target"));
        harness.requests.clear();
        cNpcChara& other = WithFlows(*this, {Flow(0, {Cmd(1, 100)})}, 9);
        other.Flows[0].Start(other);
        cNpcChara& c = WithFlows(*this, {Flow(0, {Beat(1), Op(k.op, 0, 0, 1), Beat(2)})});
        if (k.target) c.SetTarget(0, &other);
        cFlow* f = &c.Flows[0];
        f->Start(c);
        for (int i = 0; i < 4; ++i) c.RunFlows(0);
        EXPECT_EQ(SoundsSince(harness.requests, 0), k.sounds);
        EXPECT_EQ(StateOf(c, f), k.state);
        EXPECT_EQ(StateOf(other, &other.Flows[0]), "r");
        DropCharas(*this);
    }
}

// A flow run through before the stage that starts itself again (or starts
// another that starts it) is not run through a second time: its run-through
// ends at the start, and it is stopped.
TEST_F(CmdAttack, ABeforeStageFlowThatStartsItselfRunsThroughOnce) {
    cNpcChara& self = WithFlows(*this, {RunThrough(1, {Beat(1), Op(0, 0), Beat(2)})});
    self.TriggerFlows(TIMING_BEFORE_STAGE);
    EXPECT_EQ(SoundsSince(harness.requests, 0), "1");
    EXPECT_FALSE(self.Flows[0].bRunning);
    harness.requests.clear();
    cNpcChara& pair = WithFlows(*this, {RunThrough(1, {Beat(3), Op(0, 2, 2), Beat(4)}),
                                        RunThrough(2, {Beat(5), Op(0, 2, 1), Beat(6)})});
    pair.Flows[0].Start(pair);
    // The first starts the second, which starts the first again and goes on
    // to its end; the first's run-through ends at the start it made.
    EXPECT_EQ(SoundsSince(harness.requests, 0), "356");
    EXPECT_FALSE(pair.Flows[0].bRunning);
    EXPECT_FALSE(pair.Flows[1].bRunning);
}

// The flows an operation chooses are operated on in the order of the
// character's flows: two flows run through before the stage, started by
// one operation, sound in that order.
TEST_F(CmdAttack, ChosenFlowsAreOperatedOnInTheirOrder) {
    cNpcChara& c =
        WithFlows(*this, {Flow(0, {Op(0, 1)}), RunThrough(0, {Beat(1)}), RunThrough(0, {Beat(2)})});
    c.Flows[0].Start(c);
    c.RunFlows(0);
    EXPECT_EQ(SoundsSince(harness.requests, 0), "12");
}

// Each operation on another flow (three one-sub-step sounds): one after the
// operating flow runs in the same sub-step, one before it has run already;
// a stopped one; one of a target (whose flows run after the character's).
// All but this flow chooses the same flow as its id.
TEST_F(CmdAttack, AnOperationOnAnotherFlowByWhereItStands) {
    enum Where { kAfter, kBefore, kStopped, kTarget };
    struct Case {
        std::int32_t op, which;
        Where where;
        const char* sounds; // of the other flow, three sub-steps
        const char* state;  // of the other flow afterwards
    } cases[] = {
        {0, 2, kAfter, "123", "s"},   {0, 2, kBefore, "112", "r"},  {0, 2, kStopped, "123", "s"},
        {0, 2, kTarget, "123", "s"},  {0, 1, kBefore, "112", "r"},  {1, 2, kAfter, "...", "s"},
        {1, 2, kBefore, "1..", "s"},  {1, 2, kTarget, "...", "s"},  {2, 2, kAfter, "...", "rp"},
        {2, 2, kBefore, "1..", "rp"}, {2, 2, kStopped, "...", "p"}, {2, 2, kTarget, "...", "rp"},
        {2, 1, kAfter, "...", "rp"},  {3, 2, kAfter, "123", "s"},   {3, 2, kStopped, "...", "s"},
        {4, 2, kAfter, "1..", "x"},   {4, 2, kBefore, "1..", "x"},  {4, 2, kTarget, "...", "x"},
        {4, 1, kAfter, "1..", "x"},   {5, 2, kAfter, "...", "re"},  {5, 2, kBefore, "1..", "re"},
        {5, 2, kStopped, "...", "e"}, {5, 2, kTarget, "...", "re"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "operation " << k.op << " which " << k.which << " where " << k.where);
        const cEdFlow other = Flow(3, {Beat(1), Beat(2), Beat(3)});
        const cEdFlow operating = Flow(0, {Op(k.op, k.which, 3, k.where == kTarget ? 1 : 0), Cmd(1, 100)});
        cNpcChara* t = k.where == kTarget ? &WithFlows(*this, {other}, 9) : nullptr;
        cNpcChara& c = k.where == kTarget   ? WithFlows(*this, {operating})
                       : k.where == kBefore ? WithFlows(*this, {other, operating})
                                            : WithFlows(*this, {operating, other});
        cChara& owner = t ? static_cast<cChara&>(*t) : c;
        cFlow* f = &owner.Flows[k.where == kBefore || k.where == kTarget ? 0 : 1];
        cFlow* op = &c.Flows[k.where == kBefore ? 1 : 0];
        if (t) c.SetTarget(0, t);
        op->Start(c);
        if (k.where != kStopped) f->Start(owner);
        const std::string sounds = SoundTrace(harness, 3, [&](int) {
            c.RunFlows(0);
            if (t) t->RunFlows(0);
        });
        EXPECT_EQ(sounds, k.sounds);
        EXPECT_EQ(StateOf(owner, f), k.state);
        DropCharas(*this);
    }
}

// Stopping its own flow for good drops the flow's queued animations; the
// flow stays running but ended and starts none of its lead-in animations
// again, however long it stands.
TEST_F(CmdAttack, AFlowStoppedForGoodQueuesNoMoreAnimations) {
    cRuntimeTablesGuard tables;
    AnimeFrameTable.assign(2, {});
    AnimeFrameTable[1] = {{1, 6, 0}, {2, 6, 0}, {ANIME_LOOP, 0, 0}};
    cEdCommand animated = Cmd(1, 10);
    animated.sAnime = 1; // begins with the flow: scheduled at its start
    for (bool parallel : {true, false}) {
        SCOPED_TRACE(parallel ? "without wait" : "lasting a sub-step");
        cNpcChara& c = WithFlows(*this, {Flow(0, {Op(5, 0, 0, 0, parallel), animated})});
        c.Flows[0].Start(c);
        for (int i = 0; i < 20; ++i) SubStep();
        EXPECT_TRUE(c.Flows[0].bEnded);
        EXPECT_TRUE(c.AnimeQueue.empty());
        DropCharas(*this);
    }
}

// A flow run through before the stage, started by another character's flow,
// that has itself deleted: as "this flow" with a target as the subject, or
// by its id from the flow of a third character it starts in turn. Its
// character's flows are being walked, so it is only marked; its run-through
// ends there (its later sound never plays), and it goes with that
// character's next run of its flows.
TEST_F(CmdAttack, AFlowDeletedInItsRunThroughGoesWithItsCharactersRun) {
    struct Case {
        const char* name;
        cEdFlow early;      // of the character started from outside, id 6
        const char* sounds; // of all three characters
    } cases[] = {
        {"this flow, a target the subject", RunThrough(6, {Op(4, 0, 0, 1), Beat(8)}), "."},
        {"by its id, from a flow it starts", RunThrough(6, {Op(0, 2, 5, 1), Beat(8)}), "9"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        harness.requests.clear();
        cNpcChara& d = WithFlows(*this, {k.early}, 7);
        // A third character whose flow of id 5 deletes its target's flows of id 6.
        cNpcChara& b = WithFlows(*this, {RunThrough(5, {Op(4, 2, 6, 1), Beat(9)})}, 9);
        cNpcChara& a = WithFlows(*this, {Flow(0, {Op(0, 2, 6, 1), Cmd(1, 100)})});
        a.SetTarget(0, &d);
        d.SetTarget(0, &b);
        b.SetTarget(0, &d);
        a.Flows[0].Start(a);
        a.RunFlows(0);
        EXPECT_EQ(SoundsSince(harness.requests, 0), k.sounds);
        ASSERT_EQ(d.Flows.size(), 1u);
        EXPECT_EQ(StateOf(d, &d.Flows[0]), "s");
        d.RunFlows(0);
        EXPECT_EQ(d.Flows.size(), 0u);
        DropCharas(*this);
    }
}
