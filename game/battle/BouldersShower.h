#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace game {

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
