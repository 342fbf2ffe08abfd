#pragma once
// A target dummy's entrance: it fades in on game time and cannot be hit until it stands fully there;
// then its hit zones come on and this component goes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class ChallengeTargetDummySpawn : public engine::Behaviour {
  public:
    // Editor references: the dummy's drawing (faded together) and its hit zones.
    std::vector<engine::Ref<engine::SpriteRenderer>> sprite;
    std::vector<engine::Ref<engine::Collider>> colliders;
    float spawnTime = 1.0f;  // seconds of game time
    engine::Color colorOff{1, 1, 1, 0};
    std::vector<engine::Color> originalColor;  // one per sprite, recorded at start

    // Activates or deactivates the objects of all the colliders.
    void SetColliderActive(bool value);

    void Start() override;
    void OnDestroy() override;

  private:
    void Paint(float t);
};

}  // namespace game
