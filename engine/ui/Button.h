#pragma once
// A button: runs its click listeners when pressed and released on it while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<> onClick;

    // Clicks it from code (does nothing while not interactable).
    void Press();
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
