#pragma once
// The win window, "Canvas/Message/CanvasWin". Once the player is past the camp's tutorial it
// freezes the game, shows its close button after 2 s of real time and asks the publisher for its
// interstitial after 3 s; the close button restores the game's speed. Before that it is a short
// banner that removes itself.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class MessageWin : public engine::Behaviour {
  public:
    static constexpr const char* PATH = "Canvas/Message/CanvasWin";
    static constexpr const char* IS_OVER_TUTORIAL_KEY = "IsOverTutorial";
    // Seconds of real time before the close button shows, and before the interstitial.
    static constexpr float CLOSE_BUTTON_DELAY = 2.0f;
    static constexpr float INTERSTITIAL_DELAY = 3.0f;
    static constexpr float BANNER_TIME = 2.0f;

    engine::Ref<engine::GameObject> closeButton;
    bool isPause = false;
    bool isShow = false;

    static void RegisterTemplates();
    void Start() override;
    void Update() override;
    void Close();

  private:
    float timer_ = 0.0f;
};

}  // namespace game
