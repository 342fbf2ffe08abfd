#pragma once
// The campaign map's 121 cities as assets/campaign/cities.json holds them: where each stands, its
// neighbours, terrain, people, strength and battle set-up. The table is outside input: a file that is
// missing, malformed or out of range is refused whole, with a line naming the city and the field, and
// no map is guessed in its place.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/campaign/map/CityConfigurationDefence.h"
#include "game/data/CityTerrain.h"
#include "game/data/Faction.h"

namespace game {

struct CityRecord {
    engine::Vector2 position;
    CityTerrain cityTerrain = CityTerrain::Beach;
    Faction cityFaction = Faction::Roman;
    int cityStrength = 0;
    std::vector<int> citiesConnected;
    // Empty for the capital, which is never fought over.
    CityDefenceData defence;
};

class CitiesTable {
  public:
    static constexpr const char* TABLE_PATH = "campaign/cities";
    static constexpr int kCities = 121;
    // What the battle can build: wall looks, tower and catapult slots, standing cohorts, wall
    // archers, army slots and soldiers per cohort.
    static constexpr int kWallSkins = 4;
    static constexpr int kMaxTowers = 6;
    static constexpr int kMaxCatapults = 2;
    static constexpr int kMaxPreSpawned = 9;
    static constexpr int kMaxArchers = 20;
    static constexpr int kMaxArmySlots = 18;
    static constexpr int kMaxSoldiersPerCohort = 8;

    // The table read from a text; on refusal nothing, and `error` names the city and the field.
    static std::optional<std::vector<CityRecord>> Parse(const std::string& text, std::string& error);
    // The shipped table; nothing (with an error line) when it is missing or refused.
    static std::optional<std::vector<CityRecord>> Load();
};

}  // namespace game
