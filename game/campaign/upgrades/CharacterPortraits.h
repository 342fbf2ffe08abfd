#pragma once
// The pictures of the heroes and mercenaries that the hero window, the unlock popup and the unlock
// animation show: each character's own battle figure, standing, painted once and kept.
#include <memory>

namespace engine {
class Texture;
}

namespace game {

// By hero index (0 to 6) and mercenary index (0 to 8); null outside those.
std::shared_ptr<engine::Texture> HeroPortrait(int heroIndex);
std::shared_ptr<engine::Texture> MercenaryPortrait(int mercenaryIndex);

}  // namespace game
