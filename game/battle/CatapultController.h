#pragma once
// A catapult: a timber frame with a throwing arm that swings about its axle and holds the boulders
// at its cup, and four decorations. The model ("Catapults/Catapult_0") is built here. A shot swings
// the arm, lets the loaded boulders go 0.14 s later, brings the arm back and loads a new set.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "game/data/CatapultAmmoType.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class ArrowBoulderBehaviour;

class CatapultController : public engine::Behaviour {
  public:
    static constexpr const char* CATAPULT_PATH = "Catapults/Catapult_0";

    static constexpr int kSmallVolley = 5;      // light boulders per shot
    static constexpr float kReleaseDelay = 0.14f;  // seconds from the swing's start to the release

    std::vector<engine::Ref<engine::GameObject>> upgradesObject;  // four decorations
    CatapultAmmoType catapultSelected = CatapultAmmoType::Big;
    float errorRadius = 1.5f;  // world units of scatter of light boulders
    engine::Vector3 positionTarget;
    // The loaded set, waiting on the arm.
    std::vector<engine::Ref<engine::GameObject>> bouldersArray;
    std::vector<engine::Ref<ArrowBoulderBehaviour>> bouldersScriptArray;
    engine::TemplateRef boulderBigTemplate, boulderSmallTemplate;
    engine::Ref<engine::Transform> catapultArmTransform;  // turns about its local z
    engine::Ref<engine::Transform> boulderPosition;       // the cup, on the arm
    std::vector<std::shared_ptr<engine::AudioClip>> sfxReload, sfxShoot;

    float TimeReload() const { return timeReload; }
    float TimeReloadCounter() const { return timeReloadCounter; }
    void TimeReloadCounter(float value) { timeReloadCounter = value; }

    // Trims the decorations to the catapult level and loads the arm; run at every rebuild of the camp.
    void SetInitialStatus();
    // Throws the loaded set at a point.
    void ShootBoulder(engine::Vector3 target);
    // Puts a new set on the arm in place of any set still there.
    void LoadBoulders();

    // Damage of one boulder of an ammunition in the current screen, the cards' multiplier included.
    static float BoulderDamage(CatapultAmmoType ammo);
    // The reload gained per second of game time (on the invaded city's level in an invasion).
    static float ReloadPerSecond();

    static void RegisterTemplates();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void FireBoulders();
    void ClearLoadedSet();

    float timeReload = 5.0f;
    float timeReloadCounter = 0.0f;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace game
