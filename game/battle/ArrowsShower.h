#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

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
