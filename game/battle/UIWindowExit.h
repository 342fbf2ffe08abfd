#pragma once

#include <string>

#include "game/ui/UILayerWindow.h"

namespace game {
class MainController;
class SfxUIController;
class ZandoltEngineAds;

// The confirmation behind the pause window's leave buttons. One class serves the three windows; each
// wires its yes button to its own confirmation.
class UIWindowExit : public UILayerWindow {
  public:
    static constexpr const char* BATTLE_PATH = "Windows/CanvasExitBattle";
    static constexpr const char* WAVE_PATH = "Windows/CanvasExitWave";
    static constexpr const char* GAME_PATH = "Windows/CanvasExitGame";

    // The advertising banner is hidden while the window is open and comes back on "no".
    bool showNative = false;

    // Looked up at creation.
    engine::Ref<MainController> mainController;
    engine::Ref<SfxUIController> sfxUiController;
    engine::Ref<ZandoltEngineAds> zandoltEngineAds;

    // Opens one of the three windows; null (with an error line) when it cannot be made.
    static engine::Ref<UIWindowExit> Open(const std::string& path);
    static void RegisterTemplates();

    void Awake() override;
    void OnBackKey() override { ButtonPressNo(); }

    void ButtonPressNo();
    void ButtonPressYesGame();
    void ButtonPressYesBattle();
    void ButtonPressYesWave();

  private:
    void Click(bool close);
    void HideBanner();
};
}  // namespace game
