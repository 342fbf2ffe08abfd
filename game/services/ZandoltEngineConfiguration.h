#pragma once
// The engine host's general configuration: the debug log's master switch, the loading's minimum and
// time-out, which optional services run (each with its debug switch), the first game scene and the
// loading screen's bar.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/services/ServiceSettings.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ZandoltEngineConfiguration : public engine::Component {
  public:
    bool enableDebug = false;
    // Seconds of loading after which a pending component is timed out.
    float timeOut = 10.0f;
    // Minimum seconds that the loading runs.
    float timeMin = 1.0f;
    std::string webPrivacyPolicy = ServiceSettings::privacyPolicyPage;
    std::string facebookPage = ServiceSettings::socialPage;
    std::string webPage = ServiceSettings::webPage;
    std::string googlePlayCompanyID = ServiceSettings::storeDeveloperId;
    bool enableGeoLocation = true;
    bool debugGeoLocation = false;
    bool enableLocalNotifications = true;
    bool debugLocalNotifications = false;
    bool enableTimeRetriever = true;
    bool debugTimeRetriever = false;
    bool enableFirebaseAnalytics = true;
    bool debugFirebase = false;
    bool enableFirebaseRemoteConfig = true;
    bool debugFirebaseRemoteConfig = false;
    // The scene loaded at the end of start-up.
    std::string nameFirstGameScreen;
    // The loading screen, each optional: the bar (filled horizontally), the percentage, the bar's
    // container.
    engine::Ref<engine::Image> imageLoadingSplashScreen;
    engine::Ref<engine::Text> textLoadingSplashScreen;
    engine::Ref<engine::GameObject> objectLoadingBar;
};

}  // namespace game
