#pragma once
// Shows a stored float on its slider when the window opens.
#include <string>

#include "engine/core/Component.h"

namespace game {

class SliderSetPrefsFloat : public engine::Behaviour {
  public:
    std::string key;
    float defaultValue = 0.0f;  // shown while nothing is stored under key

    void Awake() override;
};

}  // namespace game
