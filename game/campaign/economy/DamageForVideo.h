#pragma once
// The damage offer "Canvas/CanvasDamageForVideo": it freezes the battle and offers a damage bonus for
// a rewarded video, 20% plus 5% for every video already watched since the last won wave, up to 50%.
// Nothing in this edition opens it (a developer build can, from its console).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class TimeController;
class ZandoltEngineAds;
class ZandoltEngineFirebase;

class DamageForVideo : public engine::Behaviour {
  public:
    static constexpr const char* WINDOW_PATH = "Canvas/CanvasDamageForVideo";
    // Where the window starts its entrance, below the screen.
    static constexpr engine::Vector2 kStartPosition{0.0f, -500.0f};

    // Set in the template.
    engine::Ref<engine::RectTransform> mainTransform;
    engine::Ref<engine::Text> textDamage;
    engine::Ref<engine::Image> imageBackground;

    engine::Color colorBackgroundFinal{};
    engine::Vector2 positionFinal{};
    // The offered bonus in percent, fixed when the window opens.
    float damageBonus = 0.0f;
    bool waitingVideoReward = false;
    // The bonus has been granted: a reward that runs again grants nothing.
    bool rewardPaid = false;

    engine::Ref<TimeController> timeController;
    engine::Ref<ZandoltEngineAds> zandoltEngineAds;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;

    static void RegisterTemplates();
    // The bonus offered after `seen` videos since the last won wave.
    static float BonusFor(int seen);

    void Awake() override;
    void Update() override;

    void AnimateMe();
    void ButtonPressPlayVideo();
    void ButtonPressClose();
    // Shows the bonus and switches the battle's damage boost on.
    void RewardPlayer();
    // Applies the game speed again and removes the window.
    void DestroyObject();

  private:
    bool destroyed_ = false;
};

}  // namespace game
