#pragma once
// The tavern's sign in the camp, a canvas in the world above the tavern: a timer emptying while the
// next quest waits, the quest's symbol with its progress, an archer once the mini-game can be played,
// a chest while a reward waits. It glows when something is new, moves the camp camera to the tavern
// when a quest is handed out or met, and opens the tavern window when tapped. Registered in the
// locator while it exists; it takes its handlers off the process's signals when destroyed.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/tween/Tween.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace game {

class GemIconAnimation;
class MainController;
class SfxUIController;
class TavernController;
class UIController;
class ZandoltTimer;
class ZandoltEngineTimeRetriever;

class TavernUIIcon : public engine::Behaviour {
  public:
    static constexpr const char* CAMERA_DEFENCE_TAG = "CameraDefence";
    static constexpr const char* TAVERN_WINDOW_PATH = "Tavern/TavernChallenges";
    // The least fill a running quest shows, so that its ring never looks empty.
    static constexpr float kMinimumFill = 0.01f;

    // Built with the tavern.
    engine::Ref<engine::Canvas> iconCanvas;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> iconProgressFillBackground;
    engine::Ref<engine::Image> iconProgressFill;
    engine::Ref<engine::Image> glowImage;
    // The bobbing arrow over the sign, shown with its glow.
    engine::Ref<engine::GameObject> pointer;
    std::shared_ptr<engine::Texture> timerProgressFill, missionProgressFill;
    std::shared_ptr<engine::Texture> timerIconSprite, missionIconSprite, archerIconSprite, chestIconSprite,
        noConnectionIconSprite;
    // Nudges the chest symbol.
    engine::Ref<GemIconAnimation> iconAnimator;
    engine::Ref<engine::GameObject> bartender;
    // The sign itself, which the camp shows or hides.
    engine::Ref<engine::GameObject> tavernIcon;

    // Set at start: the main scene refreshes the sign after a wave only then.
    bool isInitialized = false;
    // The window last opened from the sign.
    engine::Ref<engine::GameObject> tavernWindow;

    engine::Ref<TavernController> tavernController;
    engine::Ref<ZandoltEngineTimeRetriever> timeRetriever;
    engine::Ref<SfxUIController> sfxUiController;
    engine::Ref<MainController> mainController;

    // Adds the sign and the bartender to the tavern's template root.
    static void BuildSign(engine::GameObject& tavernRoot);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // The sign's button.
    void OpenMissionUI();
    // Recomputes the look from the quest cycle: timer, quest, archer or chest.
    void UpdateTavernIcon();
    // Glows while something is new, outside a window opened from the sign, between waves.
    void TryIconGlow();
    bool CheckTavernGlow() const;
    // Between waves, moves the camp camera to the tavern while the cycle asks for it.
    void TryMoveToIcon();
    void OnTimeRetrieved();
    void OnChallengeCompleted();
    // The no-connection look: a spinning cross.
    void SetNoConnection();
    // Places the bartender and the sign by the wall's level.
    void SetBartender();

  private:
    void Collaborators();
    void KillIconTweens();

    std::shared_ptr<engine::Tween> glowTween_;
    // The timer listened to; it outlives the tavern controller, which may go first.
    std::shared_ptr<ZandoltTimer> listenedTimer_;
};

}  // namespace game
