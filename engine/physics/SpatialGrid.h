#pragma once
// The broadphase: a uniform grid of cubic cells found by hashing their coordinates. An item is listed in
// every cell its bounds touch; an item that would touch very many cells (a floor, a long camera bound) is
// kept in one short list that every query visits instead. Moving an item costs nothing while its bounds
// stay within the same cells. Queries are not re-entrant: a visitor must not start another query.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Pool.h"
#include "engine/physics/Bounds.h"

namespace engine {

class SpatialGrid {
  public:
    // Where an item is listed.
    struct Cells {
        int32_t x0 = 0, y0 = 0, z0 = 0, x1 = -1, y1 = -1, z1 = -1;
        bool large = false;
        bool placed = false;
        bool operator==(const Cells&) const = default;
    };

    explicit SpatialGrid(float cellSize = 2.0f);
    float cellSize() const { return cellSize_; }
    // Empties the grid and sets the cell size.
    void Reset(float cellSize);
    void Reset() { Reset(cellSize_); }

    Cells Insert(int32_t item, const Bounds& b);
    // Re-lists an item whose bounds changed; cheap when they still touch the same cells.
    Cells Move(int32_t item, const Cells& old, const Bounds& b);
    void Remove(int32_t item, const Cells& cells);
    size_t largeCount() const { return large_.size(); }

    // Spreads the bits of a 64-bit key (MurmurHash3's finaliser), for open-addressed tables keyed by
    // packed coordinates or ids.
    static uint64_t Mix(uint64_t k) {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdull;
        k ^= k >> 33;
        k *= 0xc4ceb9fe1a85ec53ull;
        k ^= k >> 33;
        return k;
    }

    // Calls f(item) once for each item listed in a cell that `b` touches and for each large item.
    template <class F>
    void Query(const Bounds& b, F&& f);
    // Walks the cells along a ray (unit direction) from distance 0 to maxDistance, nearest first, and
    // calls f(item) once for each item met that `passes(item)`, large items first. `passes` is a plain
    // test, asked before the item is marked as visited (in a crowd most items fail it, and the mark is a
    // write for each), so it may be asked again in a later cell. `stopAt()` gives the distance of the
    // nearest hit found so far: cells that the ray enters beyond it are not visited.
    template <class P, class F, class S>
    void Ray(Vector3 origin, Vector3 direction, float maxDistance, P&& passes, F&& f, S&& stopAt);

  private:
    static constexpr int32_t kCoordLimit = (1 << 20) - 1;
    static constexpr int64_t kLargeCells = 64;
    static constexpr uint64_t kEmptyKey = ~0ull;
    // A new list's room: a crowded cell then grows its list once or twice, not at every doubling.
    static constexpr size_t kListRoom = 8;
    static constexpr size_t kInitialKeys = 4096;

    int32_t Coord(float v) const;
    Cells RangeOf(const Bounds& b) const;
    static uint64_t Key(int32_t x, int32_t y, int32_t z);
    int32_t FindCell(uint64_t key) const;
    int32_t FindOrAddCell(uint64_t key);
    void Grow();
    uint32_t NextStamp();
    // Widens the range of cells that hold any item to take in c.
    void Widen(const Cells& c);
    void AddToCell(int32_t item, int32_t x, int32_t y, int32_t z);
    // Takes the item out of the cell's list; an emptied list gives its room back to the pool, for the
    // next cell that gets a first item (items move across the field all battle long).
    void DropFromCell(int32_t item, int32_t x, int32_t y, int32_t z);
    bool Visit(int32_t item) {
        if (stamp_[item] == stampNow_) return false;
        stamp_[item] = stampNow_;
        return true;
    }
    template <class F>
    void VisitCell(int32_t x, int32_t y, int32_t z, F& f) {
        int32_t c = FindCell(Key(x, y, z));
        if (c < 0) return;
        for (int32_t item : cells_[c].items)
            if (Visit(item)) f(item);
    }
    template <class P, class F>
    void VisitCellPassing(int32_t x, int32_t y, int32_t z, P& passes, F& f) {
        int32_t c = FindCell(Key(x, y, z));
        if (c < 0) return;
        for (int32_t item : cells_[c].items)
            if (passes(item) && Visit(item)) f(item);
    }

    struct Cell {
        int32_t x, y, z;
        // From the engine's pool: the rooms of lists that grow and empty are handed round, not re-made.
        std::vector<int32_t, pool::Allocator<int32_t>> items;
    };

