#pragma once
// One mini-game wave: how long its spawning lasts, its people, how hard its units are and, per unit,
// the moment of its spawn (a percentage of the duration), its level and its type. Read from
// "Challenge/WaveConfig/ChallengeWaveConfig_<quest index>" and checked as it loads: a file that could
// leave a game without end (no units, a missing field, a unit beyond the arrays) is refused whole.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/challenge/minigame/ChallengeEnemyData.h"
#include "game/data/Faction.h"

namespace game {

enum class ChallengeEnemyType { Soldier = 0, SoldierShield = 1, Mounted = 2, Siege = 3 };

class ChallengeWaveConfig : public engine::Asset {
  public:
    static constexpr const char* WAVE_CONFIGURATION_PREFIX = "Challenge/WaveConfig/ChallengeWaveConfig_";
    // Five quests a week for three weeks.
    static constexpr int WAVE_COUNT = 15;

    float duration = 60.0f;  // seconds of game time over which the units spawn
    Faction faction = Faction::Roman;
    float dificulty = 1.0f;  // multiplier of every unit's health and shield health
    std::vector<float> positions;  // per unit: spawn moment in percent of the duration
    std::vector<ChallengeEnemyLevel> enemyLevel;
    std::vector<ChallengeEnemyType> enemyType;

    int unitCount() const { return static_cast<int>(positions.size()); }

    // Parses and checks a wave file; nothing, with `error` naming the field, when it is refused.
    static std::shared_ptr<ChallengeWaveConfig> Parse(const std::string& text, std::string& error);
    // Registers the fifteen waves as data assets read from their files.
    static void RegisterAssets();
};

}  // namespace game
