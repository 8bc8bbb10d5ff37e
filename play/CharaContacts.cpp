#include "play/CharaContacts.h"

#include "engine/EngineScene.h"
#include "engine/FlowSettings.h"
#include "engine/HeroChara.h"
#include "engine/NpcChara.h"
#include "engine/SceneLists.h"
#include "play/HitListSearch.h"
#include "play/PlaySettings.h"
#include "play/RectGrid.h"
#include "play/ShotTables.h"
#include "records/EdItem.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A part rectangle of a character; one that was never given a size stands
// for the whole position rectangle.
cRectD PartRect(const cChara& c, int part) {
    const cSubRect& r = c.SubRect[part];
    if (r.nW <= 0 || r.nH <= 0) return {c.dX, c.dY, c.dRight, c.dBottom};
    return {r.dLeft, r.dTop, r.dRight, r.dBottom};
}

cRectD HitRect(const cChara& c) {
    return PartRect(c, 0);
}

cRectD BodyRect(const cChara& c) {
    return PartRect(c, 1);
}

cRectD AttackRect(const cShotObj& s) {
    return {s.dPartLeft, s.dPartTop, s.dPartRight, s.dPartBottom};
}

cRectD PositionRect(const cStageObj& o) {
    return {o.dX, o.dY, o.dRight, o.dBottom};
}

bool OnScreenRuleHolds(const cStageObj& o) {
    return !play_settings::OnlyOnScreenCollide() || o.bOnScreen;
}

// An item reward is a palette reference: no palette means none, while
// item 0 of a palette is an item like any other.
bool HasItemReward(const cShotObj& s) {
    return s.Shot.cItemSrc != 0;
}

bool IsRealAttack(const cShotObj& s) {
    return s.Shot.nPower != 0 || s.Shot.cImpact != 0 || HasItemReward(s);
}

bool InHitList(const cShotObj& s, const cChara* c) {
    // From the latest hit back: a shot passing through a character meets it
    // again in the sub-steps right after hitting it.
    return std::find(s.HitList.rbegin(), s.HitList.rend(), c) != s.HitList.rend();
}

// The characters of one group's list as a walk met them: where each stood
// (the rectangle the walk tests, a hit or a body rectangle) and a grid over
// those places. Characters only join a list during the walk (they leave by
// their removal mark after it), so the nodes kept stay valid.
class cGroupSnapshot {
public:
    explicit cGroupSnapshot(cRectD (*rectOf)(const cChara&)) : rectOf_(rectOf) {}
    // Takes the list as it stands. The grid of the last taking is kept when
    // the list holds the same characters and each still lies in its cells.
    void Take(cList<cChara*>& list) {
        if (list.size() == nodes_.size()) {
            std::size_t i = 0;
            for (auto it = list.begin(); it != list.end(); ++it, ++i) {
                if (it != nodes_[i] || *it != charas_[i]) break;
                rects_[i] = rectOf_(**it);
            }
            if (i == nodes_.size()) {
                grid_.Rebind(rects_);
                return;
            }
        }
        nodes_.clear();
        charas_.clear();
        rects_.clear();
        for (auto it = list.begin(); it != list.end(); ++it) {
            nodes_.push_back(it);
            charas_.push_back(*it);
            rects_.push_back(rectOf_(**it));
        }
        grid_.Build(rects_);
    }
    // Takes the list again unless every character is where it was.
    void Refresh(cList<cChara*>& list) {
        bool same = list.size() == charas_.size();
        std::size_t i = 0;
        for (auto it = list.begin(); same && it != list.end(); ++it, ++i) {
            const cRectD now = rectOf_(**it);
            same = *it == charas_[i] && std::memcmp(&now, &rects_[i], sizeof now) == 0;
        }
        if (!same) Take(list);
    }
    // The characters whose rectangle may meet `r`, in list order (until the
    // next query or taking; `scratch` may hold them).
    std::span<const std::uint32_t> Query(const cRectD& r, std::vector<std::uint32_t>& scratch) const {
        return grid_.Candidates(r, scratch);
    }
    cList<cChara*>::iterator Node(std::uint32_t i) const { return nodes_[i]; }
    // The character when taken (the one at Node(i) until a hit).
    cChara* Chara(std::uint32_t i) const { return charas_[i]; }
    // Where the character stood when taken (where it stands until a hit).
    const cRectD& Rect(std::uint32_t i) const { return rects_[i]; }

private:
    cRectD (*rectOf_)(const cChara&);
    std::vector<cList<cChara*>::iterator> nodes_;
    std::vector<cChara*> charas_;
    std::vector<cRectD> rects_;
    cRectGrid grid_;
};

