/*
 * Keeps resting items in a window of x-z cells, each cell holding blocks of four items. Insert has
 * Cover fit the window to the item, copies its bounds into each cell it touches and notes the
 * range in at_; Remove reads that range back to find the copies. Ranges are absolute cell
 * coordinates, so they stay right when the window is laid out again.
 */
#include "engine/physics/StillColliders.h"

namespace engine {

bool StillColliders::Insert(int32_t item, Vector3 min, Vector3 max, float reach) {
    if (item < 0) return false;
    // An item listed before is taken out first, so a refusal below leaves it unlisted rather than
    // listed by its old bounds.
    if (Contains(item)) Remove(item);
    struct {
        float minX, endX, minY, endY, minZ, endZ;
    } const it{min.x, max.x + reach, min.y, max.y + reach, min.z, max.z + reach};
    // Height is not tested, since y picks no cell.
    if (!(std::isfinite(it.minX) && std::isfinite(it.endX) && std::isfinite(it.minZ) && std::isfinite(it.endZ)))
        return false;
    // Listed from the cell of its lower ends to that of its upper ends plus the reach: a query that
    // meets it within the reach then shares at least one cell with it.
    const Range r{Coord(it.minX), Coord(it.endX), Coord(it.minZ), Coord(it.endZ)};
    // A range of 8 by 8 cells makes 64 and passes; 9 by 8 makes 72 and is refused.
    if (int64_t(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > kMostItemCells) return false;
    // Cover may move the window's origin and width, which CellAt uses, so it must run before any
    // cell is looked up.
    if (!Cover(r)) return false;
    if (item >= static_cast<int32_t>(at_.size())) at_.resize(static_cast<size_t>(item) + 1);
    at_[item] = r;
    for (int32_t z = r.z0; z <= r.z1; ++z)
        for (int32_t x = r.x0; x <= r.x1; ++x) {
            Cell& cell = CellAt(x, z);
            // Only the last block can be partly full: the sixth item, at count 5, goes to lane 1
            // of the second block. A new block is cleared whole, so its unused lanes meet no
            // finite query.
            const uint32_t lane = cell.count % 4;
            if (lane == 0) {
                cell.blocks.emplace_back();
                for (uint32_t k = 0; k < 4; ++k) Clear(cell.blocks.back(), k);
            }
            Block& b = cell.blocks.back();
            b.minX[lane] = it.minX, b.endX[lane] = it.endX, b.minY[lane] = it.minY, b.endY[lane] = it.endY;
            b.minZ[lane] = it.minZ, b.endZ[lane] = it.endZ;
            b.x0[lane] = r.x0, b.z0[lane] = r.z0, b.item[lane] = item;
            ++cell.count;
        }
    ++count_;
    spanMin_ = Vector3(std::min(spanMin_.x, it.minX), std::min(spanMin_.y, it.minY), std::min(spanMin_.z, it.minZ));
    spanEnd_ = Vector3(std::max(spanEnd_.x, it.endX), std::max(spanEnd_.y, it.endY), std::max(spanEnd_.z, it.endZ));
    return true;
}

void StillColliders::Clear(Block& b, uint32_t lane) {
    b.minX[lane] = b.minY[lane] = b.minZ[lane] = kNever;
    b.endX[lane] = b.endY[lane] = b.endZ[lane] = -kNever;
    b.x0[lane] = b.z0[lane] = std::numeric_limits<int32_t>::min();
    b.item[lane] = -1;
}

void StillColliders::Remove(int32_t item) {
    if (!Contains(item)) return;
    const Range r = at_[item];
    for (int32_t z = r.z0; z <= r.z1; ++z)
        for (int32_t x = r.x0; x <= r.x1; ++x) {
            Cell& cell = CellAt(x, z);
            for (uint32_t k = 0; k < cell.count; ++k) {
                Block& b = cell.blocks[k / 4];
                if (b.item[k % 4] != item) continue;
                // The last item takes its place.
                const uint32_t last = cell.count - 1;
                // With six items and a match at k = 1, the item in lane 1 of the second block
                // moves to lane 1 of the first. The source is cleared only after the copy, which
                // also works when both are the same place.
                Block& lb = cell.blocks[last / 4];
                const uint32_t i = k % 4, j = last % 4;
                b.minX[i] = lb.minX[j], b.endX[i] = lb.endX[j], b.minY[i] = lb.minY[j], b.endY[i] = lb.endY[j];
                b.minZ[i] = lb.minZ[j], b.endZ[i] = lb.endZ[j];
                b.x0[i] = lb.x0[j], b.z0[i] = lb.z0[j], b.item[i] = lb.item[j];
                Clear(lb, j);
                --cell.count;
                // A block left without items is dropped, as Insert adds a new one whenever the
                // count is a multiple of four.
                if (cell.count % 4 == 0) cell.blocks.pop_back();
                break;
            }
        }
    at_[item] = Range{};
    if (--count_ == 0) ClearSpan();
}

void StillColliders::ClearSpan() {
    spanMin_ = Vector3(kNever, kNever, kNever);
    spanEnd_ = Vector3(-kNever, -kNever, -kNever);
}

void StillColliders::Clear() {
    cells_.clear();
    // A width of 0 means no window, so the next Cover starts from the item's own range.
    x0_ = z0_ = nx_ = nz_ = 0;
    at_.clear();
    count_ = 0;
    ClearSpan();
}

bool StillColliders::Cover(const Range& r) {
    if (nx_ > 0 && r.x0 >= x0_ && r.z0 >= z0_ && r.x1 < x0_ + nx_ && r.z1 < z0_ + nz_) return true;
    // Grown with room to spare on each side it grows, so that a field filled from one end is laid out
    // again only a few times.
    int32_t x0 = r.x0, x1 = r.x1, z0 = r.z0, z1 = r.z1;
    // A window of columns 0 to 9 asked for column 12 adds max(10 / 2, 4) = 5 and ends at 17.
    if (nx_ > 0) {
        if (x0 < x0_) x0 -= std::max(nx_ / 2, 4);
        if (x1 >= x0_ + nx_) x1 += std::max(nx_ / 2, 4);
        if (z0 < z0_) z0 -= std::max(nz_ / 2, 2);
        if (z1 >= z0_ + nz_) z1 += std::max(nz_ / 2, 2);
        x0 = std::min(x0, x0_), z0 = std::min(z0, z0_);
        x1 = std::max(x1, x0_ + nx_ - 1), z1 = std::max(z1, z0_ + nz_ - 1);
    }
    const int64_t nx = int64_t(x1) - x0 + 1, nz = int64_t(z1) - z0 + 1;
    if (nx * nz > kMostCells) {
        // Without the room to spare it may still fit.
        if (nx_ == 0) return false;
        x0 = std::min(r.x0, x0_), z0 = std::min(r.z0, z0_);
        x1 = std::max(r.x1, x0_ + nx_ - 1), z1 = std::max(r.z1, z0_ + nz_ - 1);
        // Nothing has been changed yet, so a refusal leaves the old window and its items in place.
        if ((int64_t(x1) - x0 + 1) * (int64_t(z1) - z0 + 1) > kMostCells) return false;
    }
    std::vector<Cell> cells(size_t(x1 - x0 + 1) * size_t(z1 - z0 + 1));
    const int32_t nxNew = x1 - x0 + 1;
    // The new window contains the old one, so each old cell has a place in it. The members still
    // describe the old layout here and are replaced only after the move.
    for (int32_t z = 0; z < nz_; ++z)
        for (int32_t x = 0; x < nx_; ++x)
            cells[size_t(z + z0_ - z0) * nxNew + size_t(x + x0_ - x0)] = std::move(cells_[size_t(z) * nx_ + x]);
    cells_ = std::move(cells);
    x0_ = x0, z0_ = z0, nx_ = nxNew, nz_ = z1 - z0 + 1;
    return true;
}

}  // namespace engine
