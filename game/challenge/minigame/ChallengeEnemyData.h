#pragma once
// The numbers of one kind of mini-game enemy, read from "Challenge/SoldierData/<people>/<level>/<type>"
// and checked as it loads.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/resources/Resources.h"

namespace game {

enum class ChallengeEnemyPart { Other = 0, Head = 1, Legs = 2, Body = 3, Shield = 4, CriticalHitpoint = 5 };
enum class ChallengeEnemyLevel { Basic = 0, Advanced = 1 };

class ChallengeEnemyData : public engine::Asset {
  public:
    static constexpr const char* SOLDIER_DATA_PREFIX = "Challenge/SoldierData/";

    float maxHealth = 1.0f;  // health at difficulty 1
    int criticalPoints = 0;  // points a siege engine shows
    float shieldMaxHealth = 0.0f;  // at difficulty 1; 0: no shield
    float speed = 1.0f;  // world units per second
    float shieldSpeedModifier = 1.0f;  // factor on the speed while the shield holds
    engine::Vector2 shieldSize{0, 0};  // the shield's box, width and height
    std::string animatorController;  // the body's animations
    std::string aditionalAnimatorController;  // the broken shield's animations

    // Parses and checks an enemy file; a siege engine must show at least one critical point.
    static std::shared_ptr<ChallengeEnemyData> Parse(const std::string& text, bool siege, std::string& error);
    // The 32 paths: four peoples, two levels, four types.
    static std::vector<std::string> AllPaths();
    static void RegisterAssets();
};

}  // namespace game
