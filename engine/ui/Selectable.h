#pragma once
// The base of the interactive widgets: interactable or not (by itself and by the canvas groups above
// it), and a transition that shows its state on a target graphic — a colour tint or a picture swap for
// highlighted (pointer over), pressed and disabled. Subclasses that override the life-cycle calls
// below call the base versions.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Graphics.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color highlightedColor = Color::FromBytes(245, 245, 245);
        Color pressedColor = Color::FromBytes(200, 200, 200);
        Color disabledColor = Color::FromBytes(200, 200, 200, 128);
        float colorMultiplier = 1.0f;
    };
    struct SpriteState {
        std::shared_ptr<Texture> highlightedSprite, pressedSprite, disabledSprite;
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Own flag and every canvas group above (up to one that ignores its parents).
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    const SpriteState& spriteState() const { return sprites_; }
    void SetSpriteState(SpriteState s);
    // The graphic the transition acts on (an Image for SpriteSwap); by default the object's own.
    Graphic* targetGraphic() const { return target_.get(); }
    void SetTargetGraphic(Graphic* g);

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnSelect() override {}
    void OnDeselect() override {}

  protected:
    void ApplyTransition();
    void ResetLook();

  private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState sprites_;
    Ref<Graphic> target_;
    bool pointerInside_ = false, pointerDown_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool shownValid_ = false;
};

}  // namespace engine
