#pragma once
// The battle's strip of the three active card slots, shown before an invasion or a colony defence:
// the filled slots' small cards packed to the front, then one empty card while a slot is free. When
// the battle starts, the strip applies the active cards and uses them up. Registered in
// ZandoltInjector while it exists.
#include <array>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace engine {
class RectTransform;
}

namespace game {

class CardMiniUI;
class CardsController;

class PanelCardUI : public engine::Behaviour {
  public:
    // How far left of its place each holder waits out of view.
    static constexpr float kHiddenOffset = 160.0f;
    static constexpr float kShowDuration = 0.4f;

    // Set in the display: one holder per position in the strip.
    std::array<engine::Ref<engine::RectTransform>, 3> transformMiniCards;
    // The small cards shown, one per holder.
    std::array<engine::Ref<CardMiniUI>, 3> cardsActive;
    engine::Ref<CardsController> cardsController;

    // Builds the strip's holders on the display's canvas.
    static PanelCardUI& Build(engine::GameObject& canvas);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Makes the small cards again from the active slots.
    void UpdateMiniCards();
    // Nothing until tutorial step 27 is done; then slides in the holders of the filled slots and of
    // the first free one.
    void ShowMiniCards(float duration, engine::Ease ease);
    // Nothing until tutorial step 27 is done; then turns the strip's buttons off, applies the active
    // cards' effects and uses them up.
    void HideMiniCards();
};

}  // namespace game
