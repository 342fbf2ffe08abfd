#pragma once
// The store's chests tab "UI/WindowStore/PanelChests": the three chests with their prices.
#include <array>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class SfxUIController;
class UIStoreMenu;

class UIStoreChests : public engine::Behaviour {
  public:
    std::array<engine::Ref<engine::Text>, 3> textPriceChest;
    engine::Ref<UIStoreMenu> uiStoreMenu;
    engine::Ref<SfxUIController> sfxUIController;

    static void RegisterTemplates();
    void Initialize(engine::Ref<UIStoreMenu> store, engine::Ref<SfxUIController> sfx);
    void UpdatePanel();
    // Too few gems lead to the gem packs; otherwise the chest's purchase window opens.
    void ButtonBuyChest(int chestIndex);
};

}  // namespace game