enum class eMeet { Missed, Hit, Ended };

// Phase A: the attacks of every group against the characters of the others.
// A grid over each group's characters finds those a shot can meet; they are
// handled in list order, as a walk of the whole list would. A hit runs flows
// that may move anything, so after one the rest of that shot's walk goes
// down the list itself and the next shot sees the characters anew.
int AttacksAgainstCharas(cStageEnd& end) {
    cSceneState& scene = Scene();
    cHeroChara* hero = scene.HeroList.empty() ? nullptr : scene.HeroList[0];
    // One a group, kept from sub-step to sub-step, so that their room is
    // not made anew and a grid still in place serves again.
    thread_local std::vector<cGroupSnapshot> snapshots;
    thread_local std::vector<std::uint32_t> near;
    cShotTables& tables = ShotTables();
    const bool onScreenOnly = play_settings::OnlyOnScreenCollide();
    int result = 0;
    const std::size_t groups = std::min(scene.FactionShots.size(), scene.FactionCharas.size());
    if (snapshots.size() < groups) snapshots.resize(groups, cGroupSnapshot(HitRect));
    for (std::size_t g = 0; g < scene.FactionShots.size(); ++g) {
        for (std::size_t h = 0; h < groups; ++h) {
            if (h == g || scene.FactionShots[g].empty() || scene.FactionCharas[h].empty()) continue;
            cGroupSnapshot& snapshot = snapshots[h];
            cList<cChara*>& charas = scene.FactionCharas[h];
            // The group's table saves a visit to every shot that meets nobody.
            cShotCursor shots(tables, g, scene.FactionShots[g]);
            bool taken = false, moved = false;
            const cShotPlace* place = nullptr;
            while (cShotObj* s = shots.Next(place)) {
                if (place ? place->marked || (onScreenOnly && !place->onScreen)
                          : s->nMarkRemove || !OnScreenRuleHolds(*s))
                    continue;
                // Read from the record before the shot's first meeting: most
                // shots meet nobody, and nothing runs before that meeting
                // that could change the record.
                cAttackSettings a;
                bool real = false, settled = false;
                bool remove = false;
                // One shot meeting one character: whether it hit, or play
                // ended. `checked`: the places are known to overlap and the
                // character known not to be in the shot's hit list.
                const auto meet = [&](cChara* c, bool checked) {
                    // The place first: it rules out most characters, and
                    // reading it alone touches less of each than the rest.
                    if (!checked && !HitRect(*c).IsOverlap(AttackRect(*s))) return eMeet::Missed;
                    if (!OnScreenRuleHolds(*c) || !c->bPresent || c->bDying || c->Def.Invincible == 2)
                        return eMeet::Missed;
                    if (!checked && InHitList(*s, c)) return eMeet::Missed;
                    if (real && c->IsInvincible()) return eMeet::Missed;
                    c->TriggerFlowsFrom(7, s->lpUserOwner, 0);
                    if (s->lpUserOwner && a.bNotifyOwner)
                        s->lpUserOwner->TriggerFlowsFrom(20, c, a.nOwnerFlow);
                    if (real || play_settings::HarmlessAttacksCount()) {
                        const int died = c->HitByShot(*s);
                        c->TriggerHitByShotFlows(*s);
                        if (!died) {
                            EngineScene().PlaySe(7);
                            // A harmless attack that still counts gives no
                            // invincibility: it would shield the character
                            // from the real attacks that follow it.
                            if (real || !play_settings::HarmlessAttacksCount()) c->StartInvincibility();
                        } else {
                            if (c->nControl == 1) EngineScene().PlaySe(9);
                            const int k = CharaDeathKind(*c);
                            if (k == 1 || k == 2) {
                                if (k == 1) end.StageClear();
                                result = k;
                                return eMeet::Ended;
                            }
                        }
                    }
                    const bool pass = c->Def.BlockChara ? a.bPassSolid == 1 : a.bPassOrdinary == 1;
                    if (!a.bRemoveOnHit || pass)
                        s->HitList.push_back(c);
                    else
                        remove = true;
                    if (HasItemReward(*s) && hero) {
                        if (const cEdItem* def = GetPaletteItem(s->Shot.cItemSrc, s->Shot.sItemNo)) {
                            cItemObj reward;
                            reward.Def = *def;
                            reward.bActive = 1;
                            if (const int r = ApplyItem(&reward, *hero)) {
                                // A reward that clears the stage clears it here, as a defeat does.
                                if (r == 1) end.StageClear();
                                result = r;
                                return eMeet::Ended;
                            }
                        }
                    }
                    return eMeet::Hit;
                };
                if (!taken) {
                    snapshot.Take(charas);
                    taken = true;
                } else if (moved) {
                    snapshot.Refresh(charas);
                }
                moved = false;
                const cRectD reach = place ? place->part : AttackRect(*s);
                cHitListSearch<cChara> hitBefore(s->HitList);
                for (const std::uint32_t i : snapshot.Query(reach, near)) {
                    // Until a hit nothing moves: the places and characters
                    // taken are those now, and the shot's own list is at hand.
                    if (!snapshot.Rect(i).IsOverlap(reach) || hitBefore.Has(snapshot.Chara(i))) continue;
                    // Every meeting, those of the walk after a hit included,
                    // comes after this one.
                    if (!settled) {
                        a = AttackSettingsOf(*s);
                        real = IsRealAttack(*s);
                        settled = true;
                    }
                    const eMeet m = meet(snapshot.Chara(i), true);
                    if (m == eMeet::Ended) return result;
                    if (m == eMeet::Missed) continue;
                    moved = true;
                    for (auto node = std::next(snapshot.Node(i)); node != charas.end(); ++node)
                        if (meet(*node, false) == eMeet::Ended) return result;
                    break;
                }
                // Removal waits until the walk of the group lists is over.
                if (remove) {
                    if (shots.Tabled())
                        tables.MarkRemoved(g, shots.Index(), *s);
                    else
                        MarkShotRemoved(*s);
                }
            }
        }
    }
    return 0;
}

