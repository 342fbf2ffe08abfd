#pragma once
// The colliders that have stood still for a while, kept apart from the sweep of the fixed step: a battle
// has as many stakes, zones and walls as it has soldiers and arrows, and those never move. Each is listed
// by its bounds in the cells of a plane grid along x and z (the field lies along x, with little depth),
// and only the colliders that moved ask it for their neighbours, so a step's broad phase costs what moved,
// not what stands.
//
// An item's bounds are copied in as they were when it came to rest; the world takes it out before it
// changes them. The grid covers a window of cells around the items; an item that would stretch the window
// past its limit is refused and stays with the moving ones.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class StillColliders {
  public:
    static constexpr float kCellSize = 2.0f;
    // A window of at most this many cells, and an item listed in at most this many.
    static constexpr int64_t kMostCells = int64_t(1) << 16;
    static constexpr int32_t kMostItemCells = 64;

    // Lists the item by its bounds; `reach` widens the upper ends, as the pair test widens them. False
    // (and nothing listed) when it would not fit the window.
    bool Insert(int32_t item, Vector3 min, Vector3 max, float reach);
    void Remove(int32_t item);
    bool Contains(int32_t item) const {
        return item >= 0 && item < static_cast<int32_t>(at_.size()) && at_[item].x0 <= at_[item].x1;
    }
    void Clear();
    size_t size() const { return count_; }

    // Calls f(item) once for each listed item whose bounds meet the query's within the reach, by the same
    // sums as the sweep's test: each lower end at most the other's upper end plus the reach. `end` is the
    // query's upper ends plus the reach.
    template <class F>
    void Query(Vector3 min, Vector3 end, F&& f) const;
    // Calls f(item) for every listed item, once each.
    template <class F>
    void ForEach(F&& f) const;

  private:
    struct Item {
        float minX, endX, minY, endY, minZ, endZ;  // end: the upper end plus the reach
        int32_t item;
        int32_t x0, z0;  // its first cell, so that a query counts it in one cell only
    };
    struct Range {
        int32_t x0 = 0, x1 = -1, z0 = 0, z1 = -1;
    };
    static int32_t Coord(float v) {
        constexpr float kLimit = float(1 << 20);
        const float c = v * (1.0f / kCellSize);
        if (!(c > -kLimit)) return -(1 << 20);
        if (c > kLimit) return 1 << 20;
        return static_cast<int32_t>(std::floor(c));
    }
    std::vector<Item>& CellAt(int32_t x, int32_t z) { return cells_[size_t(z - z0_) * nx_ + size_t(x - x0_)]; }
    const std::vector<Item>* Find(int32_t x, int32_t z) const {
        if (x < x0_ || z < z0_ || x >= x0_ + nx_ || z >= z0_ + nz_) return nullptr;
        return &cells_[size_t(z - z0_) * nx_ + size_t(x - x0_)];
    }
    // Lays the window out again to take in the range; false when it would grow past the limit.
    bool Cover(const Range& r);

    std::vector<std::vector<Item>> cells_;  // nz_ rows of nx_ cells, from (x0_, z0_)
    int32_t x0_ = 0, z0_ = 0, nx_ = 0, nz_ = 0;
    std::vector<Range> at_;  // by item: the cells it is listed in (none: x0 > x1)
    size_t count_ = 0;
};

template <class F>
void StillColliders::Query(Vector3 min, Vector3 end, F&& f) const {
    if (count_ == 0) return;
    const int32_t qx0 = std::max(Coord(min.x), x0_), qx1 = std::min(Coord(end.x), x0_ + nx_ - 1);
    const int32_t qz0 = std::max(Coord(min.z), z0_), qz1 = std::min(Coord(end.z), z0_ + nz_ - 1);
    for (int32_t z = qz0; z <= qz1; ++z)
        for (int32_t x = qx0; x <= qx1; ++x)
            for (const Item& it : cells_[size_t(z - z0_) * nx_ + size_t(x - x0_)]) {
                // Counted in the first cell both share.
                if (std::max(it.x0, qx0) != x || std::max(it.z0, qz0) != z) continue;
                if (it.minX <= end.x && min.x <= it.endX && it.minY <= end.y && min.y <= it.endY &&
                    it.minZ <= end.z && min.z <= it.endZ)
                    f(it.item);
            }
}

template <class F>
void StillColliders::ForEach(F&& f) const {
    for (const auto& cell : cells_)
        for (size_t k = 0; k < cell.size(); ++k) {
            const Item& it = cell[k];
            if (&cell == Find(it.x0, it.z0)) f(it.item);
        }
}

}  // namespace engine
