#pragma once
// The store window "UI/WindowStore/CanvasStore", registered in the locator while it exists. Built with
// the store.
#include "engine/core/Component.h"

namespace game {

class CardsController;
class SfxUIController;

class UIStoreMenu : public engine::Behaviour {
  public:
    // Opens on a tab: 0 gems, 1 chests, 2 heroes, 3 mercenaries.
    void Initialize(int tabIndex, engine::Ref<SfxUIController> sfxUIController,
                    engine::Ref<CardsController> cardsController);
    // Writes the player's gems and refreshes the open heads-up display's gems.
    void UpdateGemsUI();
};

}  // namespace game