// Whether a flow of `timing` could start on the character: without one, a
// trigger of that timing changes nothing.
bool HasFlowsOf(const cChara& c, std::int32_t timing) {
    for (std::size_t i = 0; i < c.Flows.size(); ++i)
        if (FlowTiming(c.Flows[i].Def) == timing && !c.Flows[i].bDeleteMark) return true;
    return false;
}

// Phase B: characters of different groups touching each other. A grid over
// the second group's characters finds those a character can touch; they are
// handled in list order, as a walk of the whole list would. A meeting that
// hurts or starts a flow may move anything: after one the rest of that
// character's walk goes down the list itself and the next character sees
// the others anew. A meeting that does neither changes nothing.
int CharasAgainstCharas(cStageEnd& end) {
    cSceneState& scene = Scene();
    const auto takesPart = [](const cChara& c) {
        return OnScreenRuleHolds(c) && c.Def.BlockChara == 0 && c.bPresent && !c.bDying;
    };
    const auto notify = [](cChara& hit, cChara& by) {
        if (by.lpParent && by.bReportToParent) {
            hit.TriggerFlowsFrom(4, by.lpParent, 0);
            by.lpParent->TriggerFlowsFrom(20, &hit, by.nParentFlowId);
        } else {
            hit.TriggerFlowsFrom(4, &by, 0);
        }
    };
    const auto notifyStarts = [](const cChara& hit, const cChara& by) {
        if (by.lpParent && by.bReportToParent) return HasFlowsOf(hit, 4) || HasFlowsOf(*by.lpParent, 20);
        return HasFlowsOf(hit, 4);
    };
    enum class eTouch { Quiet, Changed, Ended };
    int result = 0;
    // Two characters that touch: whether anything changed, or play ended.
    const auto touch = [&](cChara* a, cChara* b) {
        const bool bCan = !b->IsInvincibleTo(a->nId);
        const bool aCan = !a->IsInvincibleTo(b->nId);
        // Asked before the triggers, which may start the flows asked about.
        bool changes = (bCan && notifyStarts(*b, *a)) || (aCan && notifyStarts(*a, *b));
        if (bCan) notify(*b, *a);
        if (aCan) notify(*a, *b);
        const bool bHit = bCan && (a->Def.power != 0 || a->Def.imp != 0);
        const bool aHit = aCan && (b->Def.power != 0 || b->Def.imp != 0);
        changes = changes || bHit || aHit;
        const bool atOnce = play_settings::HitFlowsAtOnce();
        int db = 0, da = 0;
        if (bHit) {
            db = b->HitByChara(*a);
            if (atOnce) b->TriggerHitByCharaFlows(*a);
        }
        if (aHit) {
            da = a->HitByChara(*b);
            if (atOnce) a->TriggerHitByCharaFlows(*b);
        }
        if (!atOnce) {
            if (bHit) b->TriggerHitByCharaFlows(*a);
            if (aHit) a->TriggerHitByCharaFlows(*b);
        }
        if (bHit || aHit) EngineScene().PlaySe(7);
        const auto settle = [&](cChara& hit, cChara& by, int died) {
            if (died) {
                if (hit.nControl == 1) EngineScene().PlaySe(9);
                return CharaDeathKind(hit);
            }
            hit.StartInvincibilityFrom(by.nId);
            return 0;
        };
        for (int side = 0; side < 2; ++side) {
            if (side == 0 ? !bHit : !aHit) continue;
            const int k = side == 0 ? settle(*b, *a, db) : settle(*a, *b, da);
            if (k == 1 || k == 2) {
                if (k == 1) end.StageClear();
                result = k;
                return eTouch::Ended;
            }
        }
        return changes ? eTouch::Changed : eTouch::Quiet;
    };
    // One a group, kept from sub-step to sub-step, so that their room is
    // not made anew and a grid still in place serves again.
    thread_local std::vector<cGroupSnapshot> snapshots;
    thread_local std::vector<std::uint32_t> near;
    const std::size_t groups = scene.FactionCharas.size();
    if (snapshots.size() < groups) snapshots.resize(groups, cGroupSnapshot(BodyRect));
    for (std::size_t i = 0; i < groups; ++i) {
        for (std::size_t j = i + 1; j < groups; ++j) {
            if (scene.FactionCharas[i].empty() || scene.FactionCharas[j].empty()) continue;
            cGroupSnapshot& snapshot = snapshots[j];
            cList<cChara*>& others = scene.FactionCharas[j];
            bool taken = false, moved = false;
            for (cChara* a : scene.FactionCharas[i]) {
                // Nothing changes while a character that takes no part is
                // passed over: its whole walk is.
                if (!takesPart(*a)) continue;
                if (!taken) {
                    snapshot.Take(others);
                    taken = true;
                } else if (moved) {
                    snapshot.Refresh(others);
                }
                moved = false;
                const cRectD reach = BodyRect(*a);
                for (const std::uint32_t k : snapshot.Query(reach, near)) {
                    cChara* b = snapshot.Chara(k);
                    if (!snapshot.Rect(k).IsOverlap(reach) || !takesPart(*b)) continue;
                    const eTouch t = touch(a, b);
                    if (t == eTouch::Ended) return result;
                    if (t == eTouch::Quiet) continue;
                    moved = true;
                    for (auto node = std::next(snapshot.Node(k)); node != others.end(); ++node) {
                        if (!takesPart(*a) || !takesPart(**node)) continue;
                        if (!BodyRect(*a).IsOverlap(BodyRect(**node))) continue;
                        if (touch(a, *node) == eTouch::Ended) return result;
                    }
                    break;
                }
            }
        }
    }
    return 0;
}

