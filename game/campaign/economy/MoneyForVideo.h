#pragma once
// The video offer between home waves, "Canvas/CanvasMoneyForVideo": twice the video coin income of
// the current wave, or 20 gems, for a rewarded video; the offers alternate over the application's
// run. The battle slides it out of view while it needs the screen.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIController;
class ZandoltEngineAds;
class ZandoltEngineFirebase;

class MoneyForVideo : public engine::Behaviour {
  public:
    static constexpr const char* WINDOW_PATH = "Canvas/CanvasMoneyForVideo";
    static constexpr const char* GEMS_PLACEMENT = "62";
    static constexpr int kGems = 20;

    engine::Ref<engine::Text> textMoneyReward;
    engine::Ref<engine::RectTransform> mainTransform;
    engine::Vector2 positionShown{0.0f, 150.0f};
    engine::Vector2 positionHidden{0.0f, -150.0f};
    // btns[0] the coin video, btns[1] the gem video.
    std::array<engine::Ref<engine::GameObject>, 2> btns;
    // The window's parent, removed after a coin reward.
    engine::Ref<engine::GameObject> parentObject;
    // True: this window offers gems; false: coins.
    bool coinOrGem = false;
    bool waitingVideoReward = false;
    // The offer has paid: a reward that runs again pays nothing.
    bool rewardPaid = false;

    engine::Ref<UIController> uiController;
    engine::Ref<ZandoltEngineAds> zandoltEngineAds;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;

    static void RegisterTemplates();
    // Makes the window and slides it in; null when the resource cannot be made.
    static engine::Ref<MoneyForVideo> Create();
    // The coins the coin offer pays at the current wave.
    static int CoinReward();

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Shows the offered amount and slides the window in over 1.5 s.
    void SetData();
    // Slide out in 0.5 s and back in over 1.5 s, on real time.
    void HideButton();
    void UnhideButton();
    void ButtonPressPlayVideo();
    void GetGemsAds();
    void GivePlayerReward();

  private:
    void SlideTo(engine::Vector2 position, float duration, bool realTime);
    void GiveGems();
};

}  // namespace game
