#pragma once

#include "engine/core/Component.h"

namespace game {
// The privacy-policy button, mirrored in invasion battles: turned half a turn about its vertical axis
// while an invasion has been started.
class YINSIZHENGCEButton : public engine::Behaviour {
  public:
    void OnEnable() override;
    void OnDestroy() override;
};
}  // namespace game
