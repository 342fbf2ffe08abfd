#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class AudioSource;
class BoxCollider;
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

// An arrow of the general's arrow shower: it falls along its own up axis and sticks in the first
// enemy of the player or in the floor.
class PowerArrowBehaviour : public engine::Behaviour {
  public:
    float timeToDestroy = 2.0f;  // seconds a stuck arrow stays
    float arrowATK = 0.0f;
    float speedMove = 15.0f;
    std::vector<std::shared_ptr<engine::AudioClip>> sfxHitSomething;

    bool isStucked() const { return isStucked_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

  private:
    bool Counts(const engine::GameObject& other) const;
    bool isStucked_ = false;
    engine::Ref<engine::BoxCollider> myCollider;
    engine::Ref<engine::Rigidbody> myBody;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace game
