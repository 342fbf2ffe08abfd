#pragma once
// The bank window "UI/CanvasBank": the current and the next bank level with their share, coins per
// hour and capacity, the bank's reminder switch, and one level up after a rewarded video.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/ui/UIBackKeyHandler.h"
#include "game/ui/UILayer.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class BankController;
class SfxUIController;
class UIController;
class UILayersController;
class UpgradesController;

class UIBankMenu : public engine::Behaviour, public UIBackKeyHandler {
  public:
    static constexpr const char* WINDOW_PATH = "UI/CanvasBank";
    // The bridge's video placement that pays a bank level.
    static constexpr const char* VIDEO_PLACEMENT = "61";
    static inline const std::string keyBankNotification{"bankNotification"};
    // The last level (the last index of the bank's price table).
    static constexpr int kMaxBankLevel = 20;

    engine::Ref<engine::RectTransform> mainTransform;
    engine::Ref<engine::Text> textLevelActual, textLevelNext, textPercentageActual, textPercentageNext;
    engine::Ref<engine::Text> textIncomeActual, textIncomeNext, textIncomeMaxActual, textIncomeMaxNext;
    engine::Ref<engine::Text> textPrice, textFree;
    engine::Ref<engine::Image> imagePrice, imageGlowPrice;
    engine::Ref<engine::GameObject> objectTickNotification, areaNotification;
    engine::Ref<engine::Button> buttonUpgrade;
    engine::Ref<BankController> bankController;
    engine::Ref<UIController> uiController;
    engine::Ref<SfxUIController> sfxUIController;
    engine::Ref<UpgradesController> upgradesController;
    engine::Ref<UILayersController> uiLayersController;
    UILayer layer;

    static void RegisterTemplates();
    // The video's reward: one bank level, read again when the reward arrives (a late or repeated
    // answer never raises the bank past its last level). Bound to the bank, not to the window.
    static void GrantBankLevel(const engine::Ref<BankController>& bank);

    void Initialize(engine::Ref<BankController> bankController, engine::Ref<UIController> uiController,
                    engine::Ref<SfxUIController> sfxUIController,
                    engine::Ref<UpgradesController> upgradesController);
    void UpdateWindow();
    void ButtonClose();
    void ButtonUpgrade();
    void ButtonNotification();
    void OnBackKey() override { ButtonClose(); }
    void OnDestroy() override;

  private:
    bool closed_ = false;
};

}  // namespace game
