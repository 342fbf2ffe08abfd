#pragma once
// The ammunition window "UI/CanvasCatapult". Built with the ammunition windows.
#include "engine/core/Component.h"

namespace game {

class SfxUIController;
class UIController;
class UpgradesController;

class UICatapultMenu : public engine::Behaviour {
  public:
    void Initialize(int slotIndex, engine::Ref<UIController> uiController,
                    engine::Ref<SfxUIController> sfxUIController,
                    engine::Ref<UpgradesController> upgradesController);
};

}  // namespace game
