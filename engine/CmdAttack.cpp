/*
 * Runs the commands that spawn shots, blocks, characters or items on a repeating timer, and the
 * command that starts, ends, pauses, resumes, deletes or permanently stops flows. Every spawn
 * command goes through SpawnEvery, which plays the command's sound and asks the scene to spawn,
 * with a period set by a stage setting. The flow-operation command first picks a subject, either
 * the runner or one of its targets, and then picks the flows. It hands each flow to OperateOnFlow,
 * which also handles the flow's queued animations by serial and usually sets its abort flag.
 */
#include "engine/CmdAttack.h"

#include "engine/Chara.h"
#include "engine/Conditions.h"
#include "engine/EngineScene.h"
#include "engine/FlowSettings.h"
#include "project/Stage.h"
#include "records/EdCommand.h"

#include <algorithm>

namespace {

// The values of parameter 1: the running flow, every flow of the subject except the running one,
// or the flows whose id is nonzero and equals parameter 2.
enum : int { kThisFlow, kAllButThis, kFlowsOfId };

enum class Spawn { Shots, Blocks, Charas, Items };

// Fires when the command begins and again every repeat interval while it lasts.
int SpawnEvery(cChara& c, cFlowCommand& e, Spawn kind) {
    // Spawning happens only at phase 0 and only when the command has shot data, but the phase
    // advances either way. With an interval of 30, phases run 0 to 29 and a spawn comes at each
    // return to 0.
    if (e.nPhase == 0 && e.lpCmd->pShot) {
        cEdCommand& cmd = *e.lpCmd;
        cEngineScene& scene = EngineScene();
        // A sound marked visible-only is skipped while the character is off screen.
        if (cmd.sSe != 0 && !(cmd.bSeVisibleOnly && !c.bOnScreen)) scene.PlayDbSe(cmd.sSe);
        cEdShot& shot = *cmd.pShot;
        switch (kind) {
        case Spawn::Shots:
            scene.SpawnShots(c, e, shot);
            break;
        case Spawn::Blocks:
            scene.SpawnBlocks(c, e, shot);
            break;
        case Spawn::Charas:
            scene.SpawnCharas(c, e, shot);
            break;
        case Spawn::Items:
            scene.SpawnItems(c, e, shot);
            break;
        }
    }
    if (++e.nPhase >= RepeatInterval()) e.nPhase = 0;
    return 0;
}

} // namespace

// own is true when the flow belongs to the character running the command. Its deletion is then
// only marked, and FinishFlowRun removes it later. Another character's flow is removed at once.
void OperateOnFlow(cChara& subject, cFlow& flow, int op, bool own) {
    switch (op) {
    case kFlowOpStart:
        flow.Stop(subject);
        // A start is a restart: the flow stops, its queued animations go, and it starts again.
        subject.RemoveAnimesOfFlow(flow.nSerial);
        flow.Start(subject);
        flow.bAbort = 1;
        break;
    case kFlowOpEnd:
        flow.Stop(subject);
        subject.RemoveAnimesOfFlow(flow.nSerial);
        flow.bAbort = 1;
        break;
    case kFlowOpPause:
        flow.Pause();
        subject.PauseAnimesOfFlow(flow.nSerial);
        flow.bAbort = 1;
        break;
    case kFlowOpResume:
        flow.Resume();
        subject.ResumeAnimesOfFlow(flow.nSerial);
        break;
    case kFlowOpDelete:
        if (own) {
            flow.bDeleteMark = 1;
            flow.bAbort = 1;
            subject.bFlowsChanged = 1;
        } else {
            subject.RemoveFlow(flow.nIndex);
        }
        break;
    case kFlowOpStopForGood:
        flow.MarkEnded(subject);
        subject.RemoveAnimesOfFlow(flow.nSerial);
        flow.bAbort = 1;
        break;
    default:
        break;
    }
}

std::int32_t RepeatInterval() {
    // A stage setting of 0 or less gives 1, so the spawn command fires every sub-step.
    return std::max<std::int32_t>(Stage.nWords68[0], 1);
}

int CmdShot(cChara& c, cFlowCommand& e) {
    return SpawnEvery(c, e, Spawn::Shots);
}
int CmdSummonBlocks(cChara& c, cFlowCommand& e) {
    return SpawnEvery(c, e, Spawn::Blocks);
}
int CmdSummonCharas(cChara& c, cFlowCommand& e) {
    return SpawnEvery(c, e, Spawn::Charas);
}
int CmdSummonItems(cChara& c, cFlowCommand& e) {
    return SpawnEvery(c, e, Spawn::Items);
}

int CmdFlowOperation(cChara& c, cFlowCommand& e) {
    const cEdCommand& cmd = *e.lpCmd;
    if (!CommandCondsHold(cmd, c)) return 0;
    cChara* subject = &c;
    const std::int32_t who = cmd.Param(3);
    // Values 1 to 4 pick target slots 0 to 3; a missing target means nothing is done. Any other
    // value keeps the runner as subject.
    if (who >= 1 && who <= 4) {
        subject = c.TargetAt(who - 1);
        if (!subject) return 0;
    }
    cFlow* current = Scene().pCurFlow;
    const std::int32_t which = cmd.Param(1), id = cmd.Param(2);
    const int op = cmd.Param(0);
    if (which == kThisFlow) {
        // This flow is the one running the command, whoever the subject is:
        // it is operated on as a flow of the character that runs it.
        if (current && c.Flows.Holds(current)) OperateOnFlow(c, *current, op, true);
        return 0;
    }
    // The chosen flows are collected first: an operation may remove flows.
    cVector<cFlow*> chosen;
    for (auto& f : subject->Flows.Runs) {
        // With no current flow, every flow counts as "not this one".
        if (which == kAllButThis && f.get() != current) chosen.push_back(f.get());
        if (which == kFlowsOfId && FlowId(f->Def) != 0 && FlowId(f->Def) == id) chosen.push_back(f.get());
    }
    // The subject owns these flows, so only when the subject is the runner is a deletion deferred.
    for (cFlow* f : chosen)
        if (subject->Flows.Holds(f)) OperateOnFlow(*subject, *f, op, subject == &c);
    return 0;
}
