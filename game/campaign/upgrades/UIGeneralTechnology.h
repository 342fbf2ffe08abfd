#pragma once
// The general technology window "UI/CanvasGeneralTree". Built with the window.
#include "engine/core/Component.h"

namespace game {

class MainController;
class SfxUIController;
class TutorialController;
class UIController;
class UIIncomeColonies;

class UIGeneralTechnology : public engine::Behaviour {
  public:
    void Initialize(engine::Ref<MainController> mainController, engine::Ref<UIController> uiController,
                    engine::Ref<SfxUIController> sfxUIController,
                    engine::Ref<TutorialController> tutorialController,
                    engine::Ref<UIIncomeColonies> incomeColonies);
};

}  // namespace game
