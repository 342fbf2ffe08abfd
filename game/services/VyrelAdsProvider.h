#pragma once
// The video provider of one advertising network; in this edition it only writes log lines.
#include <string>

#include "engine/core/Object.h"
#include "game/services/ZandoltEngineFirebase.h"

namespace game {

class ZandoltEngine;
class ZandoltEngineAds;

class VyrelAdsProvider {
  public:
    bool isDebugEnabled = false;
    std::string interstitialID;
    engine::Ref<ZandoltEngine> zandoltEngine;
    engine::Ref<ZandoltEngineAds> zandoltEngineAds;

    virtual ~VyrelAdsProvider() = default;

    virtual void InitializeRewardedVideo(engine::Ref<ZandoltEngine> engine, engine::Ref<ZandoltEngineAds> ads,
                                         const std::string& id, bool debug, const std::string& applicationId);
    virtual void ShowRewardedVideo(ZandoltEngineFirebase::AnalyticsAdsPosition position);
    virtual void CheckRoutineRewardedVideo();
    virtual bool CheckVideoReady();
};

}  // namespace game
