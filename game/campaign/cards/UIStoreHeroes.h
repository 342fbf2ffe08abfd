#pragma once
// The store's heroes tab "UI/WindowStore/PanelHeroes": the purchasable heroes, cheapest first.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ConfigHeroesData;
class HeroUnitData;
class SfxUIController;
class UIStoreMenu;

class UIStoreHeroes : public engine::Behaviour {
  public:
    // The hero tutorial runs: the store stays on this tab and cannot be closed until hero 2 is bought.
    static inline bool IsUnlockingTutorial = false;
    static constexpr int kTutorialHero = 2;

    // Set in the template, one entry per slot.
    std::shared_ptr<ConfigHeroesData> configHeroesData;
    engine::Ref<engine::Image> imageGlowHero;
    std::vector<engine::Ref<engine::Text>> textPriceHero;
    std::vector<engine::Ref<engine::GameObject>> heroTitle, heroUnlockedShow, heroUnlockedHide;
    // The slot's name text and portrait, filled from the hero the slot shows.
    std::vector<engine::Ref<engine::Text>> textHeroName;
    std::vector<engine::Ref<engine::Image>> imageHero;

    std::string priceHeroFree;
    engine::Ref<UIStoreMenu> uiStoreMenu;
    engine::Ref<SfxUIController> sfxUIController;

    static void RegisterTemplates();
    static void ResetStatics() { IsUnlockingTutorial = false; }

    void Initialize(engine::Ref<UIStoreMenu> store, engine::Ref<SfxUIController> sfx);
    void UpdatePanel();
    // The slot buttons pass the index of the hero their slot shows.
    void ButtonBuyHero(int heroIndex);
    // The hero index that slot k shows (-1 for an empty slot), after UpdatePanel.
    int SlotHero(int slot) const;

    // The portrait's colour of a hero, for the tab and the purchase window.
    static engine::Color HeroLook(int heroIndex);

    // The first heroes (as many as there are hero levels) that the store sells, cheapest first.
    static std::vector<std::shared_ptr<HeroUnitData>> StoreOrder(const ConfigHeroesData& data);

  private:
    std::vector<int> slotHero_;
};

}  // namespace game
