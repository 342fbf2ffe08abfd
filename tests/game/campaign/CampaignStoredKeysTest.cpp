/*
 * Pins the campaign's stored values to their preference keys, since renaming a key or changing a
 * default would lose or alter what players have already saved. One table drives the same checks
 * over the integer properties, and a second test covers the one flag that is partly derived from
 * others.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/campaign/economy/BankController.h"
#include "game/campaign/economy/OfferController.h"
#include "game/campaign/tavern/TavernController.h"
#include "support/GameTest.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using T = TavernController;

class CampaignStoredKeysTest : public testsupport::GameTest {};

TEST_F(CampaignStoredKeysTest, IntPropertiesReadTheirDefaultAndWriteThrough) {
    struct Property {
        const char* key;
        // What the getter returns while the key is absent; -1 serves where 0 is itself a valid
        // value, as with the bank's level.
        int defaultValue;
        std::function<int()> get;
        std::function<void(int)> set;
    };
    // The current challenge appears twice under different keys: the property in use reads
    // "fixedCurrentChallenge", the legacy one "currentChallenge". Neither may fall back on the
    // other's key. The offer index is written straight to the preferences, so its row checks only
    // the reading.
    const Property properties[] = {
        {"bankLvl", -1, [] { return BankController::bankLevel(); },
         [](int v) { BankController::bankLevel(v); }},
        {"challengesCompleted", 0, [] { return T::challengesCompleted(); },
         [](int v) { T::challengesCompleted(v); }},
        {"challengeActive", 0, [] { return T::challengeActive(); }, [](int v) { T::challengeActive(v); }},
        {"fixedCurrentChallenge", -1, [] { return T::currentChallenge(); },
         [](int v) { T::currentChallenge(v); }},
        {"currentChallenge", -1, [] { return T::LEGACY_currentChallenge(); },
         [](int v) { T::LEGACY_currentChallenge(v); }},
        {"hasWonDaily", 0, [] { return T::hasWonDaily(); }, [](int v) { T::hasWonDaily(v); }},
        {"hasClaimedReward", 0, [] { return T::hasClaimedReward(); }, [](int v) { T::hasClaimedReward(v); }},
        {"firstTime", 0, [] { return T::firstTime(); }, [](int v) { T::firstTime(v); }},
        {"newMission", 0, [] { return T::hasNewMission(); }, [](int v) { T::hasNewMission(v); }},
        {"weekliesCompleted", 0, [] { return T::weekliesCompleted(); },
         [](int v) { T::weekliesCompleted(v); }},
        {"dailiesCompleted", 0, [] { return T::dailiesCompleted(); }, [](int v) { T::dailiesCompleted(v); }},
        {"currentChallengeWave", 0, [] { return T::currentChallengeWave(); },
         [](int v) { T::currentChallengeWave(v); }},
        {"tavernNotification", 1, [] { return T::tavernNotification(); },
         [](int v) { T::tavernNotification(v); }},
        {"iapIndex", 0, [] { return OfferController::currentOfferIndex(); },
         [](int v) { PlayerPrefs::SetInt("iapIndex", v); }},
    };
    for (const Property& p : properties) {
        SCOPED_TRACE(p.key);
        // The default can be seen only while the key is missing, so leftovers of another test
        // would make the next check meaningless.
        ASSERT_FALSE(PlayerPrefs::HasKey(p.key));
        EXPECT_EQ(p.get(), p.defaultValue);
        p.set(3);
        // The fallback of -99 is no property's default, so a setter that wrote to another key
        // would show up here.
        EXPECT_EQ(PlayerPrefs::GetInt(p.key, -99), 3);
        EXPECT_EQ(p.get(), 3);
        // Written by anyone else, read at the next access: no copy is kept.
        PlayerPrefs::SetInt(p.key, 5);
        EXPECT_EQ(p.get(), 5);
    }
}

TEST_F(CampaignStoredKeysTest, MoveToIconIsTheStoredFlagOrAWaitingReward) {
    EXPECT_FALSE(T::moveToIcon());
    T::moveToIcon(true);
    EXPECT_EQ(PlayerPrefs::GetInt("ChallengeMoveToIcon", -1), 1);
    EXPECT_TRUE(T::moveToIcon());
    T::moveToIcon(false);
    EXPECT_EQ(PlayerPrefs::GetInt("ChallengeMoveToIcon", -1), 0);
    EXPECT_FALSE(T::moveToIcon());
    // The flag is still stored as 0, so true can come only from the reward: won and not claimed.
    // Claiming it turns the result false again without touching the flag.
    T::hasWonDaily(1);
    EXPECT_TRUE(T::moveToIcon());  // won, not claimed
    T::hasClaimedReward(1);
    EXPECT_FALSE(T::moveToIcon());
}

}  // namespace
}  // namespace game
