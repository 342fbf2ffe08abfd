// The developer's keyboard cheat, in the camp where developer builds carry it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/app/GameSetup.h"
#include "game/data/PlayerPrefsController.h"
#include "game/data/PlayerPrefsKeys.h"
#include "game/devtools/test.h"
#include "game/framework/ZandoltEventHandler.h"
#include "support/GameTest.h"

namespace {

using engine::Input;
using engine::KeyCode;

// One key change, applied before the frame of its index.
struct KeyStep {
    // Counted from 0, where frame 0 is the first step the test runs after SetUp.
    int frame;
    KeyCode key;
    bool down;
};

// A key script and the number of grants it has to cause. Steps that share a frame are pushed in
// list order before that frame runs.
struct KeyPlay {
    const char* name;
    std::vector<KeyStep> steps;
    int grants;
};

// Makes googletest print the case's name for the parameter instead of its raw bytes.
void PrintTo(const KeyPlay& c, std::ostream* os) {
    *os << c.name;
}

class testTest : public testsupport::GameTest, public ::testing::WithParamInterface<KeyPlay> {
  protected:
    // The camp is loaded and stepped once before the callbacks are added, so gains reported during
    // loading are not recorded.
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterGame();
        engine::SceneManager::LoadScene("MainScene");
        Step();
        game::ZandoltEventHandler::onCurrencyGained.AddCallback(
            engine::Callback<int>::Lambda([this](int d) { gems.push_back(d); }));
        game::ZandoltEventHandler::onMoneyGained.AddCallback(
            engine::Callback<float>::Lambda([this](float d) { coins.push_back(d); }));
    }
    // Counts the gem gains of exactly the cheat's amount, so gains of another size in the camp do
    // not disturb the result.
    int CheatGrants() const {
        int n = 0;
        for (int d : gems) n += d == game::test::CHEAT_GEMS;
        return n;
    }
    std::vector<int> gems;
    std::vector<float> coins;
};

TEST_P(testTest, GrantsOnlyWhenKGoesDownWhileMIsHeld) {
    const KeyPlay& c = GetParam();
    // Read after SetUp has loaded the camp, so the later comparison covers just the frames in
    // which keys are played.
    const int gemsBefore = game::PlayerPrefsController::playerGems();
    const float coinsBefore = game::PlayerPrefsController::playerMoney();
    int last = 0;
    for (const KeyStep& s : c.steps) last = std::max(last, s.frame);
    // Runs one frame past the last key change, so a late or repeated grant would still be counted.
    // For MHeldKPressedTwice the last change is at frame 3, which makes five steps, 0 to 4.
    for (int frame = 0; frame <= last + 1; ++frame) {
        for (const KeyStep& s : c.steps)
            if (s.frame == frame) Input::PushKey(s.key, s.down);
        Step();
    }
    EXPECT_EQ(CheatGrants(), c.grants);
    int cheatCoins = 0;
    for (float d : coins) cheatCoins += d == game::test::CHEAT_COINS;
    EXPECT_EQ(cheatCoins, c.grants) << "the coins-gained event carries the amount";
    if (c.grants > 0) {
        // Through the player-state properties: stored at once, not only in memory.
        EXPECT_GE(game::PlayerPrefsController::playerGems(), gemsBefore + c.grants * game::test::CHEAT_GEMS);
        // The stored number is compared with the one the property returns, which shows that the
        // grant reached the preferences too. The gem total may exceed the granted sum, while the
        // coin total below has to match it.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(game::PlayerPrefsKeys::playerGems.name)),
                  game::PlayerPrefsController::playerGems());
        EXPECT_FLOAT_EQ(game::PlayerPrefsController::playerMoney(), coinsBefore + c.grants * game::test::CHEAT_COINS);
    }
}

// The trigger is K going down while M is already held or goes down in the same frame. Holding K
// and adding M later therefore gives nothing, and K has to be released and pressed again for a
// second grant.
INSTANTIATE_TEST_SUITE_P(
    , testTest,
    ::testing::Values(
        KeyPlay{"MAndKInOneFrame", {{0, KeyCode::M, true}, {0, KeyCode::K, true}}, 1},
        KeyPlay{"MHeldThenK", {{0, KeyCode::M, true}, {2, KeyCode::K, true}}, 1},
        KeyPlay{"MHeldKPressedTwice",
                {{0, KeyCode::M, true}, {1, KeyCode::K, true}, {2, KeyCode::K, false}, {3, KeyCode::K, true}},
                2},
        KeyPlay{"KHeldThenM", {{0, KeyCode::K, true}, {2, KeyCode::M, true}}, 0},
        KeyPlay{"KAlone", {{0, KeyCode::K, true}}, 0},
        KeyPlay{"MReleasedBeforeK", {{0, KeyCode::M, true}, {1, KeyCode::M, false}, {2, KeyCode::K, true}}, 0}),
    [](const ::testing::TestParamInfo<KeyPlay>& info) { return std::string(info.param.name); });

// A separate fixture without parameters; its test loads no scene and pushes no keys.
class testCheatLimit : public testsupport::GameTest {};

TEST_F(testCheatLimit, StopsAtTheLargestGemCountInsteadOfWrapping) {
    game::RegisterGame();
    // Five below the largest int, so a grant of more than five gems has to be cut off at the
    // limit. Plain signed addition would overflow here, which is undefined in C++.
    game::PlayerPrefsController::playerGems(INT32_MAX - 5);
    game::test cheat;
    // Called directly on a local object, so the grant is tested without the key check.
    cheat.Fun();
    EXPECT_EQ(game::PlayerPrefsController::playerGems(), INT32_MAX);
}

}  // namespace
