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

// The boulder shower: a handful of boulders pushed down onto the tapped point. It removes itself once
// its last boulder is down and its lifetime after that has run out.
class BouldersShower : public engine::Behaviour {
  public:
    static constexpr const char* kPath = "Powers/BouldersShower";

    float timeToDestroy = 2.0f;
    std::vector<engine::Ref<engine::Rigidbody>> bouldersBodyArray;
    bool allStucked = false;
    std::shared_ptr<engine::AudioClip> sfxStart, sfxHit;
    bool playedSfxHit = false;

    const std::vector<bool>& IsStucked() const { return isStucked; }
    void IsStucked(int index, bool value);
    // The hit sound once per shower, however many boulders land together.
    void PlaySfxHit();

    static engine::Ref<BouldersShower> SpawnAt(engine::Vector3 point);
    static void RegisterTemplates();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    std::vector<bool> isStucked;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace game
