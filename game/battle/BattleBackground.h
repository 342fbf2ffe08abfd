#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace game {
// The battlefield's background control, behind every other control of the display: a press on it
// lets the finger scroll the camera until it is lifted.
class BattleBackground : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
  public:
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
};
}  // namespace game
