#pragma once
// The card windows "UI/CanvasInventory" and "UI/CanvasCardsApply". Built with the card window.
#include "engine/core/Component.h"

namespace game {

class CardsController;
class MainController;
class SfxUIController;
class UIController;

class UIInventoryMenu : public engine::Behaviour {
  public:
    void Initialize(engine::Ref<MainController> mainController, engine::Ref<UIController> uiController,
                    engine::Ref<SfxUIController> sfxUIController,
                    engine::Ref<CardsController> cardsController);
};

}  // namespace game
