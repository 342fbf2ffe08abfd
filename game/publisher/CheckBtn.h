#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {
// Two objects switched by the battle being fought: the first at home, the second in an invasion or a
// colony defence.
class CheckBtn : public engine::Behaviour {
  public:
    std::array<engine::Ref<engine::GameObject>, 2> btn;

    void OnEnable() override;
};
}  // namespace game
