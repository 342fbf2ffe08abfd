#pragma once
// A placeholder the scenes carry with empty steps; it does nothing by design.
#include "engine/core/Component.h"

namespace game {

class CheckActive : public engine::Behaviour {
  public:
    void Start() override {}
    void Update() override {}
    void OnEnable() override {}
    void OnDisable() override {}
};

}  // namespace game
