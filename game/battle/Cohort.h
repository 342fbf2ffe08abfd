#pragma once

#include "engine/core/Component.h"

namespace game {
// One squad on the battlefield: up to eight soldiers that share a side, a kind, a hero perk and one
// set of statistics. Every unit template carries one on its root object.
class Cohort : public engine::Behaviour {
  public:
    // True while at least one of the squad's soldiers is alive.
    bool IsAnySoldierAlive() const;
};
}  // namespace game
