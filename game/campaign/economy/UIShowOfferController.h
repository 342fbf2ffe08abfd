#pragma once
// The timed offer's button "Canvas/CanvasShowOffer": it slides in at the screen's left edge with the
// offer's countdown, warns in red over the last 20 s, opens the offer window, and slides out while a
// camp window is open. Once the ended offer has slid out, the button goes.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Texture;
}

namespace game {

class OfferController;
class ZandoltEngineFirebase;
class ZandoltEngineIAP;

class UIShowOfferController : public engine::Behaviour {
  public:
    static constexpr const char* TEMPLATE_PATH = "Canvas/CanvasShowOffer";
    static constexpr const char* OFFER_MENU_PATH = "Canvas/CanvasOfferMenu";

    // The pictures of the two kinds: 0 gold, 1 experience.
    std::array<std::shared_ptr<engine::Texture>, 2> offerTypeSprites{};
    engine::Ref<engine::Image> offerIcon;
    engine::Ref<engine::Text> timerText;
    // The sliding part.
    engine::Ref<engine::RectTransform> mainTransform;
    engine::Vector2 positionShown{0.0f, -152.5f};
    engine::Vector2 positionHidden{-210.0f, -152.5f};
    // The warning's colour animation, once started.
    std::shared_ptr<engine::Tween> newTween;
    engine::Ref<OfferController> offerController;
    engine::Ref<ZandoltEngineIAP> zandoltEngineIAP;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;

    static void RegisterTemplates();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the kind's picture and slides the button in.
    void Initialize(int kind);
    void UnhideButton();
    void HideButton();
    // The button's click: opens the offer window.
    void OpenOffer();
    // The button goes once an ended offer's button has slid out.
    void EndOffer();

  private:
    void KillTweens();
};

}  // namespace game
