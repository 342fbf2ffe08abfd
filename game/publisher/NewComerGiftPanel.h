#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {
class CanvasStats;
class UIController;

// The newcomer gift, "NewComerGiftPanel": opened once by the tutorial's last message and then by the
// battle screen's gift button until claimed. It freezes the game and pays 5000 coins and 10 gems for a
// rewarded video, once per saved game.
class NewComerGiftPanel : public engine::Behaviour {
  public:
    static constexpr const char* PANEL_PATH = "NewComerGiftPanel";
    static constexpr const char* GIFT_KEY = "GetNewComerGift";
    static constexpr const char* IS_OVER_TUTORIAL_KEY = "IsOverTutorial";
    static constexpr float kGiftCoins = 5000.0f;
    static constexpr int kGiftGems = 10;
    // Seconds of real time before the close button shows, and before the interstitial is offered.
    static constexpr float kCloseDelay = 2.0f;
    static constexpr float kInterstitialDelay = 3.0f;

    engine::Ref<engine::GameObject> closeButton;
    // The panel's frame, slid in from below.
    engine::Ref<engine::GameObject> panel;
    // Real time when the panel opened.
    float timer = 0.0f;
    // The interstitial has been offered.
    bool isShow = false;
    engine::Ref<CanvasStats> canvasStats;
    engine::Ref<UIController> controller;

    // Opens a panel (the tutorial's and the button's alike); null when one is open already.
    static engine::Ref<NewComerGiftPanel> Open();
    static bool GiftClaimed();
    static void RegisterTemplates();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The get button: asks for the video, the gift its reward.
    void GetGiftCilcked();
    // The video's reward.
    void GetGiftCilckedCallBack();
    // The close button: no gift.
    void BackButtonClicked();

  private:
    // Time scale 1, the speed button twice (the fast-forward choice ends as it was), the flags cleared.
    void Resume();
    engine::Ref<CanvasStats> FindCanvasStats() const;
    bool closed_ = false;
};

// The battle screen's part of the gift: the gift button, shown once the tutorial is over until the
// gift is claimed.
class CanvasStats : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> newComerGiftButton;

    // Adds the gift button and this component to a battle canvas.
    static CanvasStats& AddTo(engine::GameObject& battleCanvas);

    void OnEnable() override;
    // Shows or hides the gift button from the stored keys.
    void UpdateGiftButton();
    void NewComerGiftPanelClicked();
};

// Turns its target about its own forward axis by a fixed angle each frame.
class AnimationNewComerGift : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> targetObject;
    // Degrees per frame.
    float rotateSpeed = 2.0f;

    void Update() override;
};
}  // namespace game
