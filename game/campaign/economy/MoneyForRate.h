#pragma once
// The rate offer: pays the rate coin income of the current wave when the player opens the app's store
// page to rate the game. A reward left unpaid is paid at the next start of the main scene.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class OfferController;
class TweenUITransforms;
class UIController;
class ZandoltEngineSocial;

class MoneyForRate : public engine::Behaviour {
  public:
    static constexpr const char* WINDOW_PATH = "Canvas/CanvasMoneyForRate";
    // Seconds of game time between the rate button and the payment.
    static constexpr float kRewardDelay = 0.3f;

    // 1 once the player has rated the game.
    static inline const std::string GAME_RATED{"ratedGame"};
    // 1 while a rate reward is still to be paid.
    static inline const std::string REWARD_PENDING{"rewardPending"};

    // Pays a pending rate reward: when both keys are 1. The main scene's start calls it.
    static void TryRestoreRateMoney();
    // Pays the rate income of the current wave and clears the pending flag.
    static void GivePlayerMoney();

    // Set in the template.
    engine::Ref<engine::Text> textMoneyReward;
    engine::Ref<engine::RectTransform> mainTransform;
    engine::Ref<TweenUITransforms> uiTween;
    engine::Ref<UIController> uiController;
    engine::Ref<OfferController> offerController;
    engine::Ref<ZandoltEngineSocial> zandoltEngineSocial;

    static void RegisterTemplates();

    void Start() override;

    // Shows the amount and slides the window in; slides it in and out.
    void SetData();
    void Show();
    void Hide();
    // Stores the rating, opens the store page and pays 0.3 s later.
    void ButtonPressRateGame();
    void GiveReward();

  private:
    bool rated_ = false;
};

}  // namespace game
