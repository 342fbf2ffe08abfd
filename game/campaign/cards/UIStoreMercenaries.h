#pragma once
// The store's mercenaries tab "UI/WindowStore/PanelMercenaries": nine mercenaries, each locked until the
// empire reaches its requirement.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class SfxUIController;
class UIStoreMenu;

class UIStoreMercenaries : public engine::Behaviour {
  public:
    static constexpr int kMercenaries = 9;

    // Set in the template; the card images' look stands in for the sprites.
    std::array<engine::Ref<engine::Image>, kMercenaries> imageMercenaryCard;
    std::array<engine::Ref<engine::Text>, kMercenaries> textPriceMercenary, textRequirementMercenary;
    std::array<engine::Ref<engine::GameObject>, kMercenaries> mercenaryTitle, mercenaryUnlockedShow,
        mercenaryUnlockedHide;
    engine::Color spriteMercenaryLocked{0.35f, 0.33f, 0.3f, 1};
    engine::Ref<UIStoreMenu> uiStoreMenu;
    engine::Ref<SfxUIController> sfxUIController;

    static void RegisterTemplates();
    void Initialize(engine::Ref<UIStoreMenu> store, engine::Ref<SfxUIController> sfx);
    void UpdatePanel();
    // Nothing for an owned or locked mercenary; too few gems lead to the gem packs.
    void ButtonBuyMercenary(int mercenaryIndex);

    // The card's colour of a mercenary, for the tab and the purchase window.
    static engine::Color MercenaryLook(int mercenaryIndex);

    // The empire's share reaches the mercenary's requirement.
    static bool RequirementMet(int mercenaryIndex);
    // "STORE/character_requirement" text, a space, the requirement "###.#" and "%".
    static std::string RequirementText(int mercenaryIndex);
};

}  // namespace game
