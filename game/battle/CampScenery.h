#pragma once
// The scenery the camp builder and the battle place by path: the ditch with its bridge and stakes,
// the torches, the camp's and the tavern's backgrounds by index, the land of each battle, the bank by
// level and the tavern.
#include <string>

namespace game {

class CampScenery {
  public:
    static constexpr const char* TRENCH_PATH = "Pitch/Trench_";           // + 0..2, or + n + "_Inverted_" + terrain digit
    static constexpr const char* BRIDGE_PATH = "Pitch/Bridge_";           // + 0..2, and + "_Complement"
    static constexpr const char* STAKE_PATH = "Pitch/Stake_";             // + 0..2
    static constexpr const char* TORCH_PATH = "Pitch/Torch_";             // + 0..1
    static constexpr const char* BACKGROUND_PATH = "Scenarios/Back_Roman_";  // + 0..19
    static constexpr const char* TAVERN_BACKGROUND_PATH = "Scenarios/tavern_";  // + 0..5
    static constexpr const char* SCENARIO_HOME_PATH = "Scenarios/Scenario_Roman";
    static constexpr const char* SCENARIO_PATH = "Scenarios/Scenario_";   // + 2..8
    static constexpr const char* BANK_PATH = "Bank/bank_";                // + 0..20
    static constexpr const char* TAVERN_PATH = "Tavern/Tavern";
    static constexpr int kBackgrounds = 20, kTavernBackgrounds = 6, kBankLevels = 21, kTerrainDigits = 4;

    static void RegisterTemplates();
};

}  // namespace game
