#pragma once
// The advertising component's configuration (the platform configuration object carries it): which
// kinds of advertising are on, the providers of each kind in order, and their ids.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/ZandoltEngineAds.h"

namespace game {

class ZandoltEngineAdsConfiguration : public engine::Component {
  public:
    using Provider = ZandoltEngineAds::Provider;

    bool enableBanners = false;
    bool enableInterstitials = false;
    bool enableVideoRewards = false;
    bool debugAds = false;
    std::string vungleAppID;
    bool videoRewardLoadBeforeStartUp = true;
    std::string bannerAdmobID;
    std::string bannerFacebookID;
    std::vector<Provider> bannersProviders;
    std::string interstitialAdmobID;
    std::string interstitialFacebookID;
    std::string interstitialVunglePlacementID;
    std::vector<Provider> interstitialsProviders;
    std::string videoAdmobID;
    std::string videoVunglePlacementID;
    std::string videoVyreladsID;
    std::vector<Provider> videoRewardsProviders;
};

}  // namespace game
