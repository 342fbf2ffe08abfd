#pragma once
// The colliders of the tags searched by the nearest-with-tag query, listed by where their object stands
// on the ground (x and z) in square cells of their tag's own grid. A search looks at the cells in rings
// outward from its point and stops once the best it found is nearer than anything in a cell it has not
// looked at, so its cost follows the soldiers near the point, not all those of the tag.
//
// A tag is listed from its first search on (most tags are never searched). Each slot of the world is
// listed under one tag at most, its object's. The grid of a tag covers the cells its colliders have
// stood in, and grows as they go farther; those beyond the most it grows to (or not at a finite place)
// are kept apart and looked at by every search.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class TagGrid {
  public:
    // A power of two: cells and their edges are found without rounding.
    static constexpr float kCellSize = 2.0f;

    // Lists no tag.
    void Clear();
    bool Lists(uint32_t tag) const { return tag < layers_.size() && layers_[tag].listed; }
    // Starts listing a tag: every slot of it must then be placed.
    void StartListing(uint32_t tag);
    // Room for slots below `slots`, so that colliders joining the world in a battle grow no list.
    void Reserve(size_t slots) {
        if (slots > listing_.capacity()) listing_.reserve(slots);
    }
    // Lists the slot under the tag at the position, or moves it there; a tag not listed takes it out.
    void Place(int32_t slot, uint32_t tag, Vector3 position) {
        // Placed for every collider that moved, every step: most are still in the cell they were in,
        // which their listing tells without a look at the grid.
        if (slot >= 0 && static_cast<size_t>(slot) < listing_.size()) {
            const Listing& l = listing_[slot];
            // Within the cell's edges in x and z, as the cell's own coordinates give them exactly (a
            // power of two apart): the cell that rounding down would find. A NaN is never within.
            const double x = position.x, z = position.z;
            const double x0 = static_cast<double>(l.cx) * kCellSize, z0 = static_cast<double>(l.cz) * kCellSize;
            if (l.cell >= 0 && l.tag == tag && Lists(tag) && x >= x0 && x < x0 + kCellSize && z >= z0 &&
                z < z0 + kCellSize)
                return;
        }
        PlaceAnew(slot, tag, position);
    }
    void Remove(int32_t slot);
    size_t count(uint32_t tag) const { return Lists(tag) ? layers_[tag].count : 0; }

    // The cells of a search around a point, in rings: ring 0 is the point's cell (and those kept apart),
    // ring k the cells k cells away in x or z.
    struct Search {
        uint32_t tag;
        double px, pz;
        int64_t cx, cz;
    };
    Search Around(uint32_t tag, Vector3 point) const {
        const double px = point.x, pz = point.z;
        return {tag, px, pz, static_cast<int64_t>(std::floor(px / kCellSize)),
                static_cast<int64_t>(std::floor(pz / kCellSize))};
    }
    // Calls visit(slot) for each slot in ring k. False when ring k lies wholly outside the tag's grid,
    // and so every ring after it: nothing is left to visit.
    template <class F>
    bool VisitRing(const Search& s, int64_t k, F&& visit) const;
    // Calls visit(slot) for every slot listed under the tag, those kept apart first.
    template <class F>
    void VisitAll(uint32_t tag, F&& visit) const {
        if (!Lists(tag)) return;
        const Layer& layer = layers_[tag];
        for (int32_t slot = layer.apart; slot >= 0; slot = listing_[slot].next) visit(slot);
        for (int32_t head : layer.heads)
            for (int32_t slot = head; slot >= 0; slot = listing_[slot].next) visit(slot);
    }
    // The distance on the ground from the point to the nearest place outside rings 0 to k.
    static double Beyond(const Search& s, int64_t k) {
        const double lo = kCellSize, x0 = static_cast<double>(s.cx - k) * lo,
                     x1 = static_cast<double>(s.cx + k + 1) * lo, z0 = static_cast<double>(s.cz - k) * lo,
                     z1 = static_cast<double>(s.cz + k + 1) * lo;
        return std::fmin(std::fmin(s.px - x0, x1 - s.px), std::fmin(s.pz - z0, z1 - s.pz));
    }

  private:
    // Coordinates beyond this many cells from the origin are not gridded.
    static constexpr int64_t kFarOut = int64_t(1) << 24;
    // The most cells a tag's grid grows to.
    static constexpr int64_t kMostCells = int64_t(1) << 16;
    static constexpr int32_t kApart = -2, kNowhere = -1;
    struct Layer {
        bool listed = false;
        int64_t x0 = 0, z0 = 0;  // the coordinates of the first cell
        int64_t w = 0, h = 0;
        std::vector<int32_t> heads;  // by cell, row by row along x: the first slot, -1 for none
        // By row along x: how many slots its cells list. The soldiers fill a few rows of a grid grown
        // with room on every side, and a search walks past the empty ones.
        std::vector<int32_t> rowCounts;
        int32_t apart = -1;          // the first of those kept apart
        size_t count = 0;
    };
    struct Listing {
        uint32_t tag = 0;
        int32_t cell = kNowhere;  // kApart for those kept apart
        int32_t next = -1, prev = -1;
        int64_t cx = 0, cz = 0;
    };
    void PlaceAnew(int32_t slot, uint32_t tag, Vector3 position);
    void Link(int32_t slot, Layer& layer, int32_t cell);
    void Unlink(int32_t slot);
    // Makes the grid of a layer cover the cell, if it may grow that far.
    bool Cover(Layer& layer, int64_t cx, int64_t cz);
    int32_t& HeadOf(Layer& layer, int32_t cell) { return cell == kApart ? layer.apart : layer.heads[cell]; }

    std::vector<Layer> layers_;     // by tag number
    std::vector<Listing> listing_;  // by slot
};

template <class F>
bool TagGrid::VisitRing(const Search& s, int64_t k, F&& visit) const {
    if (!Lists(s.tag)) return false;
    const Layer& layer = layers_[s.tag];
    auto walk = [&](int32_t head) {
        for (int32_t slot = head; slot >= 0; slot = listing_[slot].next) visit(slot);
    };
    if (k == 0) walk(layer.apart);
    if (layer.w == 0) return false;
    const int64_t lx = std::max(s.cx - k, layer.x0), hx = std::min(s.cx + k, layer.x0 + layer.w - 1);
    const int64_t lz = std::max(s.cz - k, layer.z0), hz = std::min(s.cz + k, layer.z0 + layer.h - 1);
    auto cell = [&](int64_t x, int64_t z) { return layer.heads[(z - layer.z0) * layer.w + (x - layer.x0)]; };
    // Rows of the ring within the grid: whole at its two ends in z, its two sides in x between them.
    for (int64_t z = lz; z <= hz; ++z) {
        if (layer.rowCounts[static_cast<size_t>(z - layer.z0)] == 0) continue;
        if (z == s.cz - k || z == s.cz + k) {
            for (int64_t x = lx; x <= hx; ++x) walk(cell(x, z));
        } else {
            if (s.cx - k >= lx && s.cx - k <= hx) walk(cell(s.cx - k, z));
            if (k > 0 && s.cx + k <= hx && s.cx + k >= lx) walk(cell(s.cx + k, z));
        }
    }
    // Rings go on until one encloses the whole grid.
    return s.cx - k > layer.x0 || s.cx + k < layer.x0 + layer.w - 1 || s.cz - k > layer.z0 ||
           s.cz + k < layer.z0 + layer.h - 1;
}

}  // namespace engine
