#pragma once
// The camp's (or the attacked city's) gate: it takes the blows of attackers and their javelins and
// breaks when its life is gone, letting the attackers through. It registers itself so that cohorts find
// it. The wall models that carry it ("Walls/WallLvl" + level at home, "WallsEnemy/Wall??Lvl" + skin for
// the enemy peoples), with its two leaves, its collider and the wall's decorations, and the broken
// gates are built here.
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
    static constexpr const char* kGateTag = "Gate";
    static constexpr const char* WALL_PATH = "Walls/WallLvl";
    static constexpr const char* BROKEN_DOOR_PATH = "Walls/BrokenDoorLvl";
    static constexpr int kWallModels = 4;  // home models 0 to 3, enemy skins 0 to 3

    int gateLevel = 0;  // the wall model's level, 0 to 3
    std::vector<engine::Ref<engine::GameObject>> upgradesArray;  // the wall's decorations, 0 to 4
    std::vector<engine::Ref<engine::GameObject>> bannersArray;
    engine::Ref<engine::Transform> gateLeftTransform, gateRightTransform;
    // Life left; hits keep it at 0 or above.
    float gateLifeActual = 1000.0f;
    bool isDestroyed = false;

    // A blow, javelin or boulder striking the gate.
    void Hitted(float damage);

    // "WallsEnemy/WallItLvl" and the like: the enemy people's wall (empty for the Romans).
    static std::string EnemyWallPath(Faction faction);
    static std::string EnemyBrokenDoorPath(Faction faction);
    // Height of the archers' walkway of a wall model, where the wall's top stands.
    static float WalkwayHeight(Faction faction, int model);

    static void RegisterTemplates();

    void Awake() override;
    void OnDestroy() override;

  private:
    void BreakGate();
};

// The broken gate: its pieces fly apart when it appears.
class BrokenDoorController : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Rigidbody>> rigidBodiesArray;
    float forceExplosionFrom = 2.0f, forceExplosionTo = 5.0f;
};

}  // namespace game
