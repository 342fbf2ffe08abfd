// The falling gem that purchases and rewards drop, as the in-app purchase component drops them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../battle/BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/campaign/economy/AnimationCrystalIAP.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineIAP.h"

namespace {

using game::AnimationCrystalIAP;

class AnimationCrystalIAPTest : public battletest::BattleSceneTest {};

TEST_F(AnimationCrystalIAPTest, GemsFallToADrawnPointTurningThenFadeAndGoEvenWhileTheGameIsFrozen) {
    LoadMainScene();
    // With game time stopped, the fall and the fade below can only pass if the gems move on
    // unscaled time.
    engine::Time::SetTimeScale(0.0f);
    game::ZandoltEngineIAP* iap = engine::FindObjectOfType<game::ZandoltEngineIAP>();
    // Refs turn false once their object is destroyed, which the last check relies on.
    std::vector<engine::Ref<AnimationCrystalIAP>> gems;
    // A scene without the purchase component still gets its twelve gems, straight from their path.
    if (iap) {
        iap->DropGems(12);
    } else {
        for (int i = 0; i < 12; ++i) engine::InstantiatePath(AnimationCrystalIAP::CRYSTAL_PATH);
    }
    for (AnimationCrystalIAP* gem : engine::Engine::Get().FindObjectsOfType<AnimationCrystalIAP>()) {
        // All at once, so that one moment shows every gem landed.
        gem->maxDelay = 0.0f;
        gems.emplace_back(gem);
    }
    ASSERT_EQ(gems.size(), 12u);
    for (const auto& gem : gems) {
        // The landing point and the turn are drawn before the first step, so their ranges can be
        // checked while the gem still hangs at height 400.
        EXPECT_LE(std::abs(gem->targetPosition.x), 250.0f);
        EXPECT_LE(std::abs(gem->targetPosition.y), 20.0f);
        EXPECT_LE(std::abs(gem->targetRotation), 70.0f);
        EXPECT_FLOAT_EQ(gem->transformCrystal->anchoredPosition().y, 400.0f);
    }
    Step(48);  // 1.6 s: every gem has landed and is fading
    for (const auto& gem : gems) {
        ASSERT_TRUE(gem);
        // Angles are read back between 0 and 360, so a drawn turn of -70 is compared as 290.
        EXPECT_NEAR(gem->transformCrystal->anchoredPosition().y, gem->targetPosition.y, 0.01f);
        EXPECT_NEAR(gem->transformCrystal->transform().localEulerAngles().z,
                    std::fmod(gem->targetRotation + 360.0f, 360.0f), 0.5f);
    }
    Step(16);  // 2.13 s
    // 48 + 16 = 64 steps of a thirtieth of a second have passed, and each gem has destroyed
    // itself.
    for (const auto& gem : gems) EXPECT_FALSE(gem);
}

}  // namespace
