#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/challenge/achievements/AchievementsController.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/data/PlayerPrefsController.h"
#include "support/GameTest.h"

namespace game {
namespace {

using P = PlayerPrefsController;
using Prefs = engine::PlayerPrefs;

class ChallengeStateTest : public testsupport::GameTest {};

TEST_F(ChallengeStateTest, AimingIsInvertedUnlessTheStoredSwitchSaysOtherwise) {
    EXPECT_TRUE(ChallengeGameManager::invertInput());
    ChallengeGameManager::invertInput(false);
    EXPECT_EQ(Prefs::GetInt("ChallengeInvertInput", -1), 0);
    EXPECT_FALSE(ChallengeGameManager::invertInput());
    ChallengeGameManager::invertInput(true);
    EXPECT_EQ(Prefs::GetInt("ChallengeInvertInput", -1), 1);
    Prefs::SetInt("ChallengeInvertInput", 2);
    EXPECT_FALSE(ChallengeGameManager::invertInput());
}

TEST_F(ChallengeStateTest, WaveCheckUnlocksByWaveAndTroopTechnology) {
    std::vector<int> unlocked;
    AchievementsController::unlockAchievement = [&](int a) { unlocked.push_back(a); };
    auto* achievements = engine::GameObject::Create("achievements")->AddComponent<AchievementsController>();

    struct Case {
        int wave;
        std::vector<int> expected;
    };
    for (const Case& c : std::vector<Case>{{10, {}},
                                           {11, {2}},
                                           {30, {2}},
                                           {31, {1, 2}},
                                           {100, {1, 2, 14}},
                                           {250, {1, 2, 14, 15}},
                                           {749, {1, 2, 14, 15, 16}},
                                           {1000, {1, 2, 14, 15, 16, 17, 18}}}) {
        SCOPED_TRACE(c.wave);
        unlocked.clear();
        P::playerWave(c.wave);
        achievements->CheckAchievementsWave();
        EXPECT_EQ(unlocked, c.expected);
    }

    P::playerWave(1);
    P::UnitsTechRanged[1] = 3;
    P::UnitsTechSpear[2] = 3;
    P::UnitsTechSpear[1] = 2;
    unlocked.clear();
    achievements->CheckAchievementsWave();
    achievements->CheckAchievementsWave();
    EXPECT_EQ(unlocked, (std::vector<int>{11, 12, 11, 12})) << "a check unlocks again what still holds";
    P::UnitsTechSpear[1] = 3;
    unlocked.clear();
    achievements->CheckAchievementsWave();
    EXPECT_EQ(unlocked, (std::vector<int>{11, 12, 13}));
}

}  // namespace
}  // namespace game
