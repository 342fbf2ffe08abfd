#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Animator;
class Tween;
}  // namespace engine

namespace game {
// What the win and lose panels share. Until the tutorial is over the panel is a banner that fades in
// and out on real time and removes itself; after it, the panel freezes the game, shows its close
// button after 2 s and asks the publisher for its interstitial once, after 3 s.
class MessagePanel : public engine::Behaviour {
  public:
    engine::Ease appearEasing = engine::Ease::InOutSine;
    float animationAppearTime = 0.5f;
    float animationDelayTime = 0.5f;
    engine::Ease disappearEasing = engine::Ease::InOutSine;
    float animationDessappearTime = 0.5f;
    // The banner's pictures and text, coloured together.
    std::vector<engine::Ref<engine::Graphic>> banner;
    engine::Ref<engine::GameObject> lastWindow;
    engine::Ref<engine::RectTransform> newWindow;
    engine::Color colorOff{0, 0, 0, 0};
    engine::Color colorOn{1, 1, 1, 1};
    bool IsOverTutorial = false;
    engine::Ref<engine::CanvasGroup> closeButtonText;
    engine::Ref<engine::GameObject> closeButton;
    // The dimmed backdrop under the edition's form.
    engine::Ref<engine::GameObject> backdrop;
    // Real time since start-up when the panel was enabled.
    float timer = 0.0f;
    // The interstitial has been asked for.
    bool isShow = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void CloseButtonClicked();
    void AnimationStepA();
    void AnimationStepB();
    void FinishedAnimation();

  protected:
    // The win panel's window background and swords follow the banner.
    virtual void OnCreated() {}
    virtual void OnFadeIn() {}
    virtual void OnFadeOut() {}
    // Asks the publisher for the panel's interstitial.
    virtual void ShowInterstitial() = 0;
    void Colour(engine::Color c);

    std::shared_ptr<engine::Tween> buttonTween;
    std::shared_ptr<engine::Tween> colourTween;

  private:
    bool buttonShown_ = false;
    // The banner's own colours, which the fade tints.
    std::vector<engine::Color> bannerColours_;
};

// The panel of a won wave, defence or invasion: two swords slide into the banner over a dimmed window.
class MessageWin : public MessagePanel {
  public:
    static constexpr const char* PANEL_PATH = "Canvas/Message/CanvasWin";
    static constexpr const char* START_ANIMATION_TRIGGER = "StartAnimation";

    engine::Ref<engine::Graphic> imageBackgroundWindow;
    // The rays turning behind the banner; they start on the trigger "StartAnimation".
    engine::Ref<engine::Animator> animatorBackground;
    engine::Ref<engine::RectTransform> transformSwordA;
    engine::Ref<engine::RectTransform> transformSwordB;
    engine::Vector2 positionFinalSword[2];
    engine::Color colorBlackOn{0, 0, 0, 0.5f};

    static void RegisterTemplates();
    void StartBackgroundAnimation();

  protected:
    void OnCreated() override;
    void OnFadeIn() override;
    void OnFadeOut() override;
    void ShowInterstitial() override;
};

class MessageLose : public MessagePanel {
  public:
    static constexpr const char* PANEL_PATH = "Canvas/Message/CanvasLose";
    static void RegisterTemplates();

  protected:
    void ShowInterstitial() override;
};
}  // namespace game
