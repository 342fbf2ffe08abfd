#pragma once
// The mini-game's heads-up display: the lives, the bow's power bar with a marker riding its end, the
// wave timer emptying over the spawning time and the pause button. It is the window stack's base
// layer, so the back key reaches it only while no window is open: one press opens the pause, and a
// press with the pause (or the defeat window) open goes to that window instead.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/challenge/minigame/ChallengeConfigurableSpawner.h"
#include "game/framework/DelegatedInjection.h"
#include "game/ui/UIBackKeyHandler.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class ChallengeGameManager;
class TimeController;
class UILayersController;

class ChallengeUIController : public engine::Behaviour, public UIBackKeyHandler {
  public:
    static constexpr const char* PAUSE_PATH = "Windows/CanvasChallengePause";

    engine::Ref<engine::Image> archerPowerFill;
    engine::Ref<engine::RectTransform> archerPowerFillEffect;
    float fillEffectOffset = 122.0f;  // canvas units from the fill's end
    engine::Ref<engine::Image> waveTimerFill;
    engine::Ref<engine::GameObject> pauseButton;
    std::vector<engine::Ref<engine::GameObject>> lifeSlot;

    engine::Ref<ChallengeConfigurableSpawner> challengeConfigurableSpawner;
    engine::Ref<TimeController> timeController;
    engine::Ref<UILayersController> uiLayersController;
    engine::Ref<ChallengeGameManager> gameManager;

    // Builds the display on the scene's canvas around the archer's power bar (`powerFill`).
    static ChallengeUIController& Build(engine::GameObject& canvas, engine::Image& powerFill);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnBackKey() override { OpenPauseMenu(); }

    // Slot i shows while the player has more than i lives.
    void UpdateLifeSlots();
    // Freezes the game and opens the pause window, only while no window is open.
    void OpenPauseMenu();
    void DisablePauseButton();
    void SetConfigurableSpawner(Injected<ChallengeConfigurableSpawner> instance);

  private:
    DelegatedCallback<ChallengeConfigurableSpawner> SpawnerCallback();
};

}  // namespace game
