// The board under the cities, as the map scene builds it: each people's ground lies where that
// people's cities are nearest, so no city paints a disc of its colour over its neighbours' land.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "MapSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/MapPainter.h"
#include "game/campaign/map/CityIcon.h"
#include "game/campaign/map/MapController.h"
#include "game/campaign/map/Touch_Map.h"

namespace maptest {
namespace {

using game::Faction;

constexpr game::art::Rgba kShore{214, 196, 146};

int Distance(const uint8_t* px, game::art::Rgba c) {
    return std::abs(px[0] - c.r) + std::abs(px[1] - c.g) + std::abs(px[2] - c.b);
}

TEST_F(MapSceneTest, EachPeoplesGroundLiesWhereItsCitiesAreNearest) {
    LoadMap();
    engine::GameObject* board = engine::GameObject::Find("MapBoard");
    ASSERT_NE(board, nullptr);
    const auto* sprite = board->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(sprite && sprite->sprite);
    const engine::Texture& picture = *sprite->sprite;
    const float halfW = game::Touch_Map::kMapHalfWidth, halfH = game::Touch_Map::kMapHalfHeight;
    const float perX = static_cast<float>(picture.width()) / (2 * halfW);
    const float perY = static_cast<float>(picture.height()) / (2 * halfH);
    const auto& cities = Map().citiesArray;
    ASSERT_GT(cities.size(), 10u);

    const Faction peoples[] = {Faction::Italian, Faction::Gallic, Faction::Iberian, Faction::Carthaginian};
    int land = 0, misplaced = 0, gallicMisplaced = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const uint8_t* px = &picture.pixels()[static_cast<std::size_t>((y * picture.width() + x) * 4)];
            // Which people's ground the pixel shows, when it is close to one (the grain shades by a few %).
            int shown = -1, bestDistance = 24;
            for (Faction p : peoples)
                if (int d = Distance(px, game::art::MapLandColour(p)); d < bestDistance)
                    bestDistance = d, shown = static_cast<int>(p);
            // The shore is close to the Carthaginian sand: it is no one's ground.
            if (shown < 0 || Distance(px, kShore) < bestDistance) continue;
            ++land;
            const float wx = (static_cast<float>(x) + 0.5f) / perX - halfW;
            const float wy = halfH - (static_cast<float>(y) + 0.5f) / perY;
            float best = 1e9f;
            int nearest = -1;
            for (const auto& city : cities) {
                const engine::Vector3 at = city->transform().position();
                const float dx = (wx - at.x) / 1.25f, dy = wy - at.y, d = dx * dx + dy * dy;
                if (d < best) best = d, nearest = static_cast<int>(city->cityFaction);
            }
            // The capital's people and the Italians share a ground.
            if (nearest == static_cast<int>(Faction::Roman)) nearest = static_cast<int>(Faction::Italian);
            if (shown != nearest) {
                ++misplaced;
                if (shown == static_cast<int>(Faction::Gallic)) ++gallicMisplaced;
            }
        }
    ASSERT_GT(land, picture.width() * picture.height() / 4);
    // A few pixels of a border line may read as a neighbour's ground; a disc is hundreds.
    EXPECT_LT(misplaced, land / 200) << gallicMisplaced << " of them Gallic ground, of " << land << " land pixels";
}

}  // namespace
}  // namespace maptest
