#pragma once
// The gate of a wall model: its two leaves, its collider and the wall's decorations. The wall models
// ("Walls/WallLvl" + level at home, "WallsEnemy/Wall??Lvl" + skin for the enemy peoples) and the
// broken gates are built here; what the gate does in battle is added with its behaviour.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/Faction.h"

namespace engine {
class Rigidbody;
}

namespace game {

class GateController : public engine::Behaviour {
  public:
    static constexpr const char* WALL_PATH = "Walls/WallLvl";
    static constexpr const char* BROKEN_DOOR_PATH = "Walls/BrokenDoorLvl";
    static constexpr int kWallModels = 4;  // home models 0 to 3, enemy skins 0 to 3

    int gateLevel = 0;  // the wall model's level, 0 to 3
    std::vector<engine::Ref<engine::GameObject>> upgradesArray;  // the wall's decorations, 0 to 4
    std::vector<engine::Ref<engine::GameObject>> bannersArray;
    engine::Ref<engine::Transform> gateLeftTransform, gateRightTransform;

    // "WallsEnemy/WallItLvl" and the like: the enemy people's wall (empty for the Romans).
    static std::string EnemyWallPath(Faction faction);
    static std::string EnemyBrokenDoorPath(Faction faction);
    // Height of the archers' walkway of a wall model, where the wall's top stands.
    static float WalkwayHeight(Faction faction, int model);

    static void RegisterTemplates();
};

// The broken gate: its pieces fly apart when it appears.
class BrokenDoorController : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Rigidbody>> rigidBodiesArray;
    float forceExplosionFrom = 2.0f, forceExplosionTo = 5.0f;
};

}  // namespace game
