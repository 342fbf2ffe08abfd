/*
 * Runs start-up as a chain. Creation registers the engine and gathers its components, start
 * initialises privacy and analytics, and the connection step initialises the rest and launches the
 * coroutine that loads the first game scene. That coroutine polls the component list every frame
 * and leaves the scene held for the start button. Two flags steer repeated calls: while
 * initializing is true another pass joins the running load, and afterwards it only logs. Service
 * references may be empty and are tested before use, but the general configuration is dereferenced
 * freely and must exist from creation on.
 */
#include "game/services/ZandoltEngine.h"

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeManager.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineAdsConfiguration.h"
#include "game/services/ZandoltEngineConfiguration.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/services/ZandoltEngineGPG.h"
#include "game/services/ZandoltEngineGPGConfiguration.h"
#include "game/services/ZandoltEngineGeoLocation.h"
#include "game/services/ZandoltEngineIAP.h"
#include "game/services/ZandoltEngineIAPConfiguration.h"
#include "game/services/ZandoltEngineLocalNotifications.h"
#include "game/services/ZandoltEnginePrivacy.h"
#include "game/services/ZandoltEngineRemoteConfigRetriever.h"
#include "game/services/ZandoltEngineShareConfiguration.h"
#include "game/services/ZandoltEngineSocial.h"
#include "game/services/ZandoltEngineTimeRetriever.h"
#include "game/ui/UIGenericDialog.h"
#include "game/ui/UIWindowKit.h"

