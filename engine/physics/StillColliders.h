#pragma once
// The colliders that have stood still for a while, kept apart from the sweep of the fixed step: a battle
// has as many stakes, zones and walls as it has soldiers and arrows, and those never move. Each is listed
// by its bounds in the cells of a plane grid along x and z (the field lies along x, with little depth),
// and only the colliders that moved ask it for their neighbours, so a step's broad phase costs what moved,
// not what stands. The world's queries ask it too, for the still ones: they are not in the query grid.
//
// An item's bounds are copied in as they were when it came to rest; the world takes it out before it
// changes them. The grid covers a window of cells around the items; an item that would stretch the window
// past its limit is refused and stays with the moving ones.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // The box around every item listed since the grid was last empty (upper ends widened by the reach);
    // false when nothing is listed.
    bool Span(Vector3& min, Vector3& end) const {
        min = spanMin_;
        end = spanEnd_;
        return count_ > 0;
    }
    // Room for items below `items`, so that colliders coming to rest in a battle grow no list.
    void Reserve(size_t items) {
        if (items > at_.capacity()) at_.reserve(items);
    }

    // Calls f(item) once for each listed item whose bounds meet the query's within the reach, by the same
    // sums as the sweep's test: each lower end at most the other's upper end plus the reach. `end` is the
    // query's upper ends plus the reach.
    template <class F>
    void Query(Vector3 min, Vector3 end, F&& f) const;
    // Calls f(item) for every listed item, once each.
    template <class F>
    void ForEach(F&& f) const;

  private:
    static constexpr float kNever = std::numeric_limits<float>::infinity();
    // Items four at a time, for the query's loop; the places past a cell's count hold an item that meets
    // nothing (its lower x is beyond every query).
    struct alignas(16) Block {
        float minX[4], endX[4], minY[4], endY[4], minZ[4], endZ[4];  // end: the upper end plus the reach
        int32_t x0[4], z0[4];  // the item's first cell, so that a query counts it in one cell only
        int32_t item[4];
    };
    struct Cell {
        std::vector<Block> blocks;
        uint32_t count = 0;
    };
    struct Range {
        int32_t x0 = 0, x1 = -1, z0 = 0, z1 = -1;
    };
    static int32_t Coord(float v) {
        constexpr float kLimit = float(1 << 20);
        const float c = v * (1.0f / kCellSize);
        if (!(c > -kLimit)) return -(1 << 20);
        if (c > kLimit) return 1 << 20;
        const int32_t i = static_cast<int32_t>(c);  // toward zero; one down for negative fractions
        return c < static_cast<float>(i) ? i - 1 : i;
    }
    Cell& CellAt(int32_t x, int32_t z) { return cells_[size_t(z - z0_) * nx_ + size_t(x - x0_)]; }
    static void Clear(Block& b, uint32_t lane);
    void ClearSpan();
    // Lays the window out again to take in the range; false when it would grow past the limit.
    bool Cover(const Range& r);

    std::vector<Cell> cells_;  // nz_ rows of nx_ cells, from (x0_, z0_)
    int32_t x0_ = 0, z0_ = 0, nx_ = 0, nz_ = 0;
    std::vector<Range> at_;  // by item: the cells it is listed in (none: x0 > x1)
    size_t count_ = 0;
    // A box around every item listed since the grid was last empty (its upper ends widened by the reach):
    // a query that misses it meets nothing. A battle's few still colliders (a gate, the walls) lie at its
    // ends, and the soldiers between them ask every step. Items that leave do not shrink it.
    Vector3 spanMin_{kNever, kNever, kNever}, spanEnd_{-kNever, -kNever, -kNever};
};

template <class F>
void StillColliders::Query(Vector3 min, Vector3 end, F&& f) const {
    if (count_ == 0) return;
    if (!(min.x <= spanEnd_.x && spanMin_.x <= end.x && min.y <= spanEnd_.y && spanMin_.y <= end.y &&
          min.z <= spanEnd_.z && spanMin_.z <= end.z))
        return;
    const int32_t qx0 = std::max(Coord(min.x), x0_), qx1 = std::min(Coord(end.x), x0_ + nx_ - 1);
    const int32_t qz0 = std::max(Coord(min.z), z0_), qz1 = std::min(Coord(end.z), z0_ + nz_ - 1);
#if defined(__SSE2__)
    const __m128 vMinX = _mm_set1_ps(min.x), vEndX = _mm_set1_ps(end.x), vMinY = _mm_set1_ps(min.y),
                 vEndY = _mm_set1_ps(end.y), vMinZ = _mm_set1_ps(min.z), vEndZ = _mm_set1_ps(end.z);
    const __m128i all = _mm_set1_epi32(-1);
#endif
    for (int32_t z = qz0; z <= qz1; ++z)
        for (int32_t x = qx0; x <= qx1; ++x) {
            const Cell& cell = cells_[size_t(z - z0_) * nx_ + size_t(x - x0_)];
            // An item met in two cells is counted in the first both share: in the query's first column
            // of cells whatever its own first, past it only where its own first is this one.
#if defined(__SSE2__)
            const __m128i vx = _mm_set1_epi32(x), vz = _mm_set1_epi32(z);
            for (const Block& b : cell.blocks) {
                __m128 meet = _mm_and_ps(_mm_cmple_ps(_mm_load_ps(b.minX), vEndX),
                                         _mm_cmple_ps(vMinX, _mm_load_ps(b.endX)));
                meet = _mm_and_ps(meet, _mm_cmple_ps(_mm_load_ps(b.minY), vEndY));
                meet = _mm_and_ps(meet, _mm_cmple_ps(vMinY, _mm_load_ps(b.endY)));
                meet = _mm_and_ps(meet, _mm_cmple_ps(_mm_load_ps(b.minZ), vEndZ));
                meet = _mm_and_ps(meet, _mm_cmple_ps(vMinZ, _mm_load_ps(b.endZ)));
                int bits = _mm_movemask_ps(meet);
                if (!bits) continue;
                const __m128i inX =
                    x == qx0 ? all : _mm_cmpeq_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(b.x0)), vx);
                const __m128i inZ =
                    z == qz0 ? all : _mm_cmpeq_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(b.z0)), vz);
                bits &= _mm_movemask_ps(_mm_castsi128_ps(_mm_and_si128(inX, inZ)));
                while (bits) {
                    const int lane = __builtin_ctz(static_cast<unsigned>(bits));
                    bits &= bits - 1;
                    f(b.item[lane]);
                }
            }
#else
            for (const Block& b : cell.blocks)
                for (int k = 0; k < 4; ++k) {
                    if ((x != qx0 && b.x0[k] != x) || (z != qz0 && b.z0[k] != z)) continue;
                    if (b.minX[k] <= end.x && min.x <= b.endX[k] && b.minY[k] <= end.y && min.y <= b.endY[k] &&
                        b.minZ[k] <= end.z && min.z <= b.endZ[k])
                        f(b.item[k]);
                }
#endif
        }
}

template <class F>
void StillColliders::ForEach(F&& f) const {
    for (size_t c = 0; c < cells_.size(); ++c) {
        const int32_t x = x0_ + static_cast<int32_t>(c % size_t(nx_)), z = z0_ + static_cast<int32_t>(c / size_t(nx_));
        const Cell& cell = cells_[c];
        for (uint32_t k = 0; k < cell.count; ++k) {
            const Block& b = cell.blocks[k / 4];
            if (b.x0[k % 4] == x && b.z0[k % 4] == z) f(b.item[k % 4]);
        }
    }
}

}  // namespace engine
