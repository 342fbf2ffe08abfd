#pragma once
// The service status panel of the examples: the loading status of each of the engine's service
// components in its colour, whether an interstitial and a video are ready, the last video's outcome,
// the cloud requests, and buttons that call each service once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "game/services/AbstractZandoltEngineComponent.h"

namespace game {

class ZandoltEngine;
class ZandoltEngineAds;
class ZandoltEngineFirebase;
class ZandoltEngineGeoLocation;
class ZandoltEngineIAP;
class ZandoltEngineLocalNotifications;
class ZandoltEngineSocial;
class ZandoltEngineTimeRetriever;

class ExampleScript : public engine::Behaviour {
  public:
    using ComponentStatus = AbstractZandoltEngineComponent::ComponentStatus;

    static constexpr const char* CLOUD_SAVE_TEXT = "Funca carajo!";

    // Looked up at creation.
    engine::Ref<ZandoltEngine> zandoltEngine;
    engine::Ref<ZandoltEngineAds> zandoltEngineAds;
    engine::Ref<ZandoltEngineGeoLocation> zandoltEngineGeoLocation;
    engine::Ref<ZandoltEngineSocial> zandoltEngineSocial;
    engine::Ref<ZandoltEngineLocalNotifications> zandoltEngineLocalNotifications;
    engine::Ref<ZandoltEngineIAP> zandoltEngineIAP;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;
    engine::Ref<ZandoltEngineTimeRetriever> zandoltEngineTimeRetriever;

    // Editor data: the colour of each status.
    engine::Color colorOFF = engine::Color::gray();
    engine::Color colorINITIALIZING = engine::Color::yellow();
    engine::Color colorINITIALIZED = engine::Color::green();
    engine::Color colorERROR = engine::Color::red();
    engine::Color colorTIME_OUT{1.0f, 0.55f, 0.0f, 1.0f};

    engine::Ref<engine::Text> dataTextGeoLocation;
    engine::Ref<engine::Text> dataTextNotifications;
    engine::Ref<engine::Text> dataTextTimeRetriever;
    engine::Ref<engine::Text> dataTextFirebaseAnalytics;
    engine::Ref<engine::Text> dataTextIAPS;
    engine::Ref<engine::Text> dataTextGooglePlay;
    engine::Ref<engine::Text> dataTextAds;
    engine::Ref<engine::Text> dataTextAdsInterstitial;
    engine::Ref<engine::Text> dataTextAdsVideoReward;
    engine::Ref<engine::Text> textVideoRewardStatus;
    engine::Ref<engine::Text> textCloudStatus;
    // The application's version, so a tester knows which build answers.
    engine::Ref<engine::Text> dataTextVersion;

    bool isWaitingForVideo = false;
    // Set by the first save or load press and never cleared: later presses of either do nothing.
    bool isWaitingForCloud = false;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void SetStatus();
    void SetStatusAds();

    void ButtonLeaderboard();
    void ButtonAchievements();
    void ButtonGPLogOut();
    void ButtonGPLogIn();
    void ButtonFacebookPage();
    void ButtonWebPage();
    void ButtonShareAllMedia();
    void ButtonRateApp();
    void ButtonMoreGames();
    void ButtonShowBanner();
    void ButtonHideBanner();
    void ButtonShowInterstitial();
    void ButtonShowVideo();
    void ButtonSaveGame();
    void ButtonLoadGame();

    static const char* StatusName(ComponentStatus status);

  private:
    void ShowStatus(engine::Text* text, ComponentStatus status);
    void ShowStatus(engine::Text* text, const AbstractZandoltEngineComponent* component);
    engine::Color ColorOf(ComponentStatus status) const;
    void ShowReadiness(engine::Text* text, bool enabled, bool ready);
};

}  // namespace game
