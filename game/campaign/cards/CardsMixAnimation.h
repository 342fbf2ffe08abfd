#pragma once
// The fusion scene "Canvas/Cards/CardsMix": the three old cards grow in, fly together, a flash turns them
// into the new card, and the card window then lists the new grade. It runs on real time, with the game
// frozen, for about 4.6 s.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/data/CardEffect.h"
#include "game/data/CardGrade.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class AudioSource;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class CardsController;
class UIInventoryMenu;

class CardsMixAnimation : public UILayerWindow {
  public:
    // Set in the template.
    engine::Ref<engine::Image> imageBackground, imageMixEffect;
    std::array<engine::Ref<engine::RectTransform>, 3> transformCards;
    engine::Ref<engine::AudioSource> audioSource;

    std::array<engine::Ref<engine::GameObject>, 3> transformCardsMerge;
    engine::Ref<engine::GameObject> transformCardResultMerge;
    CardEffect newCardEffect = CardEffect::None;
    CardGrade newCardGrade = CardGrade::Bronze;
    engine::Color colorBackground{};
    engine::Ref<CardsController> cardsController;

    static void RegisterTemplates();

    // Starts the scene for three cards of the effect and grade.
    void Initialize(engine::Ref<UIInventoryMenu> window, CardEffect effect, CardGrade grade);

    // The flash has turned the old cards into the new one (for pictures and tests).
    bool showsNewCard() const { return static_cast<bool>(transformCardResultMerge); }

  private:
    void GrowCards();
    void GatherCards();
    void Flash();
    void ShowNewCard();
    void Finish();
    void After(float seconds, void (CardsMixAnimation::*step)());

    engine::Ref<UIInventoryMenu> window_;
};

}  // namespace game
