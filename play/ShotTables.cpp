#include "play/ShotTables.h"

#include "engine/SceneLists.h"
#include "engine/StageObjects.h"

#include <iterator>

void cShotTables::Begin() {
    for (cTable& t : tables_) {
        t.shots.clear();
        t.places.clear();
    }
    sealed_ = false;
}

void cShotTables::Add(cShotObj& shot) {
    if (shot.nGroup < 0 || static_cast<std::size_t>(shot.nGroup) >= kGroups) return;
    cTable& t = tables_[static_cast<std::size_t>(shot.nGroup)];
    t.shots.push_back(&shot);
    // Written field by field where it stays: a place put together aside and
    // copied in is read back whole right after its bytes were written one
    // by one, which stalls every shot's step.
    cShotPlace& p = t.places.emplace_back();
    p.part = {shot.dPartLeft, shot.dPartTop, shot.dPartRight, shot.dPartBottom};
    p.marked = shot.nMarkRemove != 0;
    p.onScreen = shot.bOnScreen != 0;
    p.versus = shot.bVersusShots;
}

void cShotTables::Seal() {
    serial_ = ShotChangeSerial;
    sealed_ = true;
}

const std::vector<cShotPlace>* cShotTables::Current(std::size_t group, const cList<cShotObj*>& list) const {
    if (group >= kGroups || !StillCurrent()) return nullptr;
    const cTable& t = tables_[group];
    return list.size() == t.shots.size() ? &t.places : nullptr;
}

void cShotTables::MarkRemoved(std::size_t group, std::size_t index, cShotObj& shot) {
    const bool current = StillCurrent();
    MarkShotRemoved(shot);
    if (!current) return;
    tables_[group].places[index].marked = 1;
    serial_ = ShotChangeSerial;
}

cShotTables& ShotTables() {
    thread_local cShotTables tables;
    return tables;
}

cShotObj* cShotCursor::NextOnList(std::size_t i) {
    if (onList_) {
        ++node_;
    } else {
        // The list only grows during a walk: the shots before this one stand
        // where the table had them.
        node_ = std::next(list_.begin(), static_cast<std::ptrdiff_t>(i));
        onList_ = true;
    }
    return node_ == list_.end() ? nullptr : *node_;
}
