#pragma once
// The pop-up of a paid reward, "Canvas/CanvasMoneyReward", "Canvas/CanvasCrystalReward" or
// "Canvas/CanvasDamageReward": the amount grows in, fades out and removes itself, on real time, so it
// also plays while the game is frozen.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
class Texture;
}  // namespace engine

namespace game {

class RewardAnimation : public engine::Behaviour {
  public:
    static constexpr const char* MONEY_PATH = "Canvas/CanvasMoneyReward";
    static constexpr const char* CRYSTAL_PATH = "Canvas/CanvasCrystalReward";
    static constexpr const char* DAMAGE_PATH = "Canvas/CanvasDamageReward";
    static constexpr const char* AMOUNT_FORMAT = "###,###,##0";
    // Seconds of the growth and of the fade.
    static constexpr float kGrowTime = 1.5f;
    static constexpr float kFadeTime = 0.75f;

    // Set in the template: the text, and the rectangle that is scaled and faded (through its group).
    engine::Ref<engine::Text> textReward;
    engine::Ref<engine::RectTransform> myTransform;
    engine::Ref<engine::CanvasGroup> myGroup;

    static void RegisterTemplates();
    // The coin's picture, shared with the offers.
    static std::shared_ptr<engine::Texture> CoinSprite();
    // Makes a reward template and plays the text on it; null (with an error line) for a path that
    // holds no pop-up.
    static engine::Ref<RewardAnimation> Show(const std::string& templatePath, const std::string& text);

    void Awake() override;

    void SetData(int amount);
    void SetData(const std::string& text);
    void FinishedStepA();
    void FinishedStepB();
};

}  // namespace game
