#pragma once
// The pay-out window "Canvas/CanvasDoubleBank": pays the bank's pending reward, with an extra 25 %
// after a rewarded video, or plainly on the close button and the back key.
#include "engine/core/Component.h"
#include "game/ui/UIBackKeyHandler.h"
#include "game/ui/UILayer.h"

namespace engine {
class Text;
}

namespace game {

class BankController;
class SfxUIController;
class UIBankIcon;
class UILayersController;
class ZandoltEngineAds;

class BankVideo : public engine::Behaviour, public UIBackKeyHandler {
  public:
    static constexpr const char* WINDOW_PATH = "Canvas/CanvasDoubleBank";

    engine::Ref<engine::Text> textReward;
    bool waitingVideoReward = false;
    float rewardAmountPercentage = 0.0f;
    engine::Ref<SfxUIController> sfxUIController;
    engine::Ref<BankController> bankController;
    engine::Ref<UIBankIcon> uiBankIcon;
    engine::Ref<UILayersController> uiLayersController;
    engine::Ref<ZandoltEngineAds> zandoltEngineAds;
    UILayer layer;

    static void RegisterTemplates();

    // rewardAmount is not used: the bank pays what it holds when the window pays.
    void Initialize(engine::Ref<BankController> bankController, engine::Ref<SfxUIController> sfxUIController,
                    engine::Ref<UIBankIcon> uiBankIcon, float rewardAmount);
    void ButtonVideo();
    void ButtonClose();
    void OnBackKey() override { ButtonClose(); }
    void Update() override;

  private:
    void Pay(bool withExtra);
    void Close();
    bool closed_ = false;
};

}  // namespace game
