#pragma once
// Paints the campaign map: the sea and the four peoples' lands, and the city pictures (towns by
// people, colonies by level, the capital, the defence shield, star badges, the upgrade mark and the
// label plate), from the battle's palette and with its outline. Each picture is painted once.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/art/Palette.h"
#include "game/data/Faction.h"

namespace engine {
class Texture;
}

namespace game::art {

// Pixels per world unit of the map picture.
inline constexpr int kMapPixelsPerUnit = 12;

// The board: the sea, the peoples' lands drawn around their cities (so every city stands on land),
// the capital's among them.
std::shared_ptr<engine::Texture> MapTexture(float halfWidth, float halfHeight,
                                            const std::vector<std::pair<engine::Vector2, Faction>>& cities);
// The ground of a people's land on the board (before the picture's grain).
Rgba MapLandColour(Faction people);
std::shared_ptr<engine::Texture> TownTexture(Faction people);
std::shared_ptr<engine::Texture> ColonyTexture(int level);
std::shared_ptr<engine::Texture> CapitalTexture();
std::shared_ptr<engine::Texture> DefenceShieldTexture();
std::shared_ptr<engine::Texture> StarsTexture(int stars);
std::shared_ptr<engine::Texture> PlusTexture();
std::shared_ptr<engine::Texture> LabelPlateTexture();

}  // namespace game::art
