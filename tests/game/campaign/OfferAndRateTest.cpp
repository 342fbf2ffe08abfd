/*
 * Checks the timed offer and the delayed rate reward through their stored preferences, without
 * loading a scene. A test writes the stored values first and then adds the OfferController, which
 * picks them up as it is created; stepping frames or calling its methods moves it on from there.
 * The rate reward needs no object at all, as its static restore call works from two stored flags
 * and the current wave. Debug texts and analytics events are caught by functions placed in
 * ServiceLinks.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/app/ServiceLinks.h"
#include "game/campaign/economy/MoneyForRate.h"
#include "game/campaign/economy/OfferController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "support/GameTest.h"

namespace game {
namespace {

using engine::PlayerPrefs;

class OfferAndRateTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The hook collects the texts instead of sending them, so a test can compare the whole
        // sequence.
        ServiceLinks::postDebugInfo = [this](const std::string& text) { debug.push_back(text); };
    }
    OfferController& MakeOffer() {
        return *engine::GameObject::Create("Offer")->AddComponent<OfferController>();
    }
    std::vector<std::string> debug;
};

TEST_F(OfferAndRateTest, WithoutAStoredOfferOnlyTheWaveCounterMoves) {
    OfferController& offer = MakeOffer();
    // Adding the component is enough for the injector to find it, and it finds this very instance.
    EXPECT_EQ(ZandoltInjector::the().InjectInstance<OfferController>(), engine::Ref<OfferController>(&offer));
    EXPECT_FALSE(offer.offerActive);
    offer.TryShowOffer();
    EXPECT_FALSE(offer.offerActive);

    offer.UpdateOfferCounter();  // absent: the first offer wave, 21
    EXPECT_EQ(PlayerPrefs::GetInt("offerWave", -1), 20);
    // From 1 the first call reaches 0 and the second stays there, so the counter never goes
    // negative. The debug text is sent on each call, even when the number does not move.
    PlayerPrefs::SetInt("offerWave", 1);
    offer.UpdateOfferCounter();
    offer.UpdateOfferCounter();
    EXPECT_EQ(PlayerPrefs::GetInt("offerWave", -1), 0);
    EXPECT_EQ(debug, (std::vector<std::string>{"WAVES UNTIL OFFER: 20", "WAVES UNTIL OFFER: 0",
                                               "WAVES UNTIL OFFER: 0"}));
}

TEST_F(OfferAndRateTest, AStoredOfferCountsDownOnRealTimeAndEnds) {
    // A stored time above zero is what makes the new controller start with its offer active.
    PlayerPrefs::SetFloat("offerTimeLeft", 30.0f);
    PlayerPrefs::SetInt("offerWave", 0);
    PlayerPrefs::SetInt("openedOffer", 1);
    OfferController& offer = MakeOffer();
    ASSERT_TRUE(offer.offerActive);
    engine::Engine::Get().SetTimeScale(0.0f);  // paused: it still counts
    Step(25, 0.4f);                            // 10 s
    EXPECT_NEAR(PlayerPrefs::GetFloat("offerTimeLeft", 0.0f), 20.0f, 1e-3f);
    // About 20 s are left here and there is no warning yet; one more step of 0.4 s leaves 19.6 s
    // and brings it.
    EXPECT_FALSE(offer.shouldWarnOffer());
    Step(1, 0.4f);
    EXPECT_TRUE(offer.shouldWarnOffer());
    // 60 steps of 0.4 s are 24 s, more than the 19.6 s left. The stored time still stops at
    // exactly 0.
    Step(60, 0.4f);
    EXPECT_FALSE(offer.offerActive);
    EXPECT_TRUE(offer.offerEnded());
    EXPECT_EQ(PlayerPrefs::GetFloat("offerTimeLeft", -1.0f), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("openedOffer", -1), 0);
    // The end of an offer also starts the wait for the next one, at 25 waves.
    EXPECT_EQ(PlayerPrefs::GetInt("offerWave", -1), 25);
}

TEST_F(OfferAndRateTest, RewardsAndTimerText) {
    // 3725 s are 1 hour (3600), 2 minutes (120) and 5 seconds, hence "01:02:05".
    PlayerPrefs::SetFloat("offerTimeLeft", 3725.0f);
    PlayerPrefs::SetInt("currentOfferRatio", 25);
    PlayerPrefs::SetInt("currentOfferWave", 21);
    OfferController& offer = MakeOffer();
    EXPECT_EQ(offer.gemsToGive, 120);
    EXPECT_EQ(offer.goldToGive, 5040);
    EXPECT_EQ(offer.xpToGive, 8);
    EXPECT_EQ(offer.FormatTimer(), "01:02:05");

    // The error below is expected, so its echo is turned off to keep the test output readable; the
    // log still counts it.
    engine::Log::SetEchoToStderr(false);
    PlayerPrefs::SetInt("offerIndex", 9);  // not a product
    offer.CalculateOfferRewards();
    engine::Log::SetEchoToStderr(true);
    // An index that is no product leaves the earlier rewards in place and logs one error.
    EXPECT_EQ(offer.gemsToGive, 120);
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 1);
}

TEST_F(OfferAndRateTest, APendingRateRewardIsPaidOnceAtTheNextStart) {
    std::vector<std::string> events;
    ServiceLinks::sendCustomAnalitic = [&](const std::string& name, const std::vector<std::string>&,
                                           const std::vector<std::string>& values) {
        events.push_back(name + " " + values.at(0));
    };
    PlayerPrefsController::_playerWave = 10;
    const float income = static_cast<float>(ConfigPrefsController::GetRateIncome(10));
    // With an income of zero, paying once, twice or not at all would look the same.
    ASSERT_GT(income, 0.0f);

    MoneyForRate::TryRestoreRateMoney();  // not rated
    PlayerPrefs::SetInt("ratedGame", 1);
    MoneyForRate::TryRestoreRateMoney();  // rated, already paid
    EXPECT_EQ(PlayerPrefsController::playerMoney(), 0.0f);

    PlayerPrefs::SetInt("rewardPending", 1);
    MoneyForRate::TryRestoreRateMoney();
    // The first call pays and clears the pending flag, so this one finds nothing to pay. The rated
    // flag stays set, and a single analytics event is sent.
    MoneyForRate::TryRestoreRateMoney();
    EXPECT_EQ(PlayerPrefsController::playerMoney(), income);
    EXPECT_EQ(PlayerPrefs::GetInt("rewardPending", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ratedGame", -1), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"earnSoft Rate"}));
}

TEST_F(OfferAndRateTest, AStoredOfferWaveTooLargeForTheCoinsSaturates) {
    PlayerPrefs::SetFloat("offerTimeLeft", 30.0f);
    PlayerPrefs::SetInt("currentOfferRatio", 25);
    // The coins for this wave do not fit in an int, so they stop at its maximum instead of
    // wrapping round to a negative reward. The experience is 8, the same as at wave 21.
    PlayerPrefs::SetInt("currentOfferWave", 1000000000);
    OfferController& offer = MakeOffer();
    EXPECT_EQ(offer.goldToGive, std::numeric_limits<int>::max());
    EXPECT_EQ(offer.xpToGive, 8);
}

}  // namespace
}  // namespace game