    float cellSize_;
    float invCellSize_;
    std::vector<uint64_t> keys_;  // open addressing, power-of-two size
    std::vector<int32_t> slots_;  // cell index per key slot
    std::vector<Cell> cells_;
    std::vector<int32_t> large_;
    std::vector<uint32_t> stamp_;  // per item: the query that last visited it
    uint32_t stampNow_ = 0;
    // The cells that hold any item, to clip rays.
    int32_t minCell_[3] = {0, 0, 0}, maxCell_[3] = {-1, -1, -1};
};

template <class F>
void SpatialGrid::Query(const Bounds& b, F&& f) {
    NextStamp();
    for (int32_t item : large_)
        if (Visit(item)) f(item);
    Vector3 mn = b.min(), mx = b.max();
    if (!(std::isfinite(mn.x) && std::isfinite(mn.y) && std::isfinite(mn.z) && std::isfinite(mx.x) &&
          std::isfinite(mx.y) && std::isfinite(mx.z)))
        return;
    Cells r = RangeOf(b);
    r.x0 = std::max(r.x0, minCell_[0]), r.x1 = std::min(r.x1, maxCell_[0]);
    r.y0 = std::max(r.y0, minCell_[1]), r.y1 = std::min(r.y1, maxCell_[1]);
    r.z0 = std::max(r.z0, minCell_[2]), r.z1 = std::min(r.z1, maxCell_[2]);
    if (r.x0 > r.x1 || r.y0 > r.y1 || r.z0 > r.z1) return;
    int64_t volume = int64_t(r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) * (r.z1 - r.z0 + 1);
    if (volume > static_cast<int64_t>(cells_.size())) {
        // Fewer cells exist than the query spans: look at each of them.
        for (Cell& c : cells_) {
            if (c.x < r.x0 || c.x > r.x1 || c.y < r.y0 || c.y > r.y1 || c.z < r.z0 || c.z > r.z1) continue;
            for (int32_t item : c.items)
                if (Visit(item)) f(item);
        }
        return;
    }
    for (int32_t x = r.x0; x <= r.x1; ++x)
        for (int32_t y = r.y0; y <= r.y1; ++y)
            for (int32_t z = r.z0; z <= r.z1; ++z) VisitCell(x, y, z, f);
}

template <class P, class F, class S>
void SpatialGrid::Ray(Vector3 o, Vector3 d, float maxDistance, P&& passes, F&& f, S&& stopAt) {
    NextStamp();
    for (int32_t item : large_)
        if (passes(item) && Visit(item)) f(item);
    if (maxCell_[0] < minCell_[0]) return;
    // Clip the ray to the occupied cells.
    float t0 = 0.0f, t1 = maxDistance;
    Vector3 lo(minCell_[0] * cellSize_, minCell_[1] * cellSize_, minCell_[2] * cellSize_);
    Vector3 hi((maxCell_[0] + 1) * cellSize_, (maxCell_[1] + 1) * cellSize_, (maxCell_[2] + 1) * cellSize_);
    if (!Bounds::ClipRay(o, d, lo, hi, t0, t1)) return;
    float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
    int32_t cell[3], step[3];
    float tNext[3], tDelta[3];
    for (int i = 0; i < 3; ++i) {
        float p = oo[i] + dd[i] * t0;
        cell[i] = std::clamp(Coord(p), minCell_[i], maxCell_[i]);
        if (dd[i] > 1e-12f) {
            step[i] = 1;
            tNext[i] = ((cell[i] + 1) * cellSize_ - oo[i]) / dd[i];
            tDelta[i] = cellSize_ / dd[i];
        } else if (dd[i] < -1e-12f) {
            step[i] = -1;
            tNext[i] = (cell[i] * cellSize_ - oo[i]) / dd[i];
            tDelta[i] = -cellSize_ / dd[i];
        } else {
            step[i] = 0;
            tNext[i] = std::numeric_limits<float>::infinity();
            tDelta[i] = std::numeric_limits<float>::infinity();
        }
    }
    float tEnter = t0;
    for (;;) {
        if (tEnter > stopAt()) return;
        VisitCellPassing(cell[0], cell[1], cell[2], passes, f);
        int axis = tNext[0] < tNext[1] ? (tNext[0] < tNext[2] ? 0 : 2) : (tNext[1] < tNext[2] ? 1 : 2);
        tEnter = tNext[axis];
        if (tEnter > t1) return;
        cell[axis] += step[axis];
        if (cell[axis] < minCell_[axis] || cell[axis] > maxCell_[axis]) return;
        tNext[axis] += tDelta[axis];
    }
}

}  // namespace engine
