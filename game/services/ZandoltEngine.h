#pragma once
// The one persistent engine object. It lives in the start-up scene, survives every scene change and
// hosts the service components. At its creation and start it gathers and initialises them in a fixed
// order, then loads the first game scene in the background behind a loading bar, waits until every
// listed component is done (or timed out) and shows a start button that lets the scene activate.
// Afterwards it counts play time and the auto-save interval each frame, and it is the facade through
// which the game reaches cloud save, auto-save, achievements, leaderboards and the debug log.
//
// A second engine object (its scene loaded again) fires "500" like the first, then destroys itself
// and changes nothing else.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/UiEvent.h"
#include "game/services/AbstractZandoltEngineComponent.h"
#include "game/services/CloudStatus.h"

namespace engine {
class AsyncOperation;
}

namespace game {

class ZandoltEngineAds;
class ZandoltEngineAdsConfiguration;
class ZandoltEngineConfiguration;
class ZandoltEngineFirebase;
class ZandoltEngineGPG;
class ZandoltEngineGPGConfiguration;
class ZandoltEngineGeoLocation;
class ZandoltEngineIAP;
class ZandoltEngineIAPConfiguration;
class ZandoltEngineLocalNotifications;
class ZandoltEnginePrivacy;
class ZandoltEngineRemoteConfigRetriever;
class ZandoltEngineShareConfiguration;
class ZandoltEngineSocial;
class ZandoltEngineTimeRetriever;
class ZandoltTimeManager;

class ZandoltEngine : public engine::Behaviour {
  public:
    using ComponentStatus = AbstractZandoltEngineComponent::ComponentStatus;

    static constexpr const char* CLOUD_LOADING_OBJECT = "CloudLoadingObject";
    // Written at every start-up, whatever the debug switches say.
    static constexpr const char* LOADING_LINE = "Loading>>>>>>>>>>>>>>";
    // The dialog shown when the first game scene cannot be loaded, and its button, which quits.
    static constexpr const char* FIRST_SCENE_ERROR_TERM = "LOADING/error_first_scene";
    static constexpr const char* QUIT_TERM = "LOADING/quit";

    // The objects that carry the configurations: the general one and the phone platform's one.
    engine::Ref<engine::GameObject> zandoltEngineConfigGeneral;
    engine::Ref<engine::GameObject> zandoltEngineConfigAndroid;

    // Filled at creation.
    engine::Ref<ZandoltEngineConfiguration> zandoltEngineConfiguration;
    engine::Ref<ZandoltEngineGPGConfiguration> zandoltEngineGPGConfiguration;
    engine::Ref<ZandoltEngineGPG> zandoltEngineGPG;
    engine::Ref<ZandoltEngineAdsConfiguration> zandoltEngineAdsConfiguration;
    engine::Ref<ZandoltEngineIAPConfiguration> zandoltEngineIAPConfiguration;
    engine::Ref<ZandoltEngineShareConfiguration> zandoltEngineShareConfiguration;
    engine::Ref<ZandoltEngineAds> zandoltEngineAds;
    engine::Ref<ZandoltEngineLocalNotifications> zandoltEngineLocalNotifications;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;
    engine::Ref<ZandoltEngineSocial> zandoltEngineSocial;
    engine::Ref<ZandoltEngineGeoLocation> zandoltEngineGeoLocation;
    engine::Ref<ZandoltEngineTimeRetriever> zandoltEngineTimeRetriever;
    engine::Ref<ZandoltEngineIAP> zandoltEngineIAP;
    engine::Ref<ZandoltEnginePrivacy> zandoltEnginePrivacy;
    engine::Ref<ZandoltEngineRemoteConfigRetriever> zandoltEngineRemoteConfigRetriever;
    engine::Ref<ZandoltTimeManager> zandoltTimeManager;

    // The components the loading waits for, in order; one may stand in it more than once.
    std::vector<engine::Ref<AbstractZandoltEngineComponent>> engineComponents;
    engine::Ref<engine::GameObject> cloudLoadingObject;
    // Fired once the components have been initialised.
    engine::UiEvent<> onInitComplete;
    // True until the loading has ended; play time runs only afterwards.
    bool initializing = true;
    // The configuration's debug switch, copied at creation.
    static inline bool enableDebug = false;
    // The background load of the first game scene.
    std::shared_ptr<engine::AsyncOperation> asyncOperation;
    // The loading screen's top bar (hidden at the end) and start button (shown at the end).
    engine::Ref<engine::GameObject> topBar;
    engine::Ref<engine::GameObject> startButton;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The debug log, written only while the configuration's debug switch is on.
    void PostDebugInfo(const std::string& text) const;
    void PostDebugError(const std::string& text) const;

    // Start-up from the components' initialisation on. Asked again while the first game scene loads,
    // the components are initialised again but the one load goes on (and the time manager is started
    // once, at its end). Once start-up has ended these only log: the scene is not loaded a second time.
    void Initialize();
    void TryGPGConnection(bool firstTry);
    void HandleGPGCloudLoad();
    void InitializeComponents();
    engine::Routine LoadNextLevelAsync();
    // The start button: lets the loaded scene activate.
    void GameStartButtonClicked();
    // The loading bar's fill and its percentage text.
    void UpdateSplashScreen(float fraction);

    void AddPlayTime(float seconds);
    bool CheckAutoSave() const;
    void AutoSave();

    // Cloud save and the games service, reached through the play-games component.
    void CloudSaveGame(const std::string& text = "");
    void CloudLoadGame();
    CloudStatus GetCloudStatus() const;
    std::string GetCloudText() const;
    void DeleteSave();
    ComponentStatus GetStatusGooglePlayGames() const;
    bool GameServicesIsLogged() const;
    void GameServicesLogIn();
    void GooglePlayGamesLogOut();
    void GooglePlayGamesLogInOut();
    void ShowAchievement();
    void ShowLeaderboard(int leaderIndex, bool logAnyway);
    void SubmitToLeaderboard(long score, int leaderIndex);
    void UnlockAchievement(int achievementIndex);
    void IncrementAchievement(int achievementIndex, int amount);

    // The registered engine's debug log, for the services that only know the class.
    static void PostDebugInfoOfRegistered(const std::string& text);
    static void PostDebugErrorOfRegistered(const std::string& text);

    static void ResetStatics();

  private:
    // Fetches the components and configurations and registers each under its class.
    void GatherComponents();
    void Append(AbstractZandoltEngineComponent* component);
    // The first game scene cannot be loaded: an error dialog whose button quits the game.
    void ShowFirstSceneError();
    void QuitAfterLoadError();
    bool duplicate_ = false;
    // The loading routine runs: a second one would start a second held load and never end.
    bool loadingRunning_ = false;
};

}  // namespace game
