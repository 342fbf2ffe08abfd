/*
 * Builds the pool example's template and drives each clone made from it. Enabling picks a colour,
 * the physics step moves the body that Start found or added, and leaving a trigger deactivates the
 * object.
 */
#include "game/devtools/PoolInstanceBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Random.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

namespace game {

void PoolInstanceBehaviour::Start() {
    // The template already brings a body; one is added only for an object put together without it.
    engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>();
    if (!body) body = gameObject().AddComponent<engine::Rigidbody>();
    rigidbody = body;
}

void PoolInstanceBehaviour::OnEnable() {
    if (auto* shape = gameObject().GetComponent<engine::ShapeRenderer>())
        shape->color = engine::Color(engine::Random::Value(), engine::Random::Value(), engine::Random::Value(), 1.0f);
}

void PoolInstanceBehaviour::FixedUpdate() {
    // The reference is empty until Start has run, so an earlier step moves nothing. With the
    // default velocity, a step of 0.02 s advances z by 0.02.
    if (engine::Rigidbody* body = rigidbody.get())
        body->MovePosition(body->position() + velocity * engine::Time::fixedDeltaTime());
}

// Does not look at which collider was left: the exit from any trigger volume ends the flight.
void PoolInstanceBehaviour::OnTriggerExit(engine::Collider*) {
    gameObject().SetActive(false);
}

void PoolInstanceBehaviour::RegisterTemplates() {
    engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](engine::GameObject& root) {
        auto* body = root.AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, so forces do not disturb the straight path that
        // FixedUpdate sets.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* shape = root.AddComponent<engine::ShapeRenderer>();
        shape->shape = engine::ShapeKind::Box;
        shape->size = {0.5f, 0.5f, 0.5f};
        auto* volume = root.AddComponent<engine::SphereCollider>();
        volume->SetIsTrigger(true);
        // Half the box's size of 0.5.
        volume->SetRadius(0.25f);
        root.AddComponent<PoolInstanceBehaviour>();
    });
}

}  // namespace game
