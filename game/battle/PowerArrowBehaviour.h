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

// The arrow shower: a volley of arrows dropped on the point the player tapped. It removes itself, with
// any arrow still falling, after its lifetime.
class ArrowsShower : public engine::Behaviour {
  public:
    static constexpr const char* kPath = "Powers/ArrowsShower";

    float timeToDestroy = 3.0f;
    std::vector<engine::Ref<engine::GameObject>> arrowsArray;

    // The shower over a point of the field, turned round in the map battles; empty without a template.
    static engine::Ref<ArrowsShower> SpawnAt(engine::Vector3 point);
    static void RegisterTemplates();

    void Update() override;
};

}  // namespace game
