/*
 * Checks that inverted aiming is a stored switch which counts as on until a value is written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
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
    // The fallback -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(Prefs::GetInt("ChallengeInvertInput", -1), 0);
    EXPECT_FALSE(ChallengeGameManager::invertInput());
    ChallengeGameManager::invertInput(true);
    EXPECT_EQ(Prefs::GetInt("ChallengeInvertInput", -1), 1);
    // A stored 2 reads as not inverted, so being non-zero is not enough.
    Prefs::SetInt("ChallengeInvertInput", 2);
    EXPECT_FALSE(ChallengeGameManager::invertInput());
}

}  // namespace
}  // namespace game