// One group's attacks as phase C meets them: the settings it reads and the
// place of each (neither changes during the phase, only the removal marks
// do), and a grid over the places, made when an attack that meets others
// first asks for it.
class cAttackGroup {
public:
    // Looks at the group's list: whether any attack meets other attacks. The
    // rest is taken when a pair needs it.
    void Look(const cList<cShotObj*>& list, const std::vector<cShotPlace>* places) {
        list_ = &list;
        taken_ = gridBuilt_ = false;
        versus_ = places ? std::any_of(places->begin(), places->end(),
                                       [](const cShotPlace& p) { return p.versus != 0; })
                         : std::any_of(list.begin(), list.end(), [](const cShotObj* s) {
                               return AttackSettingsOf(*s).bVersusShots != 0;
                           });
    }
    void Take() {
        if (taken_) return;
        taken_ = true;
        shots_.clear();
        settings_.clear();
        rects_.clear();
        for (cShotObj* s : *list_) {
            shots_.push_back(s);
            settings_.push_back(AttackSettingsOf(*s));
            rects_.push_back(PositionRect(*s));
        }
    }
    bool Empty() const { return list_->empty(); }
    std::size_t Size() const { return shots_.size(); }
    // Whether any attack of the group meets other attacks.
    bool AnyVersus() const { return versus_; }
    cShotObj* Shot(std::uint32_t i) const { return shots_[i]; }
    const cAttackSettings& Settings(std::uint32_t i) const { return settings_[i]; }
    const cRectD& Rect(std::uint32_t i) const { return rects_[i]; }
    // The attacks whose place may meet `r`, in list order.
    void Query(const cRectD& r, std::vector<std::uint32_t>& out) {
        if (!gridBuilt_) {
            grid_.Build(rects_);
            gridBuilt_ = true;
        }
        grid_.Query(r, out);
    }

private:
    const cList<cShotObj*>* list_ = nullptr;
    std::vector<cShotObj*> shots_;
    std::vector<cAttackSettings> settings_;
    std::vector<cRectD> rects_;
    bool versus_ = false;
    bool taken_ = false;
    bool gridBuilt_ = false;
    cRectGrid grid_;
};

