#pragma once
// The new-character popup "Canvas/Character/CanvasNewCharacter": a hero or a mercenary has become
// available, and the store button leads to the store tab that sells it. A hero won in the tavern is
// only shown, with its power; its popup only closes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/ArmyType.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class Image;
class Text;
class Texture;
}  // namespace engine

namespace game {

class ConfigHeroesData;
class SfxUIController;
class UIController;
class UIMapController;

class UIUnlockCharacter : public UILayerWindow {
  public:
    static constexpr const char* WINDOW_PATH = "Canvas/Character/CanvasNewCharacter";
    // Followed by the character's index: 1 once that introduction has been shown.
    static inline const std::string tutorialHeroKeyPrefix{"tutorial_hero_"};
    static inline const std::string tutorialMercenaryKeyPrefix{"tutorial_mercenary_"};
    // The store's tabs the store button leads to.
    static constexpr int kStoreTabGems = 0;
    static constexpr int kStoreTabHeroes = 2;
    static constexpr int kStoreTabMercenaries = 3;
    // The heroes above this index are the tavern's.
    static constexpr int kLastStoreHero = 3;

    // Set in the template.
    engine::Ref<engine::Image> imageCharacter;
    engine::Ref<engine::Text> textTitle, textName, textDescription;
    engine::Ref<engine::Image> imageButtonStore;
    engine::Color spriteButtonHeroes = engine::Color::white();
    engine::Color spriteButtonMercenaries = engine::Color::white();
    engine::Ref<engine::GameObject> buttonChest, buttonClose, tavernHeroObject;
    std::shared_ptr<ConfigHeroesData> heroesData;

    ArmyType characterType = ArmyType::None;
    int characterIndex = 0;
    bool isTavernHero = false;

    engine::Ref<UIMapController> uiMapController;
    engine::Ref<UIController> uiController;
    engine::Ref<SfxUIController> sfxUiController;

    static void RegisterTemplates();

    void Initialize(ArmyType characterType, int characterIndex);
    void ButtonPressStore();
    void ButtonPressClose();

    void OnBackKey() override { ButtonPressStore(); }
};

}  // namespace game
