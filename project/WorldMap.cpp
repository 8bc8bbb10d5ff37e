/*
 * Keeps the story-mode world map as a grid of chip numbers stored row by row with a power-of-two
 * pitch, plus the chip kinds and the events. SetSize and FitCells both derive pitch and shift from
 * the width through PitchShiftForWidth. Load reads the fields, checks the size and reads the
 * tables, then Normalize re-lays the grid and clamps positions and cells; Save also normalizes
 * before writing. Lookups clamp coordinates into the grid, so any (x, y) gives an index inside it.
 */
#include "project/WorldMap.h"

#include "foundation/FileNames.h"
#include "foundation/MessageBox.h"
#include "project/StageName.h"

#include <algorithm>

cWorldMap WorldMap;

std::int32_t PitchShiftForWidth(std::int32_t width) {
    std::int32_t shift = 0;
    // Counts the halvings of width - 1. Width 20 gives 19, 9, 4, 2, 1, so a shift of 5 and a pitch
    // of 32; width 1 gives 0 and a pitch of 1.
    for (std::int32_t rest = width - 1; rest > 0; rest /= 2) ++shift;
    return shift;
}

cWorldMap::cWorldMap() {
    RegisterFields(dwDataVersion);
    SetDefaults();
}

void cWorldMap::SetDefaults() {
    Reset();
    strName = "ワールド";
    nStartX = 9;
    nStartY = 7;
    nBackColour = 16;
    bBackPicture = 0;
    // Cleared before SetSize so that no old cells are carried into the default grid.
    Cells.clear();
    SetSize(20, 15);
    Events.clear();
    EventList2.clear();
    // The defaults hold one unpositioned event, which receives the default name.
    EventList2.emplace_back();
    EventList2.At(0).strEventName = "デフォルト";
}

// The version is ignored: every file holds these fields in this order.
void cWorldMap::RegisterFields(std::uint32_t) {
    ClearFields();
    AddInt(&nWidth);
    AddInt(&nHeight);
    AddInt(&nPitch);
    AddInt(&nPitch_Shift);
    AddInt(&nStartX);
    AddInt(&nStartY);
    AddInt(&nBackColour);
    AddInt(&bBackPicture);
    AddString(&strName);
    AddString(&strText2);
}

int cWorldMap::SetSize(std::int32_t width, std::int32_t height) {
    if (width == 0 || height == 0) {
        DebugErrorBoxPrintf("SetSize()で 0 を指定しました！");
        return 0;
    }
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
        DebugErrorBoxPrintf("SetSize(%d, %d) is out of range", width, height);
        return 0;
    }
    cVector<std::int32_t> oldCells;
    std::int32_t oldWidth = nWidth, oldHeight = nHeight, oldShift = nPitch_Shift;
    if (!Cells.empty()) {
        DebugErrorBoxPrintf("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", nWidth, nPitch,
                            nPitch_Shift);
        oldCells.swap(Cells);
    }
    nWidth = width;
    nHeight = height;
    nPitch_Shift = PitchShiftForWidth(width);
    nPitch = 1 << nPitch_Shift;
    Cells.assign(static_cast<std::size_t>(nHeight) << nPitch_Shift, 0);
    // A shift outside 0 to 30 cannot be a valid old layout, so the old cells are dropped instead
    // of shifted.
    if (oldShift < 0 || oldShift > 30) return 1;
    std::int32_t keepW = std::min(oldWidth, nWidth), keepH = std::min(oldHeight, nHeight);
    for (std::int32_t y = 0; y < keepH; ++y) {
        for (std::int32_t x = 0; x < keepW; ++x) {
            std::size_t from = (static_cast<std::size_t>(y) << oldShift) + static_cast<std::size_t>(x);
            // Skips places past the end of an old grid that was shorter than its size claimed.
            if (from >= oldCells.size()) continue;
            Cells[(static_cast<std::size_t>(y) << nPitch_Shift) + static_cast<std::size_t>(x)] =
                oldCells[from];
        }
    }
    return 1;
}

void cWorldMap::FitCells() {
    // A file's pitch, shift and cell count are not trusted: the grid is laid
    // out again from the width, reading each cell where that layout puts it.
    nWidth = std::clamp(nWidth, 1, kMaxSide);
    nHeight = std::clamp(nHeight, 1, kMaxSide);
    cVector<std::int32_t> stored;
    stored.swap(Cells);
    std::int32_t shift = PitchShiftForWidth(nWidth);
    nPitch_Shift = shift;
    nPitch = 1 << shift;
    Cells.assign(static_cast<std::size_t>(nHeight) << shift, 0);
    std::size_t n = std::min(stored.size(), Cells.size());
    // Cells are copied by position in the stored vector; the rest of the new grid stays 0.
    std::copy(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(n), Cells.begin());
}

