#pragma once
// The wave bar's icons: "Canvas/WaveIcons/WaveIcon_" + the people's word + the line's word, one per
// people and line (the Romans' invasion bar has no people's word), and the war elephant's.
#include <string>

#include "game/data/Faction.h"
#include "game/data/UnitType.h"

namespace game {

class WaveIcons {
  public:
    static constexpr const char* ICON_PATH = "Canvas/WaveIcons/WaveIcon_";
    static constexpr const char* ELEPHANT_ICON_PATH = "Canvas/WaveIcons/WaveIcon_Carthaginian_Elephant";
    static constexpr float kIconSize = 64;  // canvas units

    static std::string IconPath(Faction faction, UnitType line);
    static void RegisterTemplates();
};

}  // namespace game
