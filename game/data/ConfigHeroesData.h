#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/data/HeroUnitData.h"

namespace game {
// The list of every hero's data, in hero-index order: entry i is the hero whose saved level is
// hero level i, that is HeroeType i + 1.
class ConfigHeroesData : public engine::Asset {
  public:
    // The resource path of the game's hero list.
    static inline const std::string ASSET_PATH{"Data/ConfigHeroesData"};

    std::vector<std::shared_ptr<HeroUnitData>> heroes;
};

// Registers the game's hero data: one asset per hero under "Data/Heroes/" followed by the hero's
// kind, and the hero list under ConfigHeroesData::ASSET_PATH.
void RegisterHeroData();
}  // namespace game
