#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/WorldScreen.h"
#include "game/data/Faction.h"

namespace engine {
class AudioClip;
class AudioSource;
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace game {
class MainController;

// The camp's (or the attacked city's) gate: it takes the blows of attackers and their javelins and
// breaks when the battle's gate life is gone, letting the attackers through. Its two leaves swing
// open for the defenders and close once none is left on the inner side. It registers itself so that
// cohorts find it. The wall models that carry it ("Walls/WallLvl" + level at home,
// "WallsEnemy/Wall??Lvl" + skin for the enemy peoples), with its two leaves, its collider and the
// wall's decorations, and the broken gates are built here.
class GateController : public engine::Behaviour {
  public:
    static constexpr const char* kGateTag = "Gate";
    static constexpr const char* kDefenderTag = "CohortDefence";
    static constexpr float kSwingSeconds = 2.0f;
    static constexpr const char* WALL_PATH = "Walls/WallLvl";
    static constexpr const char* BROKEN_DOOR_PATH = "Walls/BrokenDoorLvl";
    static constexpr int kWallModels = 4;  // home models 0 to 3, enemy skins 0 to 3

    // The wall model's level, 0 to 3 (editor): picks the broken gate and the decorations.
    int gateLevel = 0;
    bool isOpen = false;
    bool isDestroyed = false;
    // Game seconds the leaves stay open before the inner side is checked.
    float timeToCheckClose = 2.0f;
    float timeToCheckCloseCounter = 0.0f;
    // The wall's decorations, 0 to 4, and its banners (editor).
    std::vector<engine::Ref<engine::GameObject>> upgradesArray;
    std::vector<engine::Ref<engine::GameObject>> bannersArray;
    std::shared_ptr<engine::AudioClip> sfxOpenGate;
    std::shared_ptr<engine::AudioClip> sfxDestroyGate;
    engine::Ref<engine::Transform> gateLeftTransform;
    engine::Ref<engine::Transform> gateRightTransform;
    // The broken gate's object while the gate is broken.
    engine::Ref<engine::GameObject> brokenDoor;
    // Life of a gate that stands without the battle's controller (a bare field); in a battle the
    // controller's gate life is the one that counts.
    float gateLifeActual = 1000.0f;

    // The life that counts: the battle controller's, else the gate's own.
    float GateLife() const;
    // A blow, javelin or boulder striking the gate.
    void Hitted(float damage);
    // A defending cohort leaves the camp. A broken gate has no leaves to open.
    void OpenGate();
    // The rebuild kept this wall: the gate stands whole again (its life is refilled by the battle).
    void RestartGate();
    // Shows the decorations the wall has earned.
    void SetWallUpgrades();

    // The broken gate's template for the screen and the enemy people; empty when there is none.
    static std::string BrokenDoorPath(WorldScreen screen, Faction enemyFaction, int gateLevel);
    // The wall level from which decoration `entry` of a gate of `gateLevel` shows at home; -1 never.
    static int UpgradeThreshold(int gateLevel, int entry);

    // "WallsEnemy/WallItLvl" and the like: the enemy people's wall (empty for the Romans).
    static std::string EnemyWallPath(Faction faction);
    static std::string EnemyBrokenDoorPath(Faction faction);
    // Height of the archers' walkway of a wall model, where the wall's top stands.
    static float WalkwayHeight(Faction faction, int model);

    static void RegisterTemplates();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void BreakGate();
    void SwingLeaves(float angle);
    bool DefenderInside() const;

    engine::Ref<engine::BoxCollider> myBoxCollider;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<MainController> mainController;
};

// The pieces of a broken gate, pushed apart once when it appears.
class BrokenDoorController : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Rigidbody>> rigidBodiesArray;
    float forceExplosionFrom = 2.0f;
    float forceExplosionTo = 5.0f;

    void Start() override;
};
}  // namespace game
