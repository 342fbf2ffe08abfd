// The damage offer over the real camp: its bonus, its one video and its counters.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../battle/BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/text/Translations.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/economy/DamageForVideo.h"
#include "game/campaign/economy/RewardAnimation.h"
#include "game/data/ConfigPrefsController.h"

namespace {

using game::DamageForVideo;
using Config = game::ConfigPrefsController;

// Opens the offer over a camp that has already run for 1.1 s. Every test instantiates its own
// window, so nothing of an earlier offer is carried into it.
class DamageForVideoTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        LoadMainScene();
        Play(1.1f);
    }
    // Yields an empty reference if the path gives no object or the component is absent; the tests
    // assert it before pressing anything.
    static engine::Ref<DamageForVideo> Open() {
        engine::GameObject* root = engine::InstantiatePath(DamageForVideo::WINDOW_PATH);
        return engine::Ref<DamageForVideo>(root ? root->GetComponent<DamageForVideo>() : nullptr);
    }
};

struct BonusCase {
    const char* name;
    // The number of videos already seen decides the bonus: 20 plus 5 for each, held at 50. Two
    // seen give 30, six reach 50 exactly, and ten would give 70 but stay at 50.
    int seen;
    const char* bonus;
};
void PrintTo(const BonusCase& c, std::ostream* os) {
    *os << c.name;
}

class BonusTable : public DamageForVideoTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusTable, TheBonusRisesByFivePerVideoSeenUpTo50AndTheOfferFreezesTheGame) {
    // The counter is set before the window opens because the text is checked straight after
    // opening, with no frame in between.
    Config::adsVideoDamageCounterSeen = GetParam().seen;
    engine::Ref<DamageForVideo> offer = Open();
    ASSERT_TRUE(offer);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(offer->textDamage->text(),
              std::string("+") + GetParam().bonus + "% " + engine::Translations::Get("NORMAL/damage"));
}

INSTANTIATE_TEST_SUITE_P(DamageForVideo, BonusTable,
                         ::testing::Values(BonusCase{"NoneSeen", 0, "20"}, BonusCase{"TwoSeen", 2, "30"},
                                           BonusCase{"SixSeen", 6, "50"}, BonusCase{"TenSeen", 10, "50"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamageForVideoTest, TwoPressesStartOneVideoThatGrantsTheBonusOnceAndRestoresTheSpeed) {
    Config::adsVideoDamageCounter = 3;
    Config::adsVideoDamageCounterSeen = 2;
    engine::Ref<DamageForVideo> offer = Open();
    ASSERT_TRUE(offer);
    offer->ButtonPressPlayVideo();
    offer->ButtonPressPlayVideo();
    // Both counters move inside the first press, before any frame runs, and the second press
    // changes nothing: the offer counter goes from 3 to 2 and the seen counter from 2 to 3.
    EXPECT_EQ(Config::adsVideoDamageCounter, 2);
    EXPECT_EQ(Config::adsVideoDamageCounterSeen, 3);
    Step();
    EXPECT_TRUE(game::UpgradesController::isExtraDamageActive);
    // The bonus is the one the player was offered, 20 + 2 * 5 = 30 percent. Computing it again
    // from the raised counter of 3 would give 35.
    EXPECT_FLOAT_EQ(game::UpgradesController::extraDamageAmount, 0.3f);
    auto* popUp = engine::FindObjectOfType<game::RewardAnimation>();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->textReward->text(), "+30%");
    // The reward arrives in the first step, and by the end of this second one the window is gone
    // and the game runs at normal speed.
    Step();
    EXPECT_FALSE(offer);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DamageForVideoTest, ClosingLowersTheOfferCounterByTwoAndGrantsNothing) {
    Config::adsVideoDamageCounter = 3;
    engine::Ref<DamageForVideo> offer = Open();
    ASSERT_TRUE(offer);
    offer->ButtonPressClose();
    // A second close must not count again: 3 - 2 leaves 1, whereas two counted closes would leave
    // -1.
    offer->ButtonPressClose();
    Step();
    EXPECT_EQ(Config::adsVideoDamageCounter, 1);
    EXPECT_FALSE(game::UpgradesController::isExtraDamageActive);
    EXPECT_FALSE(offer);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