// Phase C: attacks that meet other attacks. A pair meets only when one of
// the two meets other attacks and their places overlap; the grid over the
// second group finds the pairs whose places may overlap, in list order, so
// that the pairs are handled in the order of a walk of both whole lists.
void AttacksAgainstAttacks() {
    cSceneState& scene = Scene();
    const std::size_t groups = scene.FactionShots.size();
    // Kept from sub-step to sub-step, so that their room is not made anew.
    thread_local std::vector<cAttackGroup> taken;
    thread_local std::vector<std::uint32_t> near;
    if (taken.size() < groups) taken.resize(groups);
    cShotTables& tables = ShotTables();
    for (std::size_t g = 0; g < groups; ++g)
        taken[g].Look(scene.FactionShots[g], tables.Current(g, scene.FactionShots[g]));
    for (std::size_t i = 0; i < groups; ++i)
        for (std::size_t j = i + 1; j < groups; ++j) {
            cAttackGroup& first = taken[i];
            cAttackGroup& second = taken[j];
            // No pair to test: the other list is not walked for nothing.
            if (first.Empty() || second.Empty()) continue;
            if (!first.AnyVersus() && !second.AnyVersus()) continue;
            first.Take();
            second.Take();
            for (std::uint32_t pi = 0; pi < first.Size(); ++pi) {
                cShotObj* p = first.Shot(pi);
                if (p->nMarkRemove) continue;
                const cAttackSettings& pa = first.Settings(pi);
                if (!pa.bVersusShots && !second.AnyVersus()) continue;
                const cRectD& pr = first.Rect(pi);
                second.Query(pr, near);
                // A marked p stays until it has met every attack of j: it
                // can still remove the ones after the attack that marked it.
                for (const std::uint32_t qi : near) {
                    cShotObj* q = second.Shot(qi);
                    if (q->nMarkRemove) continue;
                    const cAttackSettings& qa = second.Settings(qi);
                    if (!pa.bVersusShots && !qa.bVersusShots) continue;
                    if (!pr.IsOverlap(second.Rect(qi))) continue;
                    if (qa.bVersusShots && !pa.bVersusShots) {
                        MarkShotRemoved(*q);
                    } else if (pa.bVersusShots && !qa.bVersusShots) {
                        MarkShotRemoved(*p);
                    } else if (qa.nStrength < pa.nStrength) {
                        MarkShotRemoved(*q);
                    } else if (qa.nStrength == pa.nStrength) {
                        MarkShotRemoved(*q);
                        MarkShotRemoved(*p);
                    } else {
                        MarkShotRemoved(*p);
                    }
                }
            }
        }
}

} // namespace

cAttackSettings AttackSettingsOf(const cShotObj& shot) {
    const cEdShot& s = shot.Shot;
    cAttackSettings a;
    a.bRemoveOnHit = s.byOpt15;
    a.bPassOrdinary = s.byOpt16;
    a.bPassSolid = s.byOpt17;
    a.bVersusShots = s.byOpt20;
    a.nStrength = s.cVanish;
    a.bNotifyOwner = s.byOpt22;
    a.nOwnerFlow = s.byOpt23;
    return a;
}

