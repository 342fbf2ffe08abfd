// The rate offer's window over the real camp: the rating is stored before the store page opens and
// pays once, 0.3 s later.
#include <gtest/gtest.h>

#include "../battle/BattleSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/campaign/economy/MoneyForRate.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"

namespace {

using game::MoneyForRate;
using Player = game::PlayerPrefsController;

// Runs the camp for 1.1 s before a test asks the battle controller for its rate offer, so the
// window is created the way the game itself creates it.
class MoneyForRateTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        LoadMainScene();
        Play(1.1f);
    }
};

TEST_F(MoneyForRateTest, TheRateButtonStoresTheRatingAndPaysTheWavesRateIncomeOnce) {
    // The wave comes first because the reward shown and paid is the rate income of wave 30.
    Player::playerWave(30);
    Main().CreateRateOffer();
    Step();
    // The battle may hold no rate object, so the component is looked up only when there is one.
    engine::Ref<MoneyForRate> rate(Main().rateObject ? Main().rateObject->GetComponent<MoneyForRate>()
                                                     : nullptr);
    ASSERT_TRUE(rate);
    const int income = game::ConfigPrefsController::GetRateIncome(30);
    EXPECT_EQ(rate->textMoneyReward->text(), engine::FormatNumber(income, "###,###,###"));
    const float before = Player::playerMoney();
    rate->ButtonPressRateGame();
    rate->ButtonPressRateGame();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MoneyForRate::GAME_RATED), 1);
    // Both flags are set while the coins are still unchanged. If the game ended during the delay,
    // the pending flag would let the next start pay the reward.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MoneyForRate::REWARD_PENDING), 1);
    EXPECT_FLOAT_EQ(Player::playerMoney(), before);
    // 0.4 s outlasts the 0.3 s delay. Two presses still add the income once.
    Play(0.4f);
    EXPECT_FLOAT_EQ(Player::playerMoney(), before + static_cast<float>(income));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MoneyForRate::REWARD_PENDING), 0);
    EXPECT_FALSE(rate);
    // Rated: the offer step never makes another rate offer.
    Main().ShowOfferVideo();
    Step();
    EXPECT_FALSE(Main().rateObject);
}

}  // namespace
