/*
 * Answers the game's advertising requests from the configuration's switches and from provider
 * lists copied out of it, and owns the rewarded-video provider. Initialize must run first: it
 * fills the lists, makes the provider when VYRELADS is listed and rewards are on, and sets the
 * INITIALIZED status that Update waits for. Update then counts down and asks the provider for a
 * check once per period. The switches are read at each call, so a null configuration counts as
 * everything off; of the show methods, ShowVideoReward alone skips that test.
 */
#include "game/services/ZandoltEngineAds.h"

#include "engine/time/Time.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ServiceRegistration.h"
#include "game/services/VyrelAdsProvider.h"
#include "game/services/ZandoltEngineAdsConfiguration.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/services/ZandoltEngineGeoLocation.h"

namespace game {

// Defined here and not in the header because destroying the unique_ptr member needs the full
// VyrelAdsProvider type, which the header only forward-declares.
ZandoltEngineAds::ZandoltEngineAds() = default;
ZandoltEngineAds::~ZandoltEngineAds() = default;

const char* ZandoltEngineAds::ProviderName(Provider provider) {
    switch (provider) {
        case Provider::ADMOB:
            return "ADMOB";
        case Provider::FACEBOOK:
            return "FACEBOOK";
        case Provider::OGURY:
            return "OGURY";
        case Provider::APPLOVIN:
            return "APPLOVIN";
        case Provider::VYRELADS:
            return "VYRELADS";
        case Provider::VUNGLE:
            return "VUNGLE";
        case Provider::ADCOLONY:
            return "ADCOLONY";
    }
    // Reached only by a value outside the enum, such as one cast from an unlisted number.
    return "UNKNOWN";
}

void ZandoltEngineAds::Initialize(engine::Ref<ZandoltEngine> engine,
                                  engine::Ref<ZandoltEngineAdsConfiguration> configuration, bool debug) {
    SetStatus(ComponentStatus::INITIALIZING);
    zandoltEngine = engine;
    zandoltEngineConfigurationAds = configuration;
    debugEnabled = debug;
    zandoltEngineGeoLocation = ZandoltInjector::the().InjectInstance<ZandoltEngineGeoLocation>();
    zandoltEngineFirebase = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>();
    // Starting at the full period puts the first check 90 s after initialisation, not on the first
    // frame.
    timeRoutineCheck = timeRoutineCheckFlag;
    TryLogDebugInfo("Initializing ADS system");
    RegisterServiceComponent(*this);

    ZandoltEngineAdsConfiguration* config = configuration.get();
    if (config) {
        // A second initialisation keeps the lists it has.
        if (adsListBanner.empty()) adsListBanner = config->bannersProviders;
        if (adsListInterstitial.empty()) adsListInterstitial = config->interstitialsProviders;
        if (adsListVideoReward.empty()) adsListVideoReward = config->videoRewardsProviders;
    }
    bool vyrelAds = false;
    for (Provider provider : adsListVideoReward) {
        // vyrelAds can become true only with a non-null config, and the dereference below relies
        // on that. With rewards off the list stays filled but no provider is made.
        if (!config || !config->enableVideoRewards) continue;
        TryLogDebugInfo(std::string("ADS LIST PROVIDER: ") + ProviderName(provider));
        if (provider == Provider::VYRELADS) vyrelAds = true;
    }
    if (vyrelAds) {
        TryLogDebugInfo("Should Initialize VyrelAds");
        // A repeated VYRELADS entry still gives one provider; a second Initialize replaces the
        // earlier object.
        vyrelAdsProvider = std::make_unique<VyrelAdsProvider>();
        vyrelAdsProvider->InitializeRewardedVideo(zandoltEngine, engine::Ref<ZandoltEngineAds>(this),
                                                  config->videoVyreladsID, debugEnabled, "");
    }
    SetStatus(ComponentStatus::INITIALIZED);
}

void ZandoltEngineAds::OnDestroy() {
    RemoveServiceComponent(*this);
}

bool ZandoltEngineAds::IsEnableBanners() const {
    const ZandoltEngineAdsConfiguration* config = zandoltEngineConfigurationAds.get();
    return config && config->enableBanners;
}

bool ZandoltEngineAds::IsEnableInterstitials() const {
    const ZandoltEngineAdsConfiguration* config = zandoltEngineConfigurationAds.get();
    return config && config->enableInterstitials;
}

bool ZandoltEngineAds::IsEnableVideoRewards() const {
    const ZandoltEngineAdsConfiguration* config = zandoltEngineConfigurationAds.get();
    return config && config->enableVideoRewards;
}

void ZandoltEngineAds::ShowBanner(AnalyticsAdsPosition, AdsBannerPosition) {
    if (!IsEnableBanners()) {
        TryLogDebugInfo("Trying to show BANNERS but disabled");
        return;
    }
    HideBanner();
    for (Provider provider : adsListBanner) {
        // Only ADMOB counts, and the return below stops at the first one: FACEBOOK, ADMOB, ADMOB
        // makes one analytics call, and a list without ADMOB makes none.
        if (provider != Provider::ADMOB) continue;
        if (ZandoltEngineFirebase* analytics = zandoltEngineFirebase.get())
            analytics->SendNamedAnalitic(ZandoltEngineFirebase::bannerImpression);
        return;
    }
}

void ZandoltEngineAds::HideBanner() {
    if (!IsEnableBanners()) {
        TryLogDebugInfo("BANNERS disabled");
        return;
    }
    // No banner network is attached in this edition: there is nothing to take down.
}

void ZandoltEngineAds::ShowInterstitial(AnalyticsAdsPosition) {
    if (!IsEnableInterstitials()) TryLogDebugInfo("Trying to show INTERSTITIALS but disabled");
}

bool ZandoltEngineAds::CheckInterstitial() const {
    if (!IsEnableInterstitials()) TryLogDebugInfo("INTERSTITIALS disabled");
    return false;
}

bool ZandoltEngineAds::ShowVideoReward(AnalyticsAdsPosition) {
    videoRewardStatus = VideoRewardStatus::COMPLETED;
    return true;
}

void ZandoltEngineAds::Update() {
    if (status() != ComponentStatus::INITIALIZED) return;
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    timeRoutineCheck -= engine::Time::unscaledDeltaTime();
    if (timeRoutineCheck > 0.0f) return;
    // The overshoot is dropped: with 0.01 s left, a 0.05 s frame gives -0.04 and the next check is
    // again a full period away. A 200 s frame likewise gives one check, not two.
    timeRoutineCheck = timeRoutineCheckFlag;
    for (Provider provider : adsListVideoReward)
        if (provider == Provider::VYRELADS && vyrelAdsProvider) vyrelAdsProvider->CheckRoutineRewardedVideo();
}

}  // namespace game
