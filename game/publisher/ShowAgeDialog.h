#pragma once

#include "engine/core/Component.h"

namespace game {
// Shows the publisher's age dialog ("904") while its object lives and hides it ("905") after.
class ShowAgeDialog : public engine::Behaviour {
  public:
    void Start() override;
    void OnDestroy() override;
};
}  // namespace game
