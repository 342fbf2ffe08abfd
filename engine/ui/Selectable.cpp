/*
 * Turns pointer state and interactability into a look on a target graphic. The pointer handlers
 * and setters change flags and then call ApplyTransition, which works out the current state and
 * touches the graphic when that state differs from the one last shown. Code that changes the look
 * without changing the state clears shownValid_ first, so that the next ApplyTransition paints
 * again.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Awake() {
    if (!target_) target_ = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Picks up a graphic that was added after Awake had found none.
    if (!target_) target_ = gameObject().GetComponent<Graphic>();
    shownValid_ = false;
    ApplyTransition();
}

void Selectable::OnDisable() {
    // Without this, an object disabled under the pointer would come back highlighted or pressed.
    pointerInside_ = pointerDown_ = false;
    ResetLook();
}

void Selectable::ResetLook() {
    shownValid_ = false;
    // Leave the target as it looks normally.
    if (Graphic* g = target_.get()) {
        g->SetTint(Color::white());
        if (auto* img = dynamic_cast<Image*>(g); img && transition_ == Transition::SpriteSwap)
            img->SetOverrideSprite(nullptr);
    }
}

void Selectable::LateUpdate() {
    // Canvas groups above may change interactability without telling.
    ApplyTransition();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) {
        pointerDown_ = false;
        if (EventSystem::currentSelectedGameObject() == &gameObject())
            EventSystem::SetSelectedGameObject(nullptr);
    }
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // The walk starts at this object, so a group on it counts too. A group's own flag is tested
    // before ignoreParentGroups: an interactable group that ignores its parents ends the walk, and
    // a disabled group higher up has no effect.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject& owner = t->gameObject();
        if (!owner.mayHoldBranchRule()) continue;  // no group here: no search of its components
        if (auto* g = owner.GetComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

void Selectable::SetTransition(Transition t) {
    // Must run before transition_ changes: ResetLook clears the override sprite under SpriteSwap,
    // so a swapped picture would otherwise stay after a switch to ColorTint.
    ResetLook();
    transition_ = t;
    ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    shownValid_ = false;
    ApplyTransition();
}

void Selectable::SetSpriteState(SpriteState s) {
    sprites_ = std::move(s);
    shownValid_ = false;
    ApplyTransition();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    if (Graphic* old = target_.get(); old && old != g) old->SetTint(Color::white());
    target_ = g;
    shownValid_ = false;
    ApplyTransition();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Needs both flags: sliding off while holding shows Normal, and sliding back shows Pressed
    // again.
    if (pointerInside_ && pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyTransition() {
    if (!isActiveAndEnabled()) return;
    SelectionState s = currentSelectionState();
    if (shownValid_ && s == shown_) return;
    shown_ = s;
    // Recorded even when there is no target, which is why SetTargetGraphic has to clear it.
    shownValid_ = true;
    Graphic* g = target_.get();
    if (!g) return;
    if (transition_ == Transition::ColorTint) {
        Color c = s == SelectionState::Pressed       ? colors_.pressedColor
                  : s == SelectionState::Highlighted ? colors_.highlightedColor
                  : s == SelectionState::Disabled    ? colors_.disabledColor
                                                     : colors_.normalColor;
        // The multiplier scales alpha as well, and each channel stops at 1: 0.8 times 1.5 gives
        // 1.2, drawn as 1.
        float m = colors_.colorMultiplier;
        g->SetTint({Mathf::Clamp01(c.r * m), Mathf::Clamp01(c.g * m), Mathf::Clamp01(c.b * m),
                    Mathf::Clamp01(c.a * m)});
    } else if (transition_ == Transition::SpriteSwap) {
        if (auto* img = dynamic_cast<Image*>(g)) {
            img->SetOverrideSprite(s == SelectionState::Pressed       ? sprites_.pressedSprite
                                   : s == SelectionState::Highlighted ? sprites_.highlightedSprite
                                   : s == SelectionState::Disabled    ? sprites_.disabledSprite
                                                                      : nullptr);
        }
    }
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) EventSystem::SetSelectedGameObject(&gameObject());
    // Noted even when not interactable; the state stays Disabled because that is tested first.
    pointerDown_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    ApplyTransition();
}

}  // namespace engine
