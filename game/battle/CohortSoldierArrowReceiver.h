#pragma once

#include "engine/core/Component.h"

namespace game {

class CohortSoldier;

// On each collider that projectiles hit: passes the hit on to its soldier.
class CohortSoldierArrowReceiver : public engine::Behaviour {
  public:
    engine::Ref<CohortSoldier> soldierScript;

    void Hitted(float damage);
};

}  // namespace game
