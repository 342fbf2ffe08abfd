/*
 * Lists items by id in a hash table of cubic cells, and those that span too many cells in large_.
 * Insert and Move turn bounds into a Cells range, list the item there and return where it now
 * stands. The caller must keep that result and hand it to the next Move or Remove, since the grid
 * does not record it per item. Cells are made on first use and stay until Reset, even when their
 * lists empty.
 */
#include "engine/physics/SpatialGrid.h"

#include <algorithm>

namespace engine {

SpatialGrid::SpatialGrid(float cellSize) {
    Reset(cellSize);
}

void SpatialGrid::Reset(float cellSize) {
    cellSize_ = cellSize > 1e-3f && std::isfinite(cellSize) ? cellSize : 2.0f;
    invCellSize_ = 1.0f / cellSize_;
    // Room for the cells a battle's field covers, so that soldiers walking onto new ground take no heap
    // blocks as they go.
    keys_.assign(kInitialKeys, kEmptyKey);
    slots_.assign(kInitialKeys, -1);
    cells_.clear();
    cells_.reserve(kInitialKeys / 2);
    large_.clear();
    std::fill(stamp_.begin(), stamp_.end(), 0u);
    stampNow_ = 0;
    // A maximum below its minimum marks the range as empty; Widen and Ray test for that.
    for (int i = 0; i < 3; ++i) {
        minCell_[i] = 0;
        maxCell_[i] = -1;
    }
}

// Rounds down to a cell index and holds it within kCoordLimit so that Key can pack it. With cells
// of 2 units, -0.5 scales to -0.25, truncates to 0 and becomes -1.
int32_t SpatialGrid::Coord(float v) const {
    float c = v * invCellSize_;
    if (!(c > -kCoordLimit)) return -kCoordLimit;  // also NaN
    if (c > kCoordLimit) return kCoordLimit;
    int32_t i = static_cast<int32_t>(c);  // toward zero; one down for negative fractions
    return c < static_cast<float>(i) ? i - 1 : i;
}

SpatialGrid::Cells SpatialGrid::RangeOf(const Bounds& b) const {
    Vector3 mn = b.min(), mx = b.max();
    Cells c;
    c.x0 = Coord(mn.x), c.y0 = Coord(mn.y), c.z0 = Coord(mn.z);
    c.x1 = Coord(mx.x), c.y1 = Coord(mx.y), c.z1 = Coord(mx.z);
    // A block of 4 by 4 by 4 makes 64 cells and is still listed cell by cell; 5 by 4 by 4 makes 80
    // and counts as large.
    int64_t volume = int64_t(c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1) * (c.z1 - c.z0 + 1);
    c.large = volume > kLargeCells;
    c.placed = true;
    return c;
}

// Packs three indices into 21 bits each. The offset makes them positive, and the top bit stays
// clear, so no key equals kEmptyKey.
uint64_t SpatialGrid::Key(int32_t x, int32_t y, int32_t z) {
    constexpr uint64_t off = uint64_t(1) << 20;
    return ((uint64_t(int64_t(x) + off)) << 42) | ((uint64_t(int64_t(y) + off)) << 21) |
           uint64_t(int64_t(z) + off);
}

// Probes onward from the hashed slot to the key or an empty slot. At least half the slots stay
// empty, so the loop ends.
int32_t SpatialGrid::FindCell(uint64_t key) const {
    size_t mask = keys_.size() - 1;
    for (size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
        if (keys_[i] == key) return slots_[i];
        if (keys_[i] == kEmptyKey) return -1;
    }
}

int32_t SpatialGrid::FindOrAddCell(uint64_t key) {
    // Once 2048 cells fill half of 4096 slots, the next call doubles the table. This must come
    // before the mask, which depends on the size.
    if ((cells_.size() + 1) * 2 > keys_.size()) Grow();
    size_t mask = keys_.size() - 1;
    for (size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
        if (keys_[i] == key) return slots_[i];
        if (keys_[i] == kEmptyKey) {
            keys_[i] = key;
            slots_[i] = static_cast<int32_t>(cells_.size());
            constexpr int64_t off = int64_t(1) << 20;
            cells_.push_back({static_cast<int32_t>(int64_t(key >> 42) - off),
                              static_cast<int32_t>(int64_t((key >> 21) & 0x1fffff) - off),
                              static_cast<int32_t>(int64_t(key & 0x1fffff) - off),
                              {}});
            return slots_[i];
        }
    }
}

// Cells keep their indices; only the key slots are placed again, because the mask has changed.
void SpatialGrid::Grow() {
    std::vector<uint64_t> oldKeys = std::move(keys_);
    std::vector<int32_t> oldSlots = std::move(slots_);
    keys_.assign(oldKeys.size() * 2, kEmptyKey);
    slots_.assign(oldKeys.size() * 2, -1);
    size_t mask = keys_.size() - 1;
    for (size_t j = 0; j < oldKeys.size(); ++j) {
        if (oldKeys[j] == kEmptyKey) continue;
        size_t i = Mix(oldKeys[j]) & mask;
        while (keys_[i] != kEmptyKey) i = (i + 1) & mask;
        keys_[i] = oldKeys[j];
        slots_[i] = oldSlots[j];
    }
}

uint32_t SpatialGrid::NextStamp() {
    // After a wraparound old stamps could match new ones, so all are cleared and 0 again matches
    // no query.
    if (++stampNow_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0u);
        stampNow_ = 1;
    }
    return stampNow_;
}

