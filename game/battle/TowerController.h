#pragma once
// A ballista tower: a stone tower whose top turns (yaw pivot) and tilts (pitch pivot) toward its
// target, with the bolt's start and four decorations that come with the tower level. The models
// ("Towers/Tower_" + level at home, "TowersEnemy/Tower_" + people + "_" + level) are built here. The
// tower looks for the nearest attacker every half second, turns toward it and, when the shared reload
// allows and it is told to, looses one heavy bolt or five light ones.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "game/data/Faction.h"
#include "game/data/TowerAmmoType.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class TowerController : public engine::Behaviour {
  public:
    static constexpr const char* TOWER_PATH = "Towers/Tower_";
    static constexpr const char* TOWER_ENEMY_PATH = "TowersEnemy/Tower_";
    static constexpr int kTowerLevels = 4;

    static constexpr int kSmallVolley = 5;  // light bolts per shot

    std::vector<engine::Ref<engine::GameObject>> upgradesObject;  // four decorations, 0 to 3
    TowerAmmoType ballistaSelected = TowerAmmoType::Big;
    float findTargetDistance = 22.0f;  // world units
    engine::TemplateRef voltBigTemplate, voltSmallTemplate;
    engine::Ref<engine::Transform> voltPosition;  // where bolts start
    float syncTime = 0.5f;                        // seconds between searches
    float speedRotationX = 15.0f;                 // degrees a second of tilt
    float speedRotationY = 30.0f;                 // degrees a second of turn
    float checkSituationTimeCounter = 0.0f;
    engine::Ref<engine::GameObject> targetObject;
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Transform> pivotYTransform, pivotXTransform;
    std::vector<std::shared_ptr<engine::AudioClip>> sfxShoot;

    engine::GameObject* TargetObject() const { return targetObject.get(); }

    // Trims the decorations to the tower level; the camp builder calls it after choosing the ammunition.
    void SetInitialStatus();
    // Looses the selected ammunition along the ballista's aim.
    void ShootVolt();
    // The nearest living attacker within range now, or none.
    void FindTarget();

    // Damage of one bolt of an ammunition in the current screen, the cards' multiplier included.
    static float VoltDamage(TowerAmmoType ammo);
    // The shared tower reload gained per second of game time: on the invaded city's tower level in an
    // invasion, on the player's otherwise.
    static float ReloadPerSecond();

    // "TowersEnemy/Tower_Gaul_" and the like; empty for the Romans.
    static std::string EnemyTowerPath(Faction faction);
    static void RegisterTemplates();

    void Awake() override;
    void Update() override;

  private:
    void AimAt(engine::Vector3 point, float dt);

    // The turn last written to the yaw pivot and the pivot's change stamp just after: a tower at rest
    // would write the same turn every frame, and any write counts as a move for the physics layer,
    // which then looks through every collider of the field at its next step.
    engine::Vector3 yawWritten_{};
    uint64_t yawWrittenStamp_ = 0;

    engine::Ref<engine::Animator> myAnimationController;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace game
