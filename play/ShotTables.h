// What the contact walks read of each live shot, kept compact beside the
// shot objects, one table per group in the order of the group's list: the
// hit rectangle, the removal mark, the on-screen flag and whether the shot
// meets other shots. The shots' sub-step fills the tables while each shot is
// at hand; a walk reads a group's table instead of the shots only while it is
// current (no shot changed since it was taken, see ShotChangeSerial) and
// reads the shots themselves otherwise. The tables are the thread's own.
//
// A table is taken from the live list, in its order, and a group's list holds
// the same shots in the same order: a shot joins both at once, at their ends
// (AddShot, a sword's set-up), keeps its group, and leaves both at once
// (RemoveMarkedShots). A table whose size is not the list's is not used.
#pragma once

#include "engine/StageObjects.h"
#include "foundation/Containers.h"
#include "foundation/Rect.h"

#include <array>
#include <cstdint>
#include <vector>

struct cShotPlace {
    cRectD part;               // the hit rectangle
    std::uint8_t marked = 0;   // carries its removal mark
    std::uint8_t onScreen = 0; // the on-screen flag
    std::uint8_t versus = 0;   // meets other shots
};

class cShotTables {
public:
    static constexpr std::size_t kGroups = 8;

    // Starts the tables anew, empty.
    void Begin();
    // Appends a shot to its group's table (a shot of no group is left out).
    void Add(cShotObj& shot);
    // Every shot has been added: the tables are current from here on.
    void Seal();

    // The group's places when the table is current and as long as `list`,
    // else null. The answer holds until the next shot change.
    const std::vector<cShotPlace>* Current(std::size_t group, const cList<cShotObj*>& list) const;
    cShotObj* ShotAt(std::size_t group, std::size_t index) const { return tables_[group].shots[index]; }
    // Every live shot once, from the tables, when they are current and
    // hold `liveCount` shots together; else false, and nothing is visited.
    template <class Visit> bool ForEachLive(std::size_t liveCount, Visit visit) const {
        if (!StillCurrent()) return false;
        std::size_t n = 0;
        for (const cTable& t : tables_) n += t.shots.size();
        if (n != liveCount) return false;
        for (const cTable& t : tables_)
            for (cShotObj* s : t.shots) visit(*s);
        return true;
    }
    // Whether the tables are still current (no shot changed since `Seal`).
    bool StillCurrent() const { return sealed_ && serial_ == ShotChangeSerial; }
    // Marks the shot at `index` of the group's table for removal, the shot
    // itself included; tables current before stay current.
    void MarkRemoved(std::size_t group, std::size_t index, cShotObj& shot);

private:
    struct cTable {
        std::vector<cShotObj*> shots;
        std::vector<cShotPlace> places;
    };
    std::array<cTable, kGroups> tables_;
    std::uint64_t serial_ = 0;
    bool sealed_ = false;
};

cShotTables& ShotTables();

// Walks a group's list of shots: through the group's table while it is
// current, down the list itself from the first shot change on.
class cShotCursor {
public:
    cShotCursor(const cShotTables& tables, std::size_t group, cList<cShotObj*>& list)
        : tables_(tables), group_(group), list_(list), places_(tables.Current(group, list)) {}
    // The next shot, or null past the last; `place` its table entry while
    // the table serves, else null. Asked for every shot of a walk: the
    // table's answer is given in place.
    cShotObj* Next(const cShotPlace*& place) {
        const std::size_t i = next_++;
        if (places_ && tables_.StillCurrent()) {
            // Nothing has joined the list while the table is current.
            place = i < places_->size() ? &(*places_)[i] : nullptr;
            return place ? tables_.ShotAt(group_, i) : nullptr;
        }
        place = nullptr;
        return NextOnList(i);
    }
    // The place in the list of the shot `Next` gave last.
    std::size_t Index() const { return next_ - 1; }
    // Whether the walk began with the group's table.
    bool Tabled() const { return places_ != nullptr; }

private:
    cShotObj* NextOnList(std::size_t i);

    const cShotTables& tables_;
    std::size_t group_;
    cList<cShotObj*>& list_;
    const std::vector<cShotPlace>* places_;
    std::size_t next_ = 0;
    bool onList_ = false;
    cList<cShotObj*>::iterator node_;
};
