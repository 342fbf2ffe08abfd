#pragma once
// The camp's bank icon on the bank button: a plain picture when nothing is pending, a turning coin
// with a fill growing toward the cap when a reward waits, and a spinning offline sign until the bank
// has counted the time away.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Texture;
}  // namespace engine

namespace game {

class BankController;
class Touch_Battle;

class UIBankIcon : public engine::Behaviour {
  public:
    // 1 once the bank's introduction glow has been seen.
    static inline const std::string tutorialBankKey{"tutorialBank"};
    enum Status { Ready = 0, Reward = 1, Offline = 2 };
    static constexpr float kRewardTurnSeconds = 2.0f;
    static constexpr float kOfflineTurnSeconds = 1.5f;
    static constexpr float kPayFillSeconds = 0.5f;

    engine::Ref<engine::Image> imageButtonBankStatus;
    engine::Ref<engine::RectTransform> transformBankStatus;
    engine::Ref<engine::Image> imageButtonBankBackground, imageButtonBankFill;
    // By Status.
    std::array<std::shared_ptr<engine::Texture>, 3> spriteButtonBankStatus{};
    engine::Ref<engine::Image> imageGlowTutorial, imageGlowCollect;
    engine::Ref<BankController> bankController;
    engine::Ref<Touch_Battle> touchBattle;

    // Puts the icon on the camp's bank button.
    static UIBankIcon& Build(engine::GameObject& button, engine::Ref<BankController> bank);

    void Start() override;
    void Update() override;

    void UpdateIconStatus();
    void CheckTutorialGlow();
    // Empties the fill over 0.5 s of real time, then shows the bank's new state.
    void AnimationPayReward();
    void SetIconGlow(const engine::Ref<engine::Image>& image, bool value);

    // The state the icon shows.
    Status status() const { return status_; }

  private:
    Status status_ = Offline;
};

}  // namespace game