void cWorldMap::Load(cRecordFile& file) {
    cSaveData::Load(file);
    if (file.Damaged()) return;
    // A size outside 1 to kMaxSide marks the whole file damaged before any table is read.
    if (nWidth < 1 || nHeight < 1 || nWidth > kMaxSide || nHeight > kMaxSide) {
        file.MarkDamaged();
        return;
    }
    LoadRecordVector(file, Chips);
    LoadValueVector(file, Cells);
    LoadRecordVector(file, Events);
    LoadRecordVector(file, EventList2);
    if (file.Damaged()) return;
    // Files before version 812 get ten fixed chips, the first five blocked and the rest passable,
    // replacing whatever chips were read.
    if (file.LoadVersion() < 812) {
        Chips.resize(10);
        for (std::size_t i = 0; i < Chips.size(); ++i) {
            cWorldChip& chip = Chips[i];
            chip.nChipIndex = static_cast<std::int32_t>(i);
            chip.bBlocked = i < 5 ? 1 : 0;
            chip.strChipName = i < 5 ? "移動不可" : "移動可";
            chip.strText2.clear();
        }
    }
    Normalize();
}

void cWorldMap::Save(cRecordFile& file) {
    Normalize();
    cSaveData::Save(file);
    SaveRecordVector(file, Chips);
    SaveValueVector(file, Cells);
    SaveRecordVector(file, Events);
    SaveRecordVector(file, EventList2);
}

void cWorldMap::Normalize() {
    FitCells();
    nStartX = std::clamp(nStartX, 0, nWidth - 1);
    nStartY = std::clamp(nStartY, 0, nHeight - 1);
    const auto chipCount = static_cast<std::int32_t>(Chips.size());
    for (std::int32_t y = 0; y < nHeight; ++y) {
        for (std::int32_t x = 0; x < nWidth; ++x) {
            std::int32_t& cell =
                Cells[(static_cast<std::size_t>(y) << nPitch_Shift) + static_cast<std::size_t>(x)];
            // A cell naming no chip becomes chip 0; with no chips at all, every cell becomes 0.
            if (cell < 0 || cell >= chipCount) cell = 0;
        }
    }
    // Only an event past the grid's right or bottom edge goes; one at a
    // negative place is never under the marker but still names its stages.
    std::erase_if(Events, [this](const cWorldEvent& e) { return e.nX >= nWidth || e.nY >= nHeight; });
}

std::int32_t cWorldMap::CellIndex(std::int32_t x, std::int32_t y) const {
    // The max keeps the upper bound at 0 for an empty size. On a 20-wide grid, x = 25 becomes 19,
    // giving index (y << shift) + 19.
    x = std::clamp(x, 0, std::max(nWidth - 1, 0));
    y = std::clamp(y, 0, std::max(nHeight - 1, 0));
    return (y << nPitch_Shift) + x;
}

std::int32_t cWorldMap::GetCell(std::int32_t x, std::int32_t y) const {
    return Cells.At(CellIndex(x, y));
}

cWorldEvent* cWorldMap::FindEventAt(const std::int32_t* position) {
    if (!position) return nullptr;
    // position[0] is x and position[1] is y.
    return FindEventAtXY(position[0], position[1]);
}

cWorldEvent* cWorldMap::FindEventAtXY(std::int32_t x, std::int32_t y) {
    for (auto& e : Events)
        if (e.nX == x && e.nY == y) return &e;
    return nullptr;
}

int cWorldMap::FindEventEntry(const std::string& name, int mode, std::int32_t a, std::int32_t b) const {
    for (const auto& event : Events) {
        for (const auto& entry : event.Entries) {
            // Only stage entries count; the first matching entry in any event decides, and a link
            // mismatch keeps the search going.
            if (entry.nKind != 0) continue;
            if (SeriesStageName(entry.strFile) != name) continue;
            if (mode == 0) {
                if (entry.bLinked == 0) return 1;
            } else if (entry.bLinked && entry.nLinkA == a && entry.nLinkB == b) {
                return 1;
            }
        }
    }
    return 0;
}
