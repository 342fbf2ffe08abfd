#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {
class UIController;

// What the supplies and elite-troops panels share: opened, they freeze the game; their close buttons
// show after 2 s and their interstitial is offered once after 3 s of real time; closing or paying sets
// the time scale back to 1 and presses the speed button twice, so the fast-forward choice ends as it was.
class SupplyPanel : public engine::Behaviour {
  public:
    static constexpr float kCloseDelay = 2.0f;
    static constexpr float kInterstitialDelay = 3.0f;

    engine::Ref<engine::GameObject> closeButton, shaohoulingqu;
    float timer = 0.0f;
    bool isShow = false;

    void OnEnable() override;
    void Update() override;
    // The close button: no reward.
    void BackButtonClicked();

  protected:
    virtual void OfferInterstitial() = 0;
    virtual engine::Ref<UIController> Display() const = 0;
    // Time scale 1, the speed button twice, isPause cleared.
    void Resume();
    void Hide();
};
}  // namespace game
