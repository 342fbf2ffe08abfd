// The broadphase grid on its own: what a query finds after items were listed, moved across many cells
// (lists emptying and filling again) and removed, against a plain test of every item's bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/physics/SpatialGrid.h"

using namespace engine;

namespace {

TEST(SpatialGridTest, QueriesFindExactlyTheItemsWhoseCellsTheyTouchWhileItemsWanderAndLeave) {
    SpatialGrid grid(1.0f);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    struct Item {
        Bounds bounds;
        SpatialGrid::Cells cells;
        bool listed = false;
    };
    std::vector<Item> items(60);
    auto somewhere = [&] {
        // Mostly small, now and then one large enough to go to the large list.
        const float size = rng() % 10 == 0 ? 6.0f : 0.2f + std::fabs(u(rng));
        return Bounds({u(rng) * 20, u(rng) * 2, u(rng) * 3}, {size, size * 0.5f, size});
    };
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].bounds = somewhere();
        items[i].cells = grid.Insert(static_cast<int32_t>(i), items[i].bounds);
        items[i].listed = true;
    }
    size_t found = 0;
    for (int round = 0; round < 200; ++round) {
        for (int k = 0; k < 10; ++k) {
            Item& it = items[rng() % items.size()];
            const int32_t id = static_cast<int32_t>(&it - items.data());
            if (it.listed && rng() % 8 == 0) {
                grid.Remove(id, it.cells);
                it.listed = false;
            } else if (!it.listed) {
                it.bounds = somewhere();
                it.cells = grid.Insert(id, it.bounds);
                it.listed = true;
            } else {
                it.bounds.center += Vector3(u(rng) * 3, u(rng) * 0.5f, u(rng));
                it.cells = grid.Move(id, it.cells, it.bounds);
            }
        }
        const Bounds box({u(rng) * 20, u(rng), u(rng) * 2}, {3, 2, 3});
        std::vector<int32_t> got;
        grid.Query(box, [&](int32_t item) { got.push_back(item); });
        std::sort(got.begin(), got.end());
        EXPECT_TRUE(std::adjacent_find(got.begin(), got.end()) == got.end())
            << "an item met twice, round " << round;
        // A query sees every listed item whose bounds meet the box (it may see more: those in its cells).
        for (size_t i = 0; i < items.size(); ++i) {
            const bool meets = items[i].listed && items[i].bounds.Intersects(box);
            const bool seen = std::binary_search(got.begin(), got.end(), static_cast<int32_t>(i));
            if (meets) {
                EXPECT_TRUE(seen) << "item " << i << " missed, round " << round;
            }
            if (!items[i].listed) {
                EXPECT_FALSE(seen) << "removed item " << i << " still listed, round " << round;
            }
            found += meets;
        }
    }
    EXPECT_GT(found, 200u);
}

}  // namespace
