/*
 * Implements the per-thread palette override. Construction records the context in effect as the
 * base and installs the scope; destruction reinstalls whichever context was active before it, so
 * nested scopes must end in reverse order. Each of the two palette slots starts in Base mode and
 * forwards every query to the base. SetTables or SetLoading switches one slot to answer from given
 * tables or as still loading.
 */
#include "project/PaletteContext.h"

#include "records/EdBlock.h"
#include "records/EdChara.h"
#include "records/EdItem.h"

namespace {

template <class T> std::int64_t SizeOf(const cVector<T>* table) {
    return table ? static_cast<std::int64_t>(table->size()) : 0;
}

template <class T> const T* EntryOf(const cVector<T>* table, std::int64_t index) {
    // A slot without that table, or an index OutsideTable rejects, yields no entry.
    if (!table || OutsideTable(index, static_cast<std::int64_t>(table->size()))) return nullptr;
    return &(*table)[static_cast<std::size_t>(index)];
}

} // namespace

// Member order reads base_ before this scope is installed, so Base-mode queries reach the outer
// context, not this scope.
cPaletteScope::cPaletteScope() : base_(&RecordContext()), previous_(SetThreadRecordContext(this)) {}

cPaletteScope::~cPaletteScope() {
    SetThreadRecordContext(previous_);
}

void cPaletteScope::SetTables(ePalette palette, const cPaletteTables& tables) {
    Slot& slot = slots_[static_cast<int>(palette)];
    slot.mode = eMode::Tables;
    slot.tables = tables;
}

void cPaletteScope::SetLoading(ePalette palette) {
    Slot& slot = slots_[static_cast<int>(palette)];
    slot.mode = eMode::Loading;
    // With the tables cleared, counts report kPaletteStillLoading and every entry lookup returns
    // nullptr.
    slot.tables = {};
}

std::int64_t cPaletteScope::PaletteCharaCount(ePalette palette) const {
    const Slot& s = SlotOf(palette);
    if (s.mode == eMode::Base) return base_->PaletteCharaCount(palette);
    return s.mode == eMode::Loading ? kPaletteStillLoading : SizeOf(s.tables.charas);
}

std::int64_t cPaletteScope::PaletteItemCount(ePalette palette) const {
    const Slot& s = SlotOf(palette);
    if (s.mode == eMode::Base) return base_->PaletteItemCount(palette);
    return s.mode == eMode::Loading ? kPaletteStillLoading : SizeOf(s.tables.items);
}

std::int64_t cPaletteScope::PaletteBlockCount(ePalette palette) const {
    const Slot& s = SlotOf(palette);
    if (s.mode == eMode::Base) return base_->PaletteBlockCount(palette);
    return s.mode == eMode::Loading ? kPaletteStillLoading : SizeOf(s.tables.blocks);
}

const cEdChara* cPaletteScope::PaletteChara(ePalette palette, std::int64_t index) const {
    const Slot& s = SlotOf(palette);
    if (s.mode == eMode::Base) return base_->PaletteChara(palette, index);
    return EntryOf(s.tables.charas, index);
}

const cEdItem* cPaletteScope::PaletteItem(ePalette palette, std::int64_t index) const {
    const Slot& s = SlotOf(palette);
    if (s.mode == eMode::Base) return base_->PaletteItem(palette, index);
    return EntryOf(s.tables.items, index);
}

const cEdBlock* cPaletteScope::PaletteBlock(ePalette palette, std::int64_t index) const {
    const Slot& s = SlotOf(palette);
    if (s.mode == eMode::Base) return base_->PaletteBlock(palette, index);
    return EntryOf(s.tables.blocks, index);
}