// Removals never narrow the range, so it may cover emptied cells. The minima are set first because
// their test for an empty range reads the old maxima.
void SpatialGrid::Widen(const Cells& c) {
    minCell_[0] = maxCell_[0] < minCell_[0] ? c.x0 : std::min(minCell_[0], c.x0);
    minCell_[1] = maxCell_[1] < minCell_[1] ? c.y0 : std::min(minCell_[1], c.y0);
    minCell_[2] = maxCell_[2] < minCell_[2] ? c.z0 : std::min(minCell_[2], c.z0);
    maxCell_[0] = std::max(maxCell_[0], c.x1);
    maxCell_[1] = std::max(maxCell_[1], c.y1);
    maxCell_[2] = std::max(maxCell_[2], c.z1);
}

void SpatialGrid::AddToCell(int32_t item, int32_t x, int32_t y, int32_t z) {
    auto& items = cells_[FindOrAddCell(Key(x, y, z))].items;
    if (items.capacity() == 0) items.reserve(kListRoom);
    items.push_back(item);
}

void SpatialGrid::DropFromCell(int32_t item, int32_t x, int32_t y, int32_t z) {
    const int32_t cell = FindCell(Key(x, y, z));
    if (cell < 0) return;
    auto& items = cells_[cell].items;
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) return;
    *it = items.back();
    items.pop_back();
    if (items.empty()) decltype(Cell::items)().swap(items);
}

SpatialGrid::Cells SpatialGrid::Insert(int32_t item, const Bounds& b) {
    if (item >= static_cast<int32_t>(stamp_.size())) stamp_.resize(item + 1, 0u);
    Cells c = RangeOf(b);
    if (c.large) {
        large_.push_back(item);
        return c;
    }
    Widen(c);
    for (int32_t x = c.x0; x <= c.x1; ++x)
        for (int32_t y = c.y0; y <= c.y1; ++y)
            for (int32_t z = c.z0; z <= c.z1; ++z) AddToCell(item, x, y, z);
    return c;
}

SpatialGrid::Cells SpatialGrid::Move(int32_t item, const Cells& old, const Bounds& b) {
    if (!old.placed) return Insert(item, b);
    Cells c = RangeOf(b);
    // For a large item Remove looks only at the flag, so the old range can stand.
    if (c == old || (c.large && old.large)) return old;
    if (c.large || old.large) {
        Remove(item, old);
        return Insert(item, b);
    }
    // From cells to cells: the item stays listed in the cells both ranges share.
    auto within = [](const Cells& r, int32_t x, int32_t y, int32_t z) {
        return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1 && z >= r.z0 && z <= r.z1;
    };
    // If x goes from 0..1 to 1..2, the item leaves cell 0, joins cell 2 and is untouched in cell
    // 1.
    for (int32_t x = old.x0; x <= old.x1; ++x)
        for (int32_t y = old.y0; y <= old.y1; ++y)
            for (int32_t z = old.z0; z <= old.z1; ++z)
                if (!within(c, x, y, z)) DropFromCell(item, x, y, z);
    Widen(c);
    for (int32_t x = c.x0; x <= c.x1; ++x)
        for (int32_t y = c.y0; y <= c.y1; ++y)
            for (int32_t z = c.z0; z <= c.z1; ++z)
                if (!within(old, x, y, z)) AddToCell(item, x, y, z);
    return c;
}

void SpatialGrid::Remove(int32_t item, const Cells& c) {
    if (!c.placed) return;
    if (c.large) {
        auto it = std::find(large_.begin(), large_.end(), item);
        if (it == large_.end()) return;
        *it = large_.back();
        large_.pop_back();
        return;
    }
    for (int32_t x = c.x0; x <= c.x1; ++x)
        for (int32_t y = c.y0; y <= c.y1; ++y)
            for (int32_t z = c.z0; z <= c.z1; ++z) DropFromCell(item, x, y, z);
}

}  // namespace engine
