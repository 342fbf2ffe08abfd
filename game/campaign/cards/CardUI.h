#pragma once
// One big card ("Canvas/Cards/BigCards/Card_Default"): the effect's emblem, the grade's frame, the bonus,
// the description, a count badge and, for three or more Bronze or Silver cards, the fuse button. A
// listed card of the battle's card window is chosen by a short tap.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "game/data/CardEffect.h"
#include "game/data/CardGrade.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIInventoryMenu;

class CardUI : public engine::Behaviour,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler,
               public engine::IPointerExitHandler,
               public engine::IPointerClickHandler {
  public:
    static constexpr const char* CARD_PATH = "Canvas/Cards/BigCards/Card_Default";
    static constexpr const char* SELECTION_PATH = "Canvas/Cards/BigCards/CardSelection";
    // The card's size at scale 1.
    static constexpr engine::Vector2 kCardSize{160, 220};

    // Set in the template. The effect's and the grade's looks stand in for one sprite each.
    std::array<engine::Color, 10> spriteCardEffect{};
    std::array<engine::Color, 3> spriteCardGrade{};
    engine::Color colorDisabled{0.45f, 0.45f, 0.45f, 1};
    engine::Ref<engine::Image> imageEffect, imageGrade, imageBackgroundCounter;
    engine::Ref<engine::Button> buttonUpgrade;
    engine::Ref<engine::Text> textCounter, textEffect, textEffectDescription;
    engine::Ref<engine::RectTransform> transformSelectorParent;

    game::CardEffect cardEffect = game::CardEffect::None;
    game::CardGrade cardGrade = game::CardGrade::Bronze;
    // The card's place in the window's deck, or its slot.
    int cardIndex = -1;
    bool isInteractive = false;
    // The fuse button was pressed: later presses are ignored.
    bool isUpgrading = false;
    engine::Ref<engine::GameObject> objectSelectParticles;

    // A press longer than this (seconds of game time) is not a tap.
    float timeToMakeClick = 0.2f;
    float timeToMakeClickCounter = 0.0f;
    bool isPointerDown = false;

    static void RegisterTemplates();

    // A listed or slotted card of the card window.
    void Initialize(engine::Ref<UIInventoryMenu> window, int index, game::CardEffect effect,
                    game::CardGrade grade, int count, bool interactive);
    // A card for display only (chest, fusion): no tap, no fuse button, no badge.
    void Initialize(game::CardEffect effect, game::CardGrade grade);

    void ButtonPressUpgrade();
    void SelectCard();
    void UnselectCard();
    // Greys the card out; it can no longer be chosen.
    void DisableCard();

    game::CardEffect CardEffect() const { return cardEffect; }
    game::CardGrade CardGrade() const { return cardGrade; }

    void Update() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e) override;

    // The description term of an effect: "CARDS/card_effect_" + (effect - 1).
    static std::string DescriptionTerm(game::CardEffect effect);
    // "+" and the grade's bonus, "+150%".
    static std::string BonusText(game::CardEffect effect, game::CardGrade grade);

  private:
    void UpdateLook();
    void SetRootImage(bool on);

    engine::Ref<UIInventoryMenu> window_;
};

}  // namespace game
