/*
 * Starts the game from the splash scene with its services' debug output on, waits until the host
 * has finished initializing, and counts captured log lines by prefix.
 */
#include "RunningServicesFixture.h"

#include "engine/core/GameObject.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineAdsConfiguration.h"
#include "game/services/ZandoltEngineConfiguration.h"

namespace starttest {

void RunningServicesTest::StartGame(const Tweak& tweak) {
    LoadSplash([tweak](game::ZandoltEngine& host, game::ZandoltEngineConfiguration& config) {
        config.enableDebug = true;
        config.debugFirebase = true;
        config.debugGeoLocation = true;
        config.debugLocalNotifications = true;
        config.debugFirebaseRemoteConfig = true;
        config.timeOut = 1.0f;
        // The Android settings object is optional, so it is looked up and skipped when absent.
        if (engine::GameObject* android = engine::GameObject::Find("ZandoltEngineConfigAndroid"))
            android->GetComponent<game::ZandoltEngineAdsConfiguration>()->debugAds = true;
        // Runs last, so a test can override the values set above.
        if (tweak) tweak(host, config);
    });
    // Host() is checked first because it may still be null.
    ASSERT_TRUE(StepUntil([] { return Host() && !Host()->initializing; }, 200));
}

int RunningServicesTest::CountPrefix(const std::string& prefix) const {
    int n = 0;
    for (const Line& l : lines) n += l.text.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

}  // namespace starttest
