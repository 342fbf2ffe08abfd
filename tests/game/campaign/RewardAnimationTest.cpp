// The reward pop-up made through the game's own link, as the bank and the offers make it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../battle/BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/ServiceLinks.h"
#include "game/campaign/economy/RewardAnimation.h"

namespace {

using game::RewardAnimation;

struct AmountCase {
    const char* name;
    int amount;
    const char* shown;
};
void PrintTo(const AmountCase& c, std::ostream* os) {
    *os << c.name;
}

// The TEST_F below shares this fixture and has no parameter, so nothing in SetUp may call
// GetParam.
class RewardAnimationTest : public battletest::BattleSceneTest,
                            public ::testing::WithParamInterface<AmountCase> {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        LoadMainScene();
    }
};

// The number goes through the int form of SetData, which adds the separators: 1234567 becomes
// "1,234,567", and 0 still gives one digit. The test below passes ready-made text instead.
TEST_P(RewardAnimationTest, AnAmountIsGroupedByThousands) {
    engine::GameObject* root = engine::InstantiatePath(RewardAnimation::MONEY_PATH);
    ASSERT_NE(root, nullptr);
    RewardAnimation* reward = root->GetComponent<RewardAnimation>();
    reward->SetData(GetParam().amount);
    EXPECT_EQ(reward->textReward->text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(RewardAnimation, RewardAnimationTest,
                         ::testing::Values(AmountCase{"Thousands", 2500, "2,500"}, AmountCase{"Zero", 0, "0"},
                                           AmountCase{"Millions", 1234567, "1,234,567"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardAnimationTest, ThePopUpGrowsFadesAndGoesIn225sOfRealTimeWhileTheGameIsFrozen) {
    // With the scale at 0 scaled time stands still, so any growth or fade seen below must run on
    // unscaled time.
    engine::Time::SetTimeScale(0.0f);
    game::ServiceLinks::ShowReward(RewardAnimation::CRYSTAL_PATH, "20");
    auto* found = engine::FindObjectOfType<RewardAnimation>();
    ASSERT_NE(found, nullptr);
    // The Ref turns false once the pop-up is destroyed, which the last check relies on; the raw
    // pointer could not tell.
    engine::Ref<RewardAnimation> reward(found);
    EXPECT_EQ(reward->textReward->text(), "20");
    EXPECT_FLOAT_EQ(reward->myTransform->transform().localScale().x, 0.5f);
    Step(30);  // 1 s: growing
    const float grown = reward->myTransform->transform().localScale().x;
    EXPECT_GT(grown, 0.5f);
    EXPECT_LT(grown, 1.0f);
    Step(18);  // 1.6 s: grown, fading
    EXPECT_FLOAT_EQ(reward->myTransform->transform().localScale().x, 1.0f);
    EXPECT_LT(reward->myGroup->alpha, 1.0f);
    EXPECT_LT(reward->textReward->color().a, 1.0f);
    // A step is 1/30 s, so the end at 2.25 s is bracketed: still alive after 63 steps (2.1 s),
    // gone after 71 (about 2.37 s).
    Step(15);  // 2.1 s
    EXPECT_TRUE(reward);
    Step(8);  // 2.37 s
    EXPECT_FALSE(reward);
}

}  // namespace
