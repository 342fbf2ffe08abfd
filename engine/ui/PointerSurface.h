#pragma once
// An area that reports presses: down, up and click (press and release on it), each with the screen
// position. Give its object a graphic (it may be transparent) so that the pointer finds it.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class PointerSurface : public Behaviour,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler {
  public:
    UiEvent<Vector2> onDown;
    UiEvent<Vector2> onUp;
    UiEvent<Vector2> onClick;

    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnDisable() override { pressed_ = false; }

  private:
    bool pressed_ = false;
};

}  // namespace engine
