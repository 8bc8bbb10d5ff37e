/*
 * Evaluates condition lists. CondHolds tests one condition by its kind, and CondListHolds combines
 * a list. CondsHoldFor adds the empty-list pass and the hold-once cache. The owner wrappers choose
 * the subject: blocks and items test the hero, a character tests itself, and a flow tests the
 * subject it is given. Command conditions skip the cache and are evaluated on each call.
 */
#include "engine/Conditions.h"

#include "engine/Chara.h"
#include "engine/CondFields.h"
#include "engine/EngineScene.h"
#include "engine/HeroChara.h"
#include "engine/StatusOps.h"
#include "foundation/CompareOp.h"
#include "project/PlayData.h"
#include "records/EdBlock.h"

bool CondHolds(const cCond& cond, cChara& subject) {
    switch (cond.cKind) {
    case COND_COMMON_VAR:
        // A non-zero result of CompareByOp on the indexed variable, the value and the operator
        // means the condition holds.
        return CompareByOp(PlayData.CommonVars.At(CondVarIndex(cond)), CondValue(cond), CondOperator(cond)) !=
               0;
    case COND_STAGE_VAR:
        return CompareByOp(Scene().StageVars.At(CondVarIndex(cond)), CondValue(cond), CondOperator(cond)) !=
               0;
    case COND_CHARA_VAR:
        return CompareByOp(subject.Vars.At(CondVarIndex(cond)), CondValue(cond), CondOperator(cond)) != 0;
    case COND_STATUS_VALUE:
        return TestStatusValueCond(cond, subject);
    case COND_STATUS_FLAG:
        return subject.TestStatusCond(cond);
    case COND_STATE:
        return subject.TestStateCond(cond);
    case COND_DISTANCE:
        // Only the subject is passed; the second argument is nullptr.
        return subject.TestDistanceCond(cond, nullptr);
    // An unknown kind never holds.
    default:
        return false;
    }
}

bool CondListHolds(const cVector<cCond>& conds, std::int32_t combiner, cChara& subject) {
    switch (combiner) {
    case 0:
        // The check stops at the first failure, so later conditions are not evaluated.
        for (const cCond& c : conds)
            if (!CondHolds(c, subject)) return false;
        return true;
    case 1:
        // The check stops at the first success.
        for (const cCond& c : conds)
            if (CondHolds(c, subject)) return true;
        return false;
    default:
        return false;
    }
}

bool CondsHoldFor(const cVector<cCond>& conds, std::int32_t combiner, std::int32_t holdOnce,
                  std::int32_t& cache, cChara& subject) {
    // An empty list passes without setting the cache.
    if (conds.empty()) return true;
    // With hold-once and a set cache, the list is not evaluated at all. The cache is never cleared
    // here.
    if (holdOnce && cache) return true;
    if (!CondListHolds(conds, combiner, subject)) return false;
    cache = 1;
    return true;
}

bool CondsHoldForBlock(const cEdBlock& block, std::int32_t& cache) {
    // The empty check comes before the hero lookup, so a block without conditions passes even when
    // there is no hero.
    if (block.Conds.empty()) return true;
    cChara* hero = Scene().Hero();
    // With conditions and no hero, the test fails.
    if (!hero) return false;
    return CondsHoldFor(block.Conds, block.CondCombine, block.CondOnce, cache, *hero);
}

bool CondsHoldForChara(cChara& chara) {
    return CondsHoldFor(chara.Def.Conds, chara.Def.CondCombine, chara.Def.CondOnce, chara.nCondCache, chara);
}

bool CondsHoldForItem(cItemObj& item) {
    if (item.Def.Conds.empty()) return true;
    cChara* hero = Scene().Hero();
    if (!hero) return false;
    return CondsHoldFor(item.Def.Conds, item.Def.CondCombine, item.Def.CondOnce, item.nCondCache, *hero);
}

bool CondsHoldForFlow(cFlow& flow, cChara& subject) {
    // The running flow keeps the cache; the definition keeps the list.
    return CondsHoldFor(flow.Def.vStartCond, flow.Def.cCombine, flow.Def.bOnce, flow.nCondCache, subject);
}

bool CommandCondsHold(const cEdCommand& command, cChara& subject) {
    const cCondList* list = command.pCondList.get();
    // The command's list has no cache and is tested again on each call.
    return !list || !list->bUse || CondListHolds(list->vCond, list->cCombine, subject);
}