int CharaDeathKind(cChara& chara) {
    if (chara.nControl == 0) return 2;
    if (chara.bDying) return 0;
    return chara.Defeat();
}

int CheckCharaDeath(cChara& chara, cStageEnd& end) {
    const int k = CharaDeathKind(chara);
    if (k == 1) {
        end.StageClear();
    } else if (k == 2) {
        EngineScene().PlaySe(8);
        cSceneState& scene = Scene();
        cHeroChara* hero = scene.HeroList.empty() ? nullptr : scene.HeroList[0];
        if (hero && hero->Defeat() == 1) end.StageClear();
    }
    return k;
}

int CheckDeaths(cStageEnd& end) {
    cSceneState& scene = Scene();
    cHeroChara* hero = scene.HeroList.empty() ? nullptr : scene.HeroList[0];
    if (hero && hero->hp <= 0) {
        EngineScene().PlaySe(8);
        if (hero->Defeat() == 1) end.StageClear();
        return 1;
    }
    // The main frame may be walking the live list around this check: the
    // defeated leave by their removal mark once that walk is over.
    for (cNpcChara& c : scene.CharaList) {
        if (c.bRemoveMark) continue;
        // One that has disappeared leaves now, whether or not it takes part
        // in this sub-step (its own flows may never run again to end it).
        if (c.bVanish) {
            MarkCharaRemoved(c);
            continue;
        }
        // A defeated character that is kept was handled when it fell.
        if (c.hp > 0 || c.bDying) continue;
        const int k = CheckCharaDeath(c, end);
        if (play_settings::KeepDefeatedCharas()) {
            if (k == 1) {
                MarkCharaRemoved(c);
                return 1;
            }
            EngineScene().PlaySe(9);
        } else {
            MarkCharaRemoved(c);
            if (k != 0) return 1;
        }
    }
    return 0;
}

int GroupCollisions(cStageEnd& end, const cVector<std::int32_t>& attackSteps) {
    cSceneState& scene = Scene();
    // Removals requested while the lists are walked wait for the end of the walk.
    scene.nDeferRemoval = 1;
    bool attacks = true;
    if (Stage.bAttackRestrict) {
        const std::int64_t n = scene.nSubStep; // counts from 0, as the flags do
        attacks = attackSteps.InRange(n) && attackSteps[static_cast<std::size_t>(n)] != 0;
    }
    int result = attacks ? AttacksAgainstCharas(end) : 0;
    RemoveMarkedShots();
    if (result == 0) result = CharasAgainstCharas(end);
    if (result == 0) {
        AttacksAgainstAttacks();
        RemoveMarkedShots();
    }
    // The flag goes down on every way out, an early one included.
    scene.nDeferRemoval = 0;
    return result;
}

int TouchItems(cHeroChara& hero, cList<cItemObj>& items) {
    const cRectD reach = PartRect(hero, 2);
    for (auto it = items.begin(); it != items.end();) {
        cItemObj& item = *it;
        if (!item.bActive || item.bDisabled || item.Def.TakeRule == 2) {
            ++it;
            continue;
        }
        if (!reach.IsOverlap(PositionRect(item))) {
            if (item.Def.TakeRule == 1) hero.EndItemTouch(item.nId);
            ++it;
            continue;
        }
        hero.TriggerFlows(8);
        if (item.Def.TakeRule == 1) {
            if (!hero.IsNewItemTouch(item.nId)) {
                ++it;
                continue;
            }
            hero.TouchedItems.push_back(item.nId);
        }
        const int r = ApplyItem(&item, hero);
        if (item.Def.TakeRule == 0)
            it = items.erase(it);
        else
            ++it;
        if (r != 0) return r;
    }
    return 0;
}

int ApplyItem(cItemObj* item, cChara& chara) {
    if (!item || !item->bActive || item->Def.TakeRule == 2) return 0;
    cSceneState& scene = Scene();
    cHeroChara* hero = scene.HeroList.empty() ? nullptr : scene.HeroList[0];
    if (item->Def.ShowMessage && hero) hero->ShowItemMessage(item->Def, item->Def.CellBase);
    if (item->Def.Sound != 0) EngineScene().PlayDbSe(item->Def.Sound);
    // The commands run on whoever takes the item, with the arrangements the
    // hero holds (the arrangement command queues them there).
    cList<Arrangement> none;
    return RunCommandsAtOnce(chara, item->Def.Commands, hero ? hero->Pending : none);
}
