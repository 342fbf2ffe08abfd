#pragma once

#include "engine/core/Component.h"

namespace game {
// The icon advertisement, asked for each time its object is enabled.
class Icon : public engine::Behaviour {
  public:
    void OnEnable() override;
};
}  // namespace game
