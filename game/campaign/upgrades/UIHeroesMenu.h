#pragma once
// The hero window "UI/CanvasHeroes". Built with the hero windows.
#include "engine/core/Component.h"

namespace game {

class SfxUIController;
class UIController;

class UIHeroesMenu : public engine::Behaviour {
  public:
    void Initialize(int heroPlaceIndex, engine::Ref<UIController> uiController,
                    engine::Ref<SfxUIController> sfxUIController);
};

}  // namespace game
