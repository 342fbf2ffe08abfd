#pragma once
// The maker's emblem, drawn by code in the game's palette: a red roundel with a gold rim and an
// upright sword, inside a golden laurel wreath.
#include <memory>

namespace engine {
class Texture;
}

namespace game {

// A square picture of the given side in pixels, transparent around the emblem.
std::shared_ptr<engine::Texture> DrawLogoPicture(int size);

}  // namespace game
