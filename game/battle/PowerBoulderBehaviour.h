#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/Resources.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class Rigidbody;
class SphereCollider;
}  // namespace engine

namespace game {

class BouldersShower;
class UpgradesController;

// A boulder of the general's boulder shower: pushed once by its shower, it falls under gravity and
// strikes the enemy's cohorts where it lands. One that falls past the field (off the floor) or takes too
// long counts as landed, so that its shower still ends.
class PowerBoulderBehaviour : public engine::Behaviour {
  public:
    static constexpr float kKillHeight = -5.0f;  // below the floor: it will never land
    static constexpr float kMaxFallTime = 8.0f;  // seconds from the push

    int boulderIndex = 0;
    engine::TemplateRef explosionTemplate;
    engine::Ref<engine::GameObject> particlesToDestroy;
    engine::Ref<engine::GameObject> tempExplosion;
    engine::Ref<BouldersShower> boulderShower;
    engine::Ref<engine::SphereCollider> mySphereCollider;  // its bounds are the blast
    engine::Ref<UpgradesController> upgradesController;

    float ArrowATK() const { return arrowATK; }
    void ArrowATK(float value) { arrowATK = value; }
    bool isStucked() const { return isStucked_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

  private:
    void MarkStucked();
    bool isStucked_ = false;
    float arrowATK = 0.0f;
    float falling = 0.0f;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::SphereCollider> collider;
};

}  // namespace game
