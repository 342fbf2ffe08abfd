/*
 * Files slots under their tag in doubly linked lists, one per x-z cell, with a further list for
 * slots kept apart from the grid. The links run through listing_ by slot number, so taking a slot
 * out needs no search. PlaceAnew finds the cell, lets Cover enlarge the layer's grid if needed,
 * and then moves the slot with Unlink and Link.
 */
#include "engine/physics/TagGrid.h"

namespace engine {

void TagGrid::Clear() {
    layers_.clear();
    listing_.clear();
}

// Replaces the tag's layer with an empty one but leaves listing_ alone, so no slot may still be
// linked under this tag.
void TagGrid::StartListing(uint32_t tag) {
    if (tag >= layers_.size()) layers_.resize(tag + 1);
    layers_[tag] = Layer{};
    layers_[tag].listed = true;
}

void TagGrid::PlaceAnew(int32_t slot, uint32_t tag, Vector3 position) {
    if (slot < 0) return;
    if (static_cast<size_t>(slot) >= listing_.size()) listing_.resize(static_cast<size_t>(slot) + 1);
    if (!Lists(tag)) {
        Remove(slot);
        return;
    }
    Layer& layer = layers_[tag];
    int32_t cell = kApart;
    int64_t cx = 0, cz = 0;
    // Floor rounds down for negative positions too, so the cells on both sides of 0 are equally
    // wide.
    const double fx = std::floor(static_cast<double>(position.x) / kCellSize);
    const double fz = std::floor(static_cast<double>(position.z) / kCellSize);
    // Not a finite place, or too far out to grid (a NaN fails both tests): kept apart.
    if (std::fabs(fx) < static_cast<double>(kFarOut) && std::fabs(fz) < static_cast<double>(kFarOut)) {
        cx = static_cast<int64_t>(fx);
        cz = static_cast<int64_t>(fz);
        // Cover may renumber the layer's cells, including the one stored for this slot, so the
        // index is worked out and compared only afterwards.
        if (Cover(layer, cx, cz)) cell = static_cast<int32_t>((cz - layer.z0) * layer.w + (cx - layer.x0));
    }
    Listing& l = listing_[slot];
    if (l.cell != kNowhere && l.tag == tag && l.cell == cell) return;  // still in its cell
    // Unlink finds the old layer through l.tag, so it must run before the new tag is written.
    if (l.cell != kNowhere) Unlink(slot);
    l.tag = tag;
    l.cx = cx;
    l.cz = cz;
    Link(slot, layer, cell);
}

void TagGrid::Remove(int32_t slot) {
    if (slot >= 0 && static_cast<size_t>(slot) < listing_.size() && listing_[slot].cell != kNowhere)
        Unlink(slot);
}

// Puts the slot at the head of its list; it must not be in another, as its old links are
// overwritten.
void TagGrid::Link(int32_t slot, Layer& layer, int32_t cell) {
    Listing& l = listing_[slot];
    int32_t& head = HeadOf(layer, cell);
    l.cell = cell;
    l.prev = -1;
    l.next = head;
    if (head >= 0) listing_[head].prev = slot;
    head = slot;
    ++layer.count;
    // Cells are numbered row by row: with a width of 17, cell 40 lies in row 2.
    if (cell >= 0) ++layer.rowCounts[static_cast<size_t>(cell / layer.w)];
}

void TagGrid::Unlink(int32_t slot) {
    Listing& l = listing_[slot];
    Layer& layer = layers_[l.tag];
    if (l.prev >= 0)
        listing_[l.prev].next = l.next;
    else
        HeadOf(layer, l.cell) = l.next;
    if (l.next >= 0) listing_[l.next].prev = l.prev;
    if (l.cell >= 0) --layer.rowCounts[static_cast<size_t>(l.cell / layer.w)];
    // Cleared last, because the head and the row count are found through the cell.
    l.cell = kNowhere;
    l.next = l.prev = -1;
    --layer.count;
}

bool TagGrid::Cover(Layer& layer, int64_t cx, int64_t cz) {
    if (cx >= layer.x0 && cx < layer.x0 + layer.w && cz >= layer.z0 && cz < layer.z0 + layer.h) return true;
    // Grown with room on the side it grows, so that soldiers walking out make it grow a few times only.
    int64_t x0, x1, z0, z1;
    // The first grid is 17 by 17 cells around the first slot, which lands in cell 8 * 17 + 8 =
    // 144.
    if (layer.w == 0) {
        constexpr int64_t kFirstRoom = 8;
        x0 = cx - kFirstRoom;
        x1 = cx + kFirstRoom;
        z0 = cz - kFirstRoom;
        z1 = cz + kFirstRoom;
    } else {
        // With columns 0 to 16, a slot in column 17 gets max(4, 17 / 2) = 8 more, and the grid
        // then ends at 25.
        const int64_t padX = std::max<int64_t>(4, layer.w / 2), padZ = std::max<int64_t>(4, layer.h / 2);
        x0 = std::min(layer.x0, cx < layer.x0 ? cx - padX : cx);
        x1 = std::max(layer.x0 + layer.w - 1, cx >= layer.x0 + layer.w ? cx + padX : cx);
        z0 = std::min(layer.z0, cz < layer.z0 ? cz - padZ : cz);
        z1 = std::max(layer.z0 + layer.h - 1, cz >= layer.z0 + layer.h ? cz + padZ : cz);
        if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMostCells) {
            // Without the room, then not at all.
            x0 = std::min(layer.x0, cx);
            x1 = std::max(layer.x0 + layer.w - 1, cx);
            z0 = std::min(layer.z0, cz);
            z1 = std::max(layer.z0 + layer.h - 1, cz);
        }
    }
    // The layer is still unchanged here, so its slots keep their cells when growth is refused.
    if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMostCells) return false;
    // Every gridded slot of the tag is listed again in the larger grid; those kept apart stay so.
    std::vector<int32_t> gridded;
    // Collected before the heads are reset, since the lists can be reached only through them and
    // Link rewrites the links. The count also includes slots kept apart, so it is an upper bound.
    gridded.reserve(layer.count);
    for (int32_t head : layer.heads)
        for (int32_t slot = head; slot >= 0; slot = listing_[slot].next) gridded.push_back(slot);
    layer.x0 = x0;
    layer.z0 = z0;
    layer.w = x1 - x0 + 1;
    layer.h = z1 - z0 + 1;
    layer.heads.assign(static_cast<size_t>(layer.w * layer.h), -1);
    layer.rowCounts.assign(static_cast<size_t>(layer.h), 0);  // Link counts each again
    for (int32_t slot : gridded) {
        const Listing& l = listing_[slot];
        --layer.count;  // Link counts it again
        // The stored cx and cz do not depend on the layout, so they give the new index where the
        // old cell number no longer could.
        Link(slot, layer, static_cast<int32_t>((l.cz - layer.z0) * layer.w + (l.cx - layer.x0)));
    }
    return true;
}

}  // namespace engine
