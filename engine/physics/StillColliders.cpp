#include "engine/physics/StillColliders.h"

namespace engine {

bool StillColliders::Insert(int32_t item, Vector3 min, Vector3 max, float reach) {
    if (item < 0) return false;
    if (Contains(item)) Remove(item);
    const Item it{min.x, max.x + reach, min.y, max.y + reach, min.z, max.z + reach, item, 0, 0};
    if (!(std::isfinite(it.minX) && std::isfinite(it.endX) && std::isfinite(it.minZ) && std::isfinite(it.endZ)))
        return false;
    // Listed from the cell of its lower ends to that of its upper ends plus the reach: a query that
    // meets it within the reach then shares at least one cell with it.
    const Range r{Coord(it.minX), Coord(it.endX), Coord(it.minZ), Coord(it.endZ)};
    if (int64_t(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > kMostItemCells) return false;
    if (!Cover(r)) return false;
    if (item >= static_cast<int32_t>(at_.size())) at_.resize(static_cast<size_t>(item) + 1);
    at_[item] = r;
    Item listed = it;
    listed.x0 = r.x0;
    listed.z0 = r.z0;
    for (int32_t z = r.z0; z <= r.z1; ++z)
        for (int32_t x = r.x0; x <= r.x1; ++x) CellAt(x, z).push_back(listed);
    ++count_;
    return true;
}

void StillColliders::Remove(int32_t item) {
    if (!Contains(item)) return;
    const Range r = at_[item];
    for (int32_t z = r.z0; z <= r.z1; ++z)
        for (int32_t x = r.x0; x <= r.x1; ++x) {
            std::vector<Item>& cell = CellAt(x, z);
            for (size_t k = 0; k < cell.size(); ++k)
                if (cell[k].item == item) {
                    cell[k] = cell.back();
                    cell.pop_back();
                    break;
                }
        }
    at_[item] = Range{};
    --count_;
}

void StillColliders::Clear() {
    cells_.clear();
    x0_ = z0_ = nx_ = nz_ = 0;
    at_.clear();
    count_ = 0;
}

bool StillColliders::Cover(const Range& r) {
    if (nx_ > 0 && r.x0 >= x0_ && r.z0 >= z0_ && r.x1 < x0_ + nx_ && r.z1 < z0_ + nz_) return true;
    // Grown with room to spare on each side it grows, so that a field filled from one end is laid out
    // again only a few times.
    int32_t x0 = r.x0, x1 = r.x1, z0 = r.z0, z1 = r.z1;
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
        if ((int64_t(x1) - x0 + 1) * (int64_t(z1) - z0 + 1) > kMostCells) return false;
    }
    std::vector<std::vector<Item>> cells(size_t(x1 - x0 + 1) * size_t(z1 - z0 + 1));
    const int32_t nxNew = x1 - x0 + 1;
    for (int32_t z = 0; z < nz_; ++z)
        for (int32_t x = 0; x < nx_; ++x)
            cells[size_t(z + z0_ - z0) * nxNew + size_t(x + x0_ - x0)] = std::move(cells_[size_t(z) * nx_ + x]);
    cells_ = std::move(cells);
    x0_ = x0, z0_ = z0, nx_ = nxNew, nz_ = z1 - z0 + 1;
    return true;
}

}  // namespace engine
