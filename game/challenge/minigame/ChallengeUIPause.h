#pragma once
// The mini-game's pause window "Windows/CanvasChallengePause": the aiming-inversion switch, and
// restart and leave behind a confirmation each. The game stays frozen while it is open (a cancelled
// confirmation leaves it so); closing sets the normal speed.
#include "engine/core/Object.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class Toggle;
}

namespace game {

class ChallengeGameManager;
class UIInteractableDialog;

class ChallengeUIPause : public UILayerWindow {
  public:
    static constexpr const char* PATH = "Windows/CanvasChallengePause";
    static constexpr float kDialogWidth = 350.0f, kDialogHeight = 250.0f;

    engine::Ref<ChallengeGameManager> challengeGameManager;
    engine::Ref<UIInteractableDialog> confirmDialog;
    engine::Ref<engine::Toggle> invertToggle;

    static void RegisterTemplates();

    void Start() override;
    void OnBackKey() override { CloseWindow(); }

    void SetInvertInput(bool toggle);
    void ButtonResetPause();
    void ButtonBackPause();
    // Closes the window and sets the normal speed.
    void CloseWindow();

  private:
    void Confirm(const char* title, const char* body, bool restart);
};

}  // namespace game
