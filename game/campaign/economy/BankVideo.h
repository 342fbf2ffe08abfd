#pragma once
// The double-bank pay-out window "Canvas/CanvasDoubleBank": pays the bank with or without the extra
// share after a rewarded video. Built with the bank's window.
#include "engine/core/Component.h"

namespace game {

class BankController;
class SfxUIController;
class UIBankIcon;

class BankVideo : public engine::Behaviour {
  public:
    static constexpr const char* WINDOW_PATH = "Canvas/CanvasDoubleBank";

    bool waitingVideoReward = false;
    float rewardAmountPercentage = 0.0f;
    engine::Ref<BankController> bankController;

    // So far a plain window whose close pays the bank without the extra share; the video and the
    // extra share come with the bank's own work.
    static void RegisterTemplates();

    void Initialize(engine::Ref<BankController> bankController, engine::Ref<SfxUIController> sfxUIController,
                    engine::Ref<UIBankIcon> uiBankIcon, float rewardAmount);
    void ButtonVideo();
    void ButtonClose();
};

}  // namespace game
