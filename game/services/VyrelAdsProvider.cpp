/*
 * Stores what initialisation hands over and writes debug lines when its switch is on; no video is
 * requested or shown.
 */
#include "game/services/VyrelAdsProvider.h"

#include "game/services/ZandoltEngine.h"

namespace game {

void VyrelAdsProvider::InitializeRewardedVideo(engine::Ref<ZandoltEngine> engine,
                                               engine::Ref<ZandoltEngineAds> ads, const std::string& id,
                                               bool debug, const std::string&) {
    interstitialID = id;
    zandoltEngine = engine;
    zandoltEngineAds = ads;
    isDebugEnabled = debug;
    if (isDebugEnabled && zandoltEngine) zandoltEngine->PostDebugInfo("VYREL ADS - Initializing");
}

void VyrelAdsProvider::ShowRewardedVideo(ZandoltEngineFirebase::AnalyticsAdsPosition) {
    if (isDebugEnabled && zandoltEngine) zandoltEngine->PostDebugInfo("VYREL ADS - Showing Video Reward");
}

void VyrelAdsProvider::CheckRoutineRewardedVideo() {}

bool VyrelAdsProvider::CheckVideoReady() {
    // Ready from the start, even before initialisation, so a caller that waits for a video goes on
    // at once.
    return true;
}

}  // namespace game
