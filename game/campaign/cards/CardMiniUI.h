#pragma once
// One small card of the active-card strip, "Canvas/Cards/MiniCards/MiniCard_Filled" for a filled
// slot and "Canvas/Cards/MiniCards/MiniCard_Empty" for a free one; a tap opens the battle's card
// window before an invasion or a colony defence.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "game/data/CardEffect.h"

namespace engine {
class Button;
class Image;
class Text;
class Texture;
}  // namespace engine

namespace game {

class UIController;

class CardMiniUI : public engine::Behaviour {
  public:
    static constexpr const char* FILLED_PATH = "Canvas/Cards/MiniCards/MiniCard_Filled";
    static constexpr const char* EMPTY_PATH = "Canvas/Cards/MiniCards/MiniCard_Empty";
    // The bonus in percent, as the card shows it before "%".
    static constexpr const char* BONUS_FORMAT = "###,##0";

    // Set in the template; the sprites by effect - 1.
    engine::Ref<engine::Image> imageEffect;
    engine::Ref<engine::Text> textEffectAmount;
    std::array<std::shared_ptr<engine::Texture>, 10> spriteEffect{};
    engine::Ref<engine::Button> myButton;

    engine::Ref<UIController> uiController;

    static void RegisterTemplates();
    // The picture of a card effect (null for None), shared with the card windows.
    static std::shared_ptr<engine::Texture> EffectSprite(CardEffect effect);

    void Awake() override;

    void SetInfo(CardEffect effect, float bonusPercent);
    void ButtonPressMiniCard();
};

}  // namespace game
