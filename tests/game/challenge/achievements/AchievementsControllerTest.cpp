/*
 * Drives the wave check of the achievements controller and reads back which unlocks reached the
 * games service. The fixture creates the controller beside the engine object, and a helper clears
 * the record, runs one check and returns its unlocks. The tests cover registration, the wave and
 * troop conditions, and the limit on the record's length.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../../ui/WindowStackFixture.h"
#include "engine/core/GameObject.h"
#include "game/challenge/achievements/AchievementsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineGPG.h"

namespace game {
namespace {

using P = PlayerPrefsController;
using Unlocks = std::vector<int>;

// The controller with the real engine object, whose play-games stand-in records every unlock.
class AchievementsControllerTest : public uitest::WindowStackTest {
  protected:
    void SetUp() override {
        WindowStackTest::SetUp();
        gpg = &CloudHost();
        achievements = engine::GameObject::Create("Achievements")->AddComponent<AchievementsController>();
    }
    // Clears the record first, so the returned copy holds the unlocks of this one check.
    Unlocks Wave() {
        gpg->unlockedAchievements.clear();
        achievements->CheckAchievementsWave();
        return gpg->unlockedAchievements;
    }
    ZandoltEngineGPG* gpg = nullptr;
    AchievementsController* achievements = nullptr;
};

TEST_F(AchievementsControllerTest, RegistersAndFindsTheEngineObject) {
    EXPECT_EQ(ZandoltInjector::the().InjectInstance<AchievementsController>().get(), achievements);
    EXPECT_TRUE(achievements->zandoltEngine);
    // Destroying the object at once must also remove the controller from the injector, or later
    // lookups would find a dead one.
    engine::DestroyImmediate(&achievements->gameObject());
    EXPECT_FALSE(ZandoltInjector::the().HasInstance<AchievementsController>());
}

TEST_F(AchievementsControllerTest, TheWaveCheckByWaveAndTroopTechnology) {
    struct Case {
        int wave;
        Unlocks expected;
    };
    // Waves 10 and 11, then 30 and 31, sit on either side of a limit. Unlocks come in the check's
    // order, so at wave 31 the new 1 stands before 2.
    for (const Case& c : std::vector<Case>{{10, {}},
                                           {11, {2}},
                                           {30, {2}},
                                           {31, {1, 2}},
                                           {100, {1, 2, 14}},
                                           {250, {1, 2, 14, 15}},
                                           {749, {1, 2, 14, 15, 16}},
                                           {1000, {1, 2, 14, 15, 16, 17, 18}}}) {
        P::playerWave(c.wave);
        EXPECT_EQ(Wave(), c.expected) << "wave " << c.wave;
    }
    // Back to a wave that unlocks nothing, so the lists below come from troop technology alone.
    P::playerWave(1);
    P::UnitsTechRanged[1] = 3;
    P::UnitsTechSpear[2] = 3;
    // One level short of the 3 that unlocks 13 further down.
    P::UnitsTechSpear[1] = 2;
    EXPECT_EQ(Wave(), (Unlocks{11, 12}));
    EXPECT_EQ(Wave(), (Unlocks{11, 12})) << "a check unlocks again what still holds";
    P::UnitsTechSpear[1] = 3;
    EXPECT_EQ(Wave(), (Unlocks{11, 12, 13}));
}

TEST_F(AchievementsControllerTest, ALongSessionKeepsOnlyTheNewestUnlocks) {
    P::playerWave(1000);  // seven unlocks a check
    // 200 checks of seven unlocks make 1400 records. The oldest are dropped, and the last seven
    // must still be one complete check in order.
    for (int i = 0; i < 200; ++i) achievements->CheckAchievementsWave();
    const Unlocks& unlocked = gpg->unlockedAchievements;
    EXPECT_EQ(unlocked.size(), ZandoltEngineGPG::kUnlocksKept);
    EXPECT_EQ(Unlocks(unlocked.end() - 7, unlocked.end()), (Unlocks{1, 2, 14, 15, 16, 17, 18}));
}

}  // namespace
}  // namespace game
