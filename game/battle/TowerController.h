#pragma once
// A ballista tower: a stone tower whose top turns (yaw pivot) and tilts (pitch pivot) toward its
// target, with the bolt's start and four decorations that come with the tower level. The models
// ("Towers/Tower_" + level at home, "TowersEnemy/Tower_" + people + "_" + level) are built here; the
// aiming and firing come with the behaviour.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/Faction.h"

namespace engine {
class Animator;
}

namespace game {

class TowerController : public engine::Behaviour {
  public:
    static constexpr const char* TOWER_PATH = "Towers/Tower_";
    static constexpr const char* TOWER_ENEMY_PATH = "TowersEnemy/Tower_";
    static constexpr int kTowerLevels = 4;

    std::vector<engine::Ref<engine::GameObject>> upgradesObject;  // four decorations, 0 to 3
    float findTargetDistance = 22.0f;                             // world units
    engine::Ref<engine::Transform> voltPosition;                  // where bolts start
    engine::Ref<engine::Transform> pivotYTransform, pivotXTransform;

    // "TowersEnemy/Tower_Gaul_" and the like; empty for the Romans.
    static std::string EnemyTowerPath(Faction faction);
    static void RegisterTemplates();
};

}  // namespace game
