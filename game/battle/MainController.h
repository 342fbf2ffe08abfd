#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/battle/WorldScreen.h"
#include "game/services/ZandoltEngineFirebase.h"

namespace engine {
class Light;
}

namespace game {
class AchievementsController;
class BankController;
class CardsController;
class MusicController;
class OfferController;
class SfxUIController;
class TimeController;
class TutorialController;
class UIController;
class UIWaveController;
class UpgradesController;
class WaveController;
class ZandoltEngine;

// The main scene's controller: what the scene is doing (the world screen), the set-up of the camp or
// the map battle, the start of home waves, invasions and colony defences, the battle's per-frame
// loop with its end test, and every end of a battle. It also turns kills into coins and experience.
// It sits on the root of "MainScene" beside the scene's other controllers and registers itself in
// ZandoltInjector at the end of its creation.
class MainController : public engine::Behaviour {
  public:
    // Scene paths.
    static inline const std::string SCENARIO_ROMAN{"Scenarios/Scenario_Roman"};
    static inline const std::string WHATS_NEW_PATH{"Windows/CanvasWhatsNew"};
    static inline const std::string LEVEL_UP_PATH{"Canvas/CanvasLevelUp"};
    static inline const std::string NEW_CHARACTER_PATH{"Canvas/Character/CanvasNewCharacter"};
    static inline const std::string FIRST_ARMY_PATH{"Canvas/Tutorial/CanvasTutorial_FirstWaveArmy"};
    static inline const std::string FIRST_ELEPHANTS_PATH{"Canvas/Tutorial/CanvasTutorial_FirstWaveElephants"};

    // What the main scene is doing; it outlives the scene, since the map's windows set it before
    // the scene loads.
    static WorldScreen worldScreen;
    // A battle runs and its end has not been decided yet.
    static inline bool expectingFinishGame = false;
    // True in the running screens: losing focus opens the pause window.
    static bool pauseOnBlurScreen();

    // Full and current life of the gate of the running scene (the player's, or in an invasion the
    // attacked city's).
    float gateLife = 0.0f;
    float gateLifeActual = 0.0f;
    // Full reload and current reload of the general's powers: 0 war cry, 1 boulders, 2 arrows. A
    // power is ready when its counter has reached its full value.
    std::array<float, 3> timeReloadPower{};
    std::array<float, 3> timeReloadPowerCounter{};
    // Coins earned by kills in the running home wave.
    float waveAccumulatedMoney = 0.0f;
    // The scene's main light and its angles in the camp and in map battles (editor).
    engine::Ref<engine::Light> sceneLight;
    engine::Vector3 mainLightRotation{50.0f, -30.0f, 0.0f};
    engine::Vector3 invasionLightRotation{50.0f, 30.0f, 0.0f};
    // The open coins-for-video and rate offers, if any.
    engine::Ref<engine::GameObject> offerObject;
    engine::Ref<engine::GameObject> rateObject;
    // The battle's win button of this edition (editor).
    engine::Ref<engine::GameObject> winBtn;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Starts the battle set up on the given screen (Upgrade, Attack or Defend).
    void StartWave(WorldScreen worldScreenActual);
    // Abandons the running home wave: it counts as lost, the advertising counters stay as they were.
    void CancelWave();
    void LoadMap();
    // The gate's full life from the wall level, the wall technology and the card; the gate is full.
    void SetWallLife();
    void ChangeScreen(WorldScreen screen, bool isComingFromVictory);
    // A dying enemy that pays a reward.
    void KilledEnemy(float income, float exp);
    void AddExpAndTryLevelUp(float exp);
    void LevelUp();
    void HideOffer();
    void ShowOffer();
    void DestroyOffer();
    // The battle's offer step between home waves: the video offer, else now and then the rate offer.
    // Nothing in this edition calls it; a developer build can, from its console.
    void ShowOfferVideo();
    // Creates "Canvas/CanvasMoneyForRate" and shows it.
    void CreateRateOffer();
    // The win button: a rewarded video that wins (or, in an invasion, breaks the gate).
    void WinGame();

    // The end handlers, called by name after the battle is decided.
    void WinWave();
    void LoseWave();
    void WinInvasion();
    void LoseInvasion();
    void WinWaveDefend();
    void LoseWaveDefend();

    static void ResetStatics();

  private:
    void ResetOrLoadPlayerState();
    void ShowWhatsNew();
    void LoadScenery();
    void UpdatePowersAndSpawn(float dt);
    void EndTest();
    using DisplayStep = void (UIController::*)();
    using Handler = void (MainController::*)();
    void Decide(DisplayStep step, const std::string& handlerName, Handler handler, float delay);
    bool AnyEnemyCohortAlive() const;
    bool AnyFriendCohortAlive() const;
    void TryShowFirstWaveWindow();

    void FinishWave();
    void FinishInvasion();
    void FinishDefend();
    void TryShowInterstitial();
    void TryShowInterstial();
    void SubmitScore();
    void SendWaveEndAnalitic();
    static void TryToSendWaveAnalitic(int wave);
    void SendProgression(ZandoltEngineFirebase::AnalyticProgression progression) const;
    void PostDebugInfo(const std::string& text) const;
    // The player's wave as the events send it.
    static std::string WaveText();
    static void AddToIntKey(const std::string& key, int amount);
    void AddMapBattleAdCounters(int videoCounter, int interstitialCounter);

    engine::Ref<UpgradesController> upgradesController;
    engine::Ref<UIController> uiController;
    engine::Ref<WaveController> waveController;
    engine::Ref<UIWaveController> uiWaveController;
    engine::Ref<TutorialController> tutorialController;
    engine::Ref<BankController> bankController;
    engine::Ref<AchievementsController> achievementsController;
    engine::Ref<OfferController> offerController;
    engine::Ref<CardsController> cardsController;
    engine::Ref<TimeController> timeController;
    engine::Ref<ZandoltEngine> zandoltEngine;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;
    engine::Ref<MusicController> musicController;
    engine::Ref<SfxUIController> sfxUIController;
};
}  // namespace game