namespace game {

namespace {

// Start-up's share of the bar for the components; the scene load fills the rest.
constexpr float kComponentsShare = 0.75f;
constexpr float kSceneShare = 0.25f;
// The load's progress while its activation is held.
constexpr float kSceneThreshold = 0.9f;
// An index into the tutorial flags, which must therefore hold more than 26 entries; auto-save
// waits until this one is set.
constexpr size_t kAutoSaveTutorialStep = 26;

// Looks an instance up by its class. Callers test the result, since nothing may be registered yet.
template <class T>
engine::Ref<T> Registered() {
    return ZandoltInjector::the().InjectInstance<T>();
}

// A configuration from its carrier, registered under its class. A carrier without one logs an error
// and gets the configuration's defaults, so start-up still runs.
template <class T>
engine::Ref<T> ConfigurationFrom(const engine::Ref<engine::GameObject>& carrier,
                                 engine::GameObject& fallback) {
    // Without a carrier the engine object stands in: a configuration sitting there is used, and a
    // default one is attached there.
    engine::GameObject* holder = carrier ? carrier.get() : &fallback;
    engine::Ref<T> found = ZandoltInjector::GetAndSetObjectComponent<T>(*holder);
    if (found) return found;
    engine::Log::Error("ZANDOLT ENGINE - A configuration is missing; its defaults are used");
    engine::Ref<T> made(holder->AddComponent<T>());
    // Registered by hand so that later lookups by class find the defaults as well.
    ZandoltInjector::the().SetObject<T>(made);
    return made;
}

}  // namespace

void ZandoltEngine::Awake() {
    // Also a second copy tells the SDK it was created.
    VyrelCallSDK::VyrCallSDK("500");
    if (engine::Ref<ZandoltEngine> registered = Registered<ZandoltEngine>();
        registered && registered.get() != this) {
        // The engine already registered wins. The mark is set before the destruction is asked for
        // because Start, Update and OnDestroy test it, and a second copy must leave the shared
        // play time and the registration alone.
        duplicate_ = true;
        engine::Destroy(&gameObject());
        return;
    }
    gameObject().DontDestroyOnLoad();
    ZandoltInjector::the().SetObject<ZandoltEngine>(engine::Ref<ZandoltEngine>(this));
    // Has to come before the lines below, which dereference the configuration gathered here.
    GatherComponents();
    if (engine::GameObject* bar = zandoltEngineConfiguration->objectLoadingBar.get()) bar->SetActive(false);
    enableDebug = zandoltEngineConfiguration->enableDebug;
    engineComponents.clear();

    // A first run has no stored total and begins at zero.
    PlayerPrefsController::playTime = engine::PlayerPrefs::GetFloat(PlayerPrefsController::playTimeKey, 0.0f);
    PostDebugInfo("Play time = " + engine::FormatNumber(PlayerPrefsController::playTime, "R"));
    PostDebugInfo("Major = " + std::to_string(engine::PlayerPrefs::GetInt("lastVersionMajor", 0)));
    PostDebugInfo("Minor = " + std::to_string(engine::PlayerPrefs::GetInt("lastVersionMinor", 0)));
    PostDebugInfo("Micro = " + std::to_string(engine::PlayerPrefs::GetInt("lastVersionMicro", 0)));
}

// A service component that is absent leaves an empty reference, which every user has to test. A
// missing configuration is created instead, so its reference is filled once this step is over.
void ZandoltEngine::GatherComponents() {
    engine::GameObject& self = gameObject();
    zandoltEngineAds = ZandoltInjector::GetAndSetObjectComponent<ZandoltEngineAds>(self);
    zandoltEngineLocalNotifications =
        ZandoltInjector::GetAndSetObjectComponent<ZandoltEngineLocalNotifications>(self);
    zandoltEngineFirebase = ZandoltInjector::GetAndSetObjectComponent<ZandoltEngineFirebase>(self);
    zandoltEngineSocial = ZandoltInjector::GetAndSetObjectComponent<ZandoltEngineSocial>(self);
    zandoltEngineGeoLocation = ZandoltInjector::GetAndSetObjectComponent<ZandoltEngineGeoLocation>(self);
    zandoltEngineTimeRetriever = ZandoltInjector::GetAndSetObjectComponent<ZandoltEngineTimeRetriever>(self);
    zandoltEngineIAP = ZandoltInjector::GetAndSetObjectComponent<ZandoltEngineIAP>(self);
    zandoltEnginePrivacy = ZandoltInjector::GetAndSetObjectComponent<ZandoltEnginePrivacy>(self);
    zandoltEngineRemoteConfigRetriever =
        ZandoltInjector::GetAndSetObjectComponent<ZandoltEngineRemoteConfigRetriever>(self);
    zandoltTimeManager = ZandoltInjector::GetAndSetObjectComponent<ZandoltTimeManager>(self);
    zandoltEngineConfiguration =
        ConfigurationFrom<ZandoltEngineConfiguration>(zandoltEngineConfigGeneral, self);
    // The four service configurations share the second carrier. One that is missing is added to
    // that carrier, and only without a carrier do they land on this object.
    zandoltEngineGPGConfiguration =
        ConfigurationFrom<ZandoltEngineGPGConfiguration>(zandoltEngineConfigAndroid, self);
    zandoltEngineGPG = ZandoltInjector::GetAndSetObjectComponent<ZandoltEngineGPG>(self);
    zandoltEngineAdsConfiguration =
        ConfigurationFrom<ZandoltEngineAdsConfiguration>(zandoltEngineConfigAndroid, self);
    zandoltEngineIAPConfiguration =
        ConfigurationFrom<ZandoltEngineIAPConfiguration>(zandoltEngineConfigAndroid, self);
    zandoltEngineShareConfiguration =
        ConfigurationFrom<ZandoltEngineShareConfiguration>(zandoltEngineConfigAndroid, self);
}

void ZandoltEngine::Append(AbstractZandoltEngineComponent* component) {
    // Duplicates are not filtered. A component listed twice counts twice in both totals of the
    // loading routine, which shifts the bar's steps but not the condition for finishing.
    engineComponents.emplace_back(component);
}

void ZandoltEngine::Start() {
    if (duplicate_) return;
    ZandoltEngineConfiguration& config = *zandoltEngineConfiguration;
    if (ZandoltEnginePrivacy* privacy = zandoltEnginePrivacy.get()) {
        privacy->Initialize(this, zandoltEngineConfiguration);
        Append(privacy);
    } else {
        engine::Log::Error("ZANDOLT ENGINE - No privacy component");
    }
    PlayerPrefsController::savedVersion = PlayerPrefsController::GetCurrentVersion();
    if (config.enableFirebaseAnalytics) {
        if (ZandoltEngineFirebase* analytics = zandoltEngineFirebase.get()) {
            analytics->Initialize(this, config.debugFirebase);
            Append(analytics);
        }
    }
    // Without acceptance start-up stops here, and it goes on only when Initialize or
    // TryGPGConnection is called later. Without a privacy component there is nothing to accept, so
    // it continues at once.
    ZandoltEnginePrivacy* privacy = zandoltEnginePrivacy.get();
    if (!privacy || privacy->CheckAcceptance()) TryGPGConnection(false);
}

void ZandoltEngine::Update() {
    // Time on the loading screen counts neither as play time nor towards the next auto-save.
    // Waiting at the start button does count, since initializing is already false by then.
    if (duplicate_ || initializing) return;
    // Unscaled time, so a paused or slowed game still counts real seconds.
    const float seconds = engine::Time::unscaledDeltaTime();
    PlayerPrefsController::timeSaveCounter += seconds;
    AddPlayTime(seconds);
}

void ZandoltEngine::OnDestroy() {
    if (duplicate_) return;
    // The entry is removed only while it still names this object, so another engine's registration
    // is left in place.
    if (Registered<ZandoltEngine>().get() == this) ZandoltInjector::the().RemoveObject<ZandoltEngine>(false);
}

void ZandoltEngine::PostDebugInfo(const std::string& text) const {
    // The configuration decides when there is one; the static copy serves only before it has been
    // gathered or after it is gone.
    if (zandoltEngineConfiguration ? zandoltEngineConfiguration->enableDebug : enableDebug)
        engine::Log::Info(text);
}

void ZandoltEngine::PostDebugError(const std::string& text) const {
    if (zandoltEngineConfiguration ? zandoltEngineConfiguration->enableDebug : enableDebug)
        engine::Log::Error(text);
}

// With no engine registered the line is dropped silently.
void ZandoltEngine::PostDebugInfoOfRegistered(const std::string& text) {
    if (auto host = Registered<ZandoltEngine>()) host->PostDebugInfo(text);
}

void ZandoltEngine::PostDebugErrorOfRegistered(const std::string& text) {
    if (auto host = Registered<ZandoltEngine>()) host->PostDebugError(text);
}

void ZandoltEngine::Initialize() {
    TryGPGConnection(false);
}

void ZandoltEngine::TryGPGConnection(bool) {
    if (duplicate_) return;
    if (!initializing) {
        // Start-up has ended and the game runs: the first game scene is not loaded a second time.
        PostDebugInfo("ZANDOLT ENGINE - Start-up already done; the components are not initialised again");
        return;
    }
    if (ZandoltEngineGPG* gpg = zandoltEngineGPG.get())
        gpg->cloudLoadCompleted.AddSingleCallback(
            ZandoltSignal::SignalCallback::Bind(this, &ZandoltEngine::HandleGPGCloudLoad));
    // The loading object is optional, so the template is looked for before it is instantiated.
    if (engine::Resources::HasTemplate(CLOUD_LOADING_OBJECT))
        cloudLoadingObject = engine::InstantiatePath(CLOUD_LOADING_OBJECT);
    InitializeComponents();
}

void ZandoltEngine::HandleGPGCloudLoad() {
    if (engine::GameObject* loading = cloudLoadingObject.get()) engine::Destroy(loading);
    InitializeComponents();
}

// Each pass appends to the list without clearing it, so a repeat during loading lengthens the list
// that the running routine walks in its next frame.
void ZandoltEngine::InitializeComponents() {
    engine::Log::Info(LOADING_LINE);
    // Removed first, so that a cloud signal arriving later does not run this initialisation again.
    if (ZandoltEngineGPG* gpg = zandoltEngineGPG.get()) gpg->cloudLoadCompleted.RemoveAllCallbacks();
    if (engine::GameObject* loading = cloudLoadingObject.get()) engine::Destroy(loading);
    ZandoltEngineConfiguration& config = *zandoltEngineConfiguration;
    if (engine::GameObject* bar = config.objectLoadingBar.get()) bar->SetActive(true);

    if (ZandoltEngineSocial* social = zandoltEngineSocial.get()) {
        social->Initialize(this, zandoltEngineConfiguration, zandoltEngineShareConfiguration);
        Append(social);
    }
    if (config.enableGeoLocation) {
        if (ZandoltEngineGeoLocation* geo = zandoltEngineGeoLocation.get()) {
            geo->Initialize(this, config.debugGeoLocation);
            Append(geo);
        }
    }
    if (config.enableLocalNotifications) {
        if (ZandoltEngineLocalNotifications* notifications = zandoltEngineLocalNotifications.get()) {
            notifications->Initialize(this, config.debugLocalNotifications);
            Append(notifications);
        }
    }
    if (config.enableTimeRetriever) {
        if (ZandoltEngineTimeRetriever* retriever = zandoltEngineTimeRetriever.get()) {
            retriever->Initialize(this, config.enableTimeRetriever, config.debugTimeRetriever);
            Append(retriever);
        }
    }
    if (config.enableFirebaseRemoteConfig) {
        if (ZandoltEngineRemoteConfigRetriever* remote = zandoltEngineRemoteConfigRetriever.get())
            remote->Initialize(this, config.debugFirebaseRemoteConfig);
        // Loading waits for the analytics component here, not for remote configuration.
        if (ZandoltEngineFirebase* analytics = zandoltEngineFirebase.get()) Append(analytics);
    }
    // Privacy was already listed at start, so this is its second entry. With every switch on and
    // every component present, one pass leaves nine entries for seven components, analytics being
    // the other one listed twice.
    if (ZandoltEnginePrivacy* privacy = zandoltEnginePrivacy.get()) Append(privacy);
    if (ZandoltEngineAds* ads = zandoltEngineAds.get()) {
        ZandoltEngineAdsConfiguration* adsConfig = zandoltEngineAdsConfiguration.get();
        ads->Initialize(this, zandoltEngineAdsConfiguration, adsConfig && adsConfig->debugAds);
        Append(ads);
    }
    // Fired ahead of the guard below, so a repeated pass notifies the listeners again.
    onInitComplete.Invoke();
    if (loadingRunning_) {
        PostDebugInfo("ZANDOLT ENGINE - The first game scene is already loading; the load goes on");
        return;
    }
    // Raised before the routine starts. A load that fails clears the flag, and if that happened at
    // once, raising it afterwards would leave it stuck and block every later attempt.
    loadingRunning_ = true;
    StartCoroutine(LoadNextLevelAsync());
}

engine::Routine ZandoltEngine::LoadNextLevelAsync() {
    const std::string scene = zandoltEngineConfiguration->nameFirstGameScreen;
    asyncOperation = engine::SceneManager::LoadSceneAsync(scene);
    if (!asyncOperation) {
        engine::Log::Error("ZANDOLT ENGINE - The first game scene '" + scene + "' cannot be loaded");
        // Cleared so that a later connection attempt can start the load anew. As initializing
        // stays true, play time does not begin.
        loadingRunning_ = false;
        ShowFirstSceneError();
        co_return;
    }
    // Holds the finished scene back, so that it does not replace the loading screen before the
    // start button is pressed.
    asyncOperation->SetAllowSceneActivation(false);
    bool componentsLoaded = false;
    float timeLoading = 0.0f;
    while (true) {
        const ZandoltEngineConfiguration& config = *zandoltEngineConfiguration;
        const float progress = asyncOperation ? asyncOperation->progress() : 0.0f;
        // Three conditions end the wait: the scene is read, the components were done in the
        // previous pass, and the minimum time has gone by. As componentsLoaded begins false, at
        // least one full pass runs even with an empty list.
        if (progress >= kSceneThreshold && componentsLoaded && timeLoading >= config.timeMin) break;
        timeLoading += engine::Time::unscaledDeltaTime();
        int count = 0;
        int done = 0;
        // The list is counted afresh every frame because it may have grown since the last one.
        // Nothing called inside the loop may append to it, as that would invalidate the iteration.
        for (const engine::Ref<AbstractZandoltEngineComponent>& entry : engineComponents) {
            ++count;
            AbstractZandoltEngineComponent* component = entry.get();
            // A component destroyed meanwhile has nothing left to wait for.
            if (!component || component->GetComponentDoneLoading()) {
                ++done;
            } else if (progress >= kSceneThreshold) {
                // Timeouts are checked only once the scene is read, but against the whole loading
                // time. With a timeOut of 10 and a scene that took 12 seconds, the first check
                // already passes 12 against 10.
                component->CheckStatusTimedout(timeLoading, config.timeOut);
            }
        }
        // An empty list compares 0 with 0 and so counts as loaded.
        componentsLoaded = count == done;
        // The test for an empty list avoids a division by zero and grants the full share. With
        // five entries and two done the share is 0.75 / 5 x 2 = 0.30; a scene at 0.4 adds 0.10,
        // and the bar shows 40%.
        const float share = count > 0
                                ? kComponentsShare / static_cast<float>(count) * static_cast<float>(done)
                                : kComponentsShare;
        UpdateSplashScreen(share + kSceneShare * progress);
        co_await engine::NextFrame();
    }
    // From here on a repeated connection only logs, and Update starts counting. The load operation
    // is kept, because the start button still needs it to release the scene.
    loadingRunning_ = false;
    initializing = false;
    if (ZandoltTimeManager* timeManager = zandoltTimeManager.get()) timeManager->Initialize(this, false);
    if (engine::GameObject* bar = topBar.get()) bar->SetActive(false);
    if (engine::GameObject* button = startButton.get()) button->SetActive(true);
}

void ZandoltEngine::ShowFirstSceneError() {
    // Nothing is left to start: the player can only quit, and a relaunch tries again.
    engine::Ref<UIGenericDialog> dialog =
        UIGenericDialog::CreateGenericDialogCloseable(FIRST_SCENE_ERROR_TERM, 620, 280, false);
    // Without the dialog the player would be left on a loading screen with nothing to press.
    if (!dialog) {
        engine::Log::Error("ZANDOLT ENGINE - The load error dialog cannot be shown; the game quits");
        QuitAfterLoadError();
        return;
    }
    // The close button is found by its path inside the dialog. If any step of the search fails it
    // keeps its usual label, and closing the dialog still quits, since quitting hangs on the
    // dialog's close signal.
    if (engine::Transform* button = dialog->gameObject().transform().Find("Window/ButtonClose")) {
        if (auto* close = button->gameObject().GetComponent<engine::Button>())
            if (engine::Text* label = UIWindowKit::LabelOf(*close))
                label->SetText(engine::Translations::Get(QUIT_TERM));
    }
    dialog->onCloseDialog.AddCallback(
        ZandoltSignal::SignalCallback::Bind(this, &ZandoltEngine::QuitAfterLoadError));
}

void ZandoltEngine::QuitAfterLoadError() {
    engine::Application::Quit();
}

void ZandoltEngine::GameStartButtonClicked() {
    // The operation is empty before the load begins and when it could not start, so such a call
    // does nothing.
    if (asyncOperation) asyncOperation->SetAllowSceneActivation(true);
}

void ZandoltEngine::UpdateSplashScreen(float fraction) {
    const ZandoltEngineConfiguration& config = *zandoltEngineConfiguration;
    if (engine::Image* image = config.imageLoadingSplashScreen.get()) image->SetFillAmount(fraction);
    if (engine::Text* text = config.textLoadingSplashScreen.get())
        text->SetText(engine::FormatNumber(fraction * 100.0f, "##0") + "%");
}

void ZandoltEngine::AddPlayTime(float seconds) {
    PlayerPrefsController::playTime += seconds;
}

bool ZandoltEngine::CheckAutoSave() const {
    return PlayerPrefsController::timeSaveCounter >= ConfigPrefsController::autoSaveTime;
}

void ZandoltEngine::AutoSave() {
    // When either condition fails nothing is saved and the counter keeps running, so a later call
    // can still save.
    if (CheckAutoSave() && PlayerPrefsController::tutorialSteps[kAutoSaveTutorialStep]) {
        PlayerPrefsController::CheckpointSave();
        // This call also restarts the interval; otherwise every following call would save again.
        CloudSaveGame();
        PostDebugInfo("AUTOSAVING...");
    } else {
        PostDebugInfo("CAN'T AUTOSAVE");
    }
}

void ZandoltEngine::CloudSaveGame(const std::string&) {
    // Any cloud save restarts the auto-save interval, whoever asked for it and even without a
    // play-games component.
    PlayerPrefsController::timeSaveCounter = 0.0f;
    if (ZandoltEngineGPG* gpg = zandoltEngineGPG.get()) gpg->TrySaveGame();
}

void ZandoltEngine::CloudLoadGame() {
    if (ZandoltEngineGPG* gpg = zandoltEngineGPG.get()) gpg->TryLoadGame();
}

// Without the play-games component the queries still answer: ERROR here, an empty string for the
// text and OFF for the service status.
CloudStatus ZandoltEngine::GetCloudStatus() const {
    ZandoltEngineGPG* gpg = zandoltEngineGPG.get();
    return gpg ? gpg->statusCloud : CloudStatus::ERROR;
}

std::string ZandoltEngine::GetCloudText() const {
    ZandoltEngineGPG* gpg = zandoltEngineGPG.get();
    return gpg ? gpg->loadedGameCloudString : std::string();
}

void ZandoltEngine::DeleteSave() {
    if (ZandoltEngineGPG* gpg = zandoltEngineGPG.get()) gpg->DeleteGame();
}

ZandoltEngine::ComponentStatus ZandoltEngine::GetStatusGooglePlayGames() const {
    ZandoltEngineGPG* gpg = zandoltEngineGPG.get();
    return gpg ? gpg->status() : ComponentStatus::OFF;
}

// Unlocking and incrementing achievements do not consult this answer; they go straight to the
// play-games component.
bool ZandoltEngine::GameServicesIsLogged() const {
    return false;
}

void ZandoltEngine::GameServicesLogIn() {}
void ZandoltEngine::GooglePlayGamesLogOut() {}
void ZandoltEngine::GooglePlayGamesLogInOut() {}
void ZandoltEngine::ShowAchievement() {}
void ZandoltEngine::ShowLeaderboard(int, bool) {}
void ZandoltEngine::SubmitToLeaderboard(long, int) {}
void ZandoltEngine::UnlockAchievement(int achievementIndex) {
    if (ZandoltEngineGPG* gpg = zandoltEngineGPG.get()) gpg->UnlockAchievement(achievementIndex);
}

void ZandoltEngine::IncrementAchievement(int achievementIndex, int amount) {
    ZandoltEngineGPGConfiguration* config = zandoltEngineGPGConfiguration.get();
    ZandoltEngineGPG* gpg = zandoltEngineGPG.get();
    // Unlike unlocking, an increment also needs the play-games switch of the configuration to be
    // on.
    if (config && config->enableGooglePlayGames && gpg) gpg->IncrementAchievement(achievementIndex, amount);
}

void ZandoltEngine::ResetStatics() {
    // The only changeable static of this class; the next engine to be registered copies it from
    // its configuration again.
    enableDebug = false;
}

}  // namespace game
