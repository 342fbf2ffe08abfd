#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UILayerWindow.h"

namespace game {
class MusicController;
class SfxUIController;
class TranslationsController;
class ZandoltEngine;

// The battle's pause window: it freezes the game while open and offers resume, the sound and music
// switches, the language, the game services, the links and, by the world screen, leaving the battle
// or abandoning the wave. Registered in ZandoltInjector while it exists, so that the abandon-wave
// confirmation can take it down with itself.
class UIWindowPause : public UILayerWindow {
  public:
    static constexpr const char* WINDOW_PATH = "Windows/CanvasPauseAndroid";
    static constexpr const char* autosaveOnKey = "PAUSE/autosaveon";
    static constexpr const char* autosaveOffKey = "PAUSE/autosaveoff";
    // The game's social pages, opened in the system's browser.
    static inline const std::string instagramURL = "https://www.example.com/castra/instagram";
    static inline const std::string facebookURL = "https://www.example.com/castra/facebook";

    // Built with the window.
    engine::Ref<engine::GameObject> buttonObjectExitGame;
    engine::Ref<engine::GameObject> buttonObjectExitBattle;
    engine::Ref<engine::GameObject> buttonObjectExitWave;
    engine::Ref<engine::GameObject> buttonObjectLanguage;
    engine::Ref<engine::Text> textLanguage;
    engine::Ref<engine::Button> buttonAchievements;
    engine::Ref<engine::Button> buttonLeaderboard;
    engine::Ref<engine::Button> buttonGameServices;
    engine::Ref<engine::Button> buttonReset;
    // The switches' pictures: entry 0 on (or signed in), entry 1 off.
    engine::Ref<engine::Image> buttonImageGPG;
    engine::Color spritesGPG[2] = {engine::Color::FromBytes(76, 160, 60), engine::Color::FromBytes(120, 104, 86)};
    engine::Ref<engine::Image> imageSfx;
    engine::Color spriteSfx[2] = {engine::Color::FromBytes(76, 160, 60), engine::Color::FromBytes(120, 104, 86)};
    engine::Ref<engine::Image> imageMusic;
    engine::Color spriteMusic[2] = {engine::Color::FromBytes(76, 160, 60), engine::Color::FromBytes(120, 104, 86)};
    // May be absent.
    engine::Ref<engine::Text> textAutosave;
    engine::Color autosaveOnColorValue{0.298f, 0.925f, 0.011f, 1.0f};
    engine::Color autosaveOffColorValue{0.984f, 0.87f, 0.07f, 1.0f};
    engine::Ref<engine::Text> textVersion;
    // Signed in to the game services, as last seen.
    bool gpgEnabled = false;

    // Looked up at creation.
    engine::Ref<SfxUIController> sfxUiController;
    engine::Ref<MusicController> musicController;
    engine::Ref<TranslationsController> translationController;
    engine::Ref<ZandoltEngine> zandoltEngine;

    // Opens the pause window; null (with an error line) when it cannot be made.
    static engine::Ref<UIWindowPause> Open();
    static void RegisterTemplates();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The stack hands the back key over only while this window is on top.
    void OnBackKey() override { ButtonPressResume(); }

    void ButtonPressResume();
    void ButtonPressExitGame();
    void ButtonPressResetStats();
    void ButtonPressExitBattle();
    void ButtonPressExitWave();
    void ButtonPressSfx();
    void ButtonPressMusic();
    void ButtonPressMoreGames();
    void ButtonPressShare();
    void ButtonPressLogInOut();
    void ButtonPressLeaderboard();
    void ButtonPressAchievements();
    void ButtonPressCloud();
    void ButtonPressFacebookPage();
    void ButtonPressPrivacyPolicy();
    void ButtonPressLanguage();
    void ButtonPressInstagram();
    void ButtonPressFacebook();

    void UpdateGameServices();
    void UpdateResetAvailability();
    void UpdateLanguageName();
    void SetVersionText();
    void SetButtonsImage();

  private:
    void PlaySound(int sound);
    void HideBanner();
    bool signedIn() const;
};
}  // namespace game
