/*
 * Checks what the advertising component does in a started game, with rewards, interstitials and
 * banners each switched on or off. StartWith edits the advertising configuration before the
 * scene's objects wake, lets start-up finish and then clears the log, so the counts cover only
 * what the test itself does. Tests then call the running component, reading its status values and
 * the lines it logs. Some also change the live configuration afterwards to compare both states
 * within one game.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RunningServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/services/VyrelAdsProvider.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineAdsConfiguration.h"
#include "game/services/ZandoltEngineConfiguration.h"

using game::ZandoltEngineAds;
using game::ZandoltEngineAdsConfiguration;
using Provider = ZandoltEngineAds::Provider;
using Position = ZandoltEngineAds::AnalyticsAdsPosition;

namespace {

class ZandoltEngineAdsTest : public starttest::RunningServicesTest {
  protected:
    // Starts the game with the advertising configuration changed first.
    void StartWith(const std::function<void(ZandoltEngineAdsConfiguration&)>& change, bool analytics = true) {
        // The lambda captures by reference, which works because StartGame does not return until
        // start-up has ended and the scene has been built. Turning analytics off makes each event
        // leave a countable line.
        StartGame([&](game::ZandoltEngine&, game::ZandoltEngineConfiguration& config) {
            config.enableFirebaseAnalytics = analytics;
            change(*engine::GameObject::Find("ZandoltEngineConfigAndroid")
                        ->GetComponent<ZandoltEngineAdsConfiguration>());
        });
        ForgetLines();
    }
    ZandoltEngineAds& Ads() { return Service<ZandoltEngineAds>(); }
};

// No advert is shown and nothing has to be waited for: the status goes from IDLE to COMPLETED by
// the next frame, while the interstitial status stays untouched.
TEST_F(ZandoltEngineAdsTest, AVideoRewardIsCompletedTheMomentItIsAskedFor) {
    StartWith([](ZandoltEngineAdsConfiguration& c) { c.enableVideoRewards = true; });
    EXPECT_EQ(Ads().GetVideoRewardStatus(), ZandoltEngineAds::VideoRewardStatus::IDLE);
    EXPECT_TRUE(Ads().CheckVideoReward());
    EXPECT_TRUE(Ads().ShowVideoReward(Position::Extra_Coins));
    Step(1);
    // The caller polls on a later frame and grants the reward.
    EXPECT_EQ(Ads().GetVideoRewardStatus(), ZandoltEngineAds::VideoRewardStatus::COMPLETED);
    EXPECT_EQ(Ads().GetInterstitialStatus(), ZandoltEngineAds::InterstitialStatus::IDLE);
}

// Even with the option on and two providers listed, the check says no and showing changes no
// status. The option only decides whether the refusal is logged.
TEST_F(ZandoltEngineAdsTest, InterstitialsAreNeverAvailable) {
    StartWith([](ZandoltEngineAdsConfiguration& c) {
        c.enableInterstitials = true;
        c.interstitialsProviders = {Provider::ADMOB, Provider::VUNGLE};
    });
    EXPECT_FALSE(Ads().CheckInterstitial());
    Ads().ShowInterstitial(Position::Map);
    EXPECT_EQ(CountPrefix("INTERSTITIALS disabled"), 0);
    EXPECT_EQ(Ads().GetInterstitialStatus(), ZandoltEngineAds::InterstitialStatus::IDLE);

    // Edits the configuration object the running component holds, so the next calls see the change
    // without another start-up.
    Ads().zandoltEngineConfigurationAds->enableInterstitials = false;
    EXPECT_FALSE(Ads().CheckInterstitial());
    Ads().ShowInterstitial(Position::Map);
    EXPECT_EQ(Count("INTERSTITIALS disabled"), 1);
    EXPECT_EQ(Count("Trying to show INTERSTITIALS but disabled"), 1);
}

// `impressions` is the number expected for a single ShowBanner call; the test makes two calls and
// doubles it.
struct BannerCase {
    const char* name;
    bool enabled;
    std::vector<Provider> providers;
    int impressions;
};
void PrintTo(const BannerCase& c, std::ostream* os) {
    *os << c.name;
}

class Banners : public ZandoltEngineAdsTest, public ::testing::WithParamInterface<BannerCase> {};

// Analytics is off in these games, so each named event shows as the line that says it was not sent.
TEST_P(Banners, ShowingOneFormsAnImpressionAtTheFirstAdmobEntry) {
    const BannerCase& c = GetParam();
    StartWith(
        [&](ZandoltEngineAdsConfiguration& config) {
            config.enableBanners = c.enabled;
            config.bannersProviders = c.providers;
        },
        false);
    Ads().ShowBanner(Position::Pause, game::AdsBannerPosition::Bottom);
    Ads().ShowBanner(Position::Pause, game::AdsBannerPosition::Top);
    // With FACEBOOK, ADMOB, ADMOB each call forms one event, not two, because only the first ADMOB
    // entry counts: two calls give two lines. With FACEBOOK alone the count is zero.
    EXPECT_EQ(Count("FIREBASE ANALYTICS - Not initialized"), 2 * c.impressions);
    EXPECT_EQ(Count("Trying to show BANNERS but disabled"), c.enabled ? 0 : 2);
    // A disabled banner is not hidden first either.
    EXPECT_EQ(Count("BANNERS disabled"), 0);
    // Hiding logs its own line when banners are disabled. The count was zero just before, so the
    // single line must come from this call.
    Ads().HideBanner();
    EXPECT_EQ(Count("BANNERS disabled"), c.enabled ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, Banners,
                         ::testing::Values(BannerCase{"AdmobAfterFacebook",
                                                      true,
                                                      {Provider::FACEBOOK, Provider::ADMOB, Provider::ADMOB},
                                                      1},
                                           BannerCase{"FacebookOnly", true, {Provider::FACEBOOK}, 0},
                                           BannerCase{"Disabled", false, {Provider::ADMOB}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// First runs without a video provider, then switches rewards on and initialises the same component
// again to watch the provider appear and the check timer run.
TEST_F(ZandoltEngineAdsTest, TheVideoProviderExistsOnlyWithVideoRewardsOnAndIsCheckedEvery90s) {
    StartWith([](ZandoltEngineAdsConfiguration& c) { c.videoRewardsProviders = {Provider::VYRELADS}; });
    EXPECT_EQ(Ads().vyrelAdsProvider, nullptr);
    EXPECT_EQ(Count("Should Initialize VyrelAds"), 0);
    // The routine check skips the missing provider without harm.
    Step(100, 1.0f);
    EXPECT_GT(Ads().timeRoutineCheck, 0.0f);

    // Keeps the reference, since the rest of the test works on this one running component.
    ZandoltEngineAds& ads = Ads();
    ads.zandoltEngineConfigurationAds->enableVideoRewards = true;
    // Passes the component its own host and configuration back, so only the changed option differs
    // from the first initialisation.
    ads.Initialize(ads.zandoltEngine, ads.zandoltEngineConfigurationAds, true);
    ASSERT_NE(ads.vyrelAdsProvider, nullptr);
    EXPECT_EQ(Count("ADS LIST PROVIDER: VYRELADS"), 1);
    EXPECT_EQ(Count("VYREL ADS - Initializing"), 1);
    // A second initialisation keeps the one list it has.
    EXPECT_EQ(ads.adsListVideoReward.size(), 1u);
    // The timer counts down from 90 in seconds. After 89 one-second steps about 1 is left; two
    // more steps carry it past the end and it is set again, so it reads close to 90 and well above
    // 85.
    EXPECT_FLOAT_EQ(ads.timeRoutineCheck, 90.0f);
    Step(89, 1.0f);
    EXPECT_GT(ads.timeRoutineCheck, 0.0f);
    Step(2, 1.0f);
    EXPECT_GT(ads.timeRoutineCheck, 85.0f);
}

}  // namespace
