#include "game/campaign/upgrades/CharacterPortraits.h"

#include "game/art/CardArt.h"
#include "game/data/ArmyMercenaryType.h"
#include "game/data/HeroeType.h"

namespace game {

// The same portraits as the store's, cut from the characters' battle figures.
std::shared_ptr<engine::Texture> HeroPortrait(int heroIndex) {
    if (heroIndex < 0 || heroIndex > 6) return nullptr;
    return art::HeroPortrait(static_cast<HeroeType>(heroIndex + 1));
}

std::shared_ptr<engine::Texture> MercenaryPortrait(int mercenaryIndex) {
    if (mercenaryIndex < 0 || mercenaryIndex > 8) return nullptr;
    return art::MercenaryPortrait(static_cast<ArmyMercenaryType>(mercenaryIndex));
}

}  // namespace game
