#pragma once
// A clone of the object-pool example: a random colour each time it is handed out, a straight flight
// on the physics step, and back to the pool once it leaves the area's trigger volume.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class PoolInstanceBehaviour : public engine::Behaviour {
  public:
    static constexpr const char* TEMPLATE_PATH = "DevTools/PoolInstance";

    // Units per second.
    engine::Vector3 velocity{0, 0, 1};
    engine::Ref<engine::Rigidbody> rigidbody;

    static void RegisterTemplates();

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
