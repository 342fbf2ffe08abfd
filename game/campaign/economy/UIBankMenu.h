#pragma once
// The bank window "UI/CanvasBank". Built with the bank's window.
#include "engine/core/Component.h"

namespace game {

class BankController;
class SfxUIController;
class UIController;
class UpgradesController;

class UIBankMenu : public engine::Behaviour {
  public:
    void Initialize(engine::Ref<BankController> bankController, engine::Ref<UIController> uiController,
                    engine::Ref<SfxUIController> sfxUIController,
                    engine::Ref<UpgradesController> upgradesController);
};

}  // namespace game
