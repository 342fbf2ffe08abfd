#pragma once
// The timed offer's window "Canvas/CanvasOfferMenu": the offer's gems with its coins or experience
// points, its price and discount, and its countdown. Buying goes to the store purchase component.
#include <array>
#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class Texture;
}

namespace game {

class OfferController;
class SfxUIController;
class UIController;
class ZandoltEngineIAP;

class UIOfferMenuController : public UILayerWindow {
  public:
    engine::Ref<engine::Text> timerText, goldXPText, gemText, discountText, newPrice;
    engine::Ref<engine::Image> offerGoldXPIcon;
    // The pictures of the two kinds: 0 coins, 1 experience points.
    std::array<std::shared_ptr<engine::Texture>, 2> offerIcons{};

    engine::Ref<OfferController> offerController;
    engine::Ref<UIController> uiController;
    engine::Ref<SfxUIController> sfxController;
    engine::Ref<ZandoltEngineIAP> zandoltEngineIAP;

    static void RegisterTemplates();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnBackKey() override { CloseButton(); }

    void CloseButton();
    // Closes the window: the display's return from a camp window, then the window goes.
    void Close();
    void PurchaseButton();
};

}  // namespace game
