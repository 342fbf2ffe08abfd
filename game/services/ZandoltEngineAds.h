#pragma once
// The advertising component: the facade through which the game asks for banners, interstitials and
// rewarded videos. This edition shows its advertising through the publisher's SDK instead, so no
// network is called here; the component keeps its provider lists from the configuration and checks
// the video provider every 90 s of real time.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "game/services/AbstractZandoltEngineComponent.h"
#include "game/services/ZandoltEngineFirebase.h"

namespace game {

class VyrelAdsProvider;
class ZandoltEngineAdsConfiguration;
class ZandoltEngineFirebase;
class ZandoltEngineGeoLocation;

enum class AdsBannerPosition { Null = 0, Top = 1, Bottom = 2 };

class ZandoltEngineAds : public AbstractZandoltEngineComponent {
  public:
    enum class Provider {
        ADMOB = 0,
        FACEBOOK = 1,
        OGURY = 2,
        APPLOVIN = 3,
        VYRELADS = 4,
        VUNGLE = 5,
        ADCOLONY = 6
    };
    enum class VideoRewardStatus { IDLE = 0, PLAYING = 1, SKIPPED = 2, COMPLETED = 3, FAILED = 4 };
    enum class InterstitialStatus { IDLE = 0, PLAYING = 1 };
    using AnalyticsAdsPosition = ZandoltEngineFirebase::AnalyticsAdsPosition;

    engine::Ref<ZandoltEngineGeoLocation> zandoltEngineGeoLocation;
    engine::Ref<ZandoltEngineAdsConfiguration> zandoltEngineConfigurationAds;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;
    std::unique_ptr<VyrelAdsProvider> vyrelAdsProvider;
    std::vector<Provider> adsListBanner;
    std::vector<Provider> adsListInterstitial;
    std::vector<Provider> adsListVideoReward;
    engine::Callback<> onAdOpened;
    engine::Callback<> onAdClosed;
    // Seconds to the next check of the video provider, and the period.
    float timeRoutineCheck = 0.0f;
    float timeRoutineCheckFlag = 90.0f;
    VideoRewardStatus videoRewardStatus = VideoRewardStatus::IDLE;
    InterstitialStatus interstitialStatus = InterstitialStatus::IDLE;

    ZandoltEngineAds();
    ~ZandoltEngineAds() override;

    void OnDestroy() override;

    void Initialize(engine::Ref<ZandoltEngine> engine,
                    engine::Ref<ZandoltEngineAdsConfiguration> configuration, bool debug);

    void Update() override;

    // Banners only form their analytics event; neither argument changes what happens.
    void ShowBanner(AnalyticsAdsPosition position, AdsBannerPosition bannerPosition);
    void HideBanner();
    bool IsEnableBanners() const;
    bool IsEnableInterstitials() const;
    bool IsEnableVideoRewards() const;
    // Interstitials are never shown nor available in this edition.
    void ShowInterstitial(AnalyticsAdsPosition position);
    bool CheckInterstitial() const;
    InterstitialStatus GetInterstitialStatus() const { return interstitialStatus; }
    void SetInterstitialStatus(InterstitialStatus status) { interstitialStatus = status; }
    // A video reward counts as watched the moment it is asked for: the status is COMPLETED at once.
    bool ShowVideoReward(AnalyticsAdsPosition position);
    // A video is always available.
    bool CheckVideoReward() const { return true; }
    VideoRewardStatus GetVideoRewardStatus() const { return videoRewardStatus; }
    void SetVideoRewardStatus(VideoRewardStatus status) { videoRewardStatus = status; }

    static const char* ProviderName(Provider provider);
};

}  // namespace game
