#pragma once
// A catapult: a timber frame with a throwing arm that swings about its axle and holds the boulders
// at its cup, and four decorations. The model ("Catapults/Catapult_0") is built here; the throwing
// comes with the behaviour.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CatapultController : public engine::Behaviour {
  public:
    static constexpr const char* CATAPULT_PATH = "Catapults/Catapult_0";

    std::vector<engine::Ref<engine::GameObject>> upgradesObject;  // four decorations
    float errorRadius = 1.5f;                                     // world units of scatter of light boulders
    engine::Ref<engine::Transform> catapultArmTransform;          // turns about its local z
    engine::Ref<engine::Transform> boulderPosition;               // the cup, on the arm

    static void RegisterTemplates();
};

}  // namespace game
