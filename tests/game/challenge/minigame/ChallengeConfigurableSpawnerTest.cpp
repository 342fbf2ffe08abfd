// The spawner's timing, and a frozen game.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/TimeController.h"
#include "game/challenge/minigame/ChallengeArrowBehaviour.h"

namespace minigametest {
namespace {

class ChallengeConfigurableSpawnerTest : public MiniGameTest {};

TEST_F(ChallengeConfigurableSpawnerTest, UnitsSpawnAfterTheirMomentOneAFrame) {
    StartGame();
    SkipTutorial();
    SetQuestIndex(0);
    // A one-second wave: at its start, twice in the middle and at its end.
    engine::Resources::RegisterAsset("Challenge/WaveConfig/ChallengeWaveConfig_0", [] {
        std::string error;
        return std::shared_ptr<engine::Asset>(game::ChallengeWaveConfig::Parse(
            R"({"duration":1,"faction":2,"positions":[0,50,50,100],"enemyLevel":[0,0,1,0],"enemyType":[0,1,2,3]})",
            error));
    });
    engine::SceneManager::LoadScene("DailyMissionScene");
    for (int i = 0; i < 5 && !game::ZandoltInjector::the().HasInstance<game::ChallengeConfigurableSpawner>(); ++i)
        Frames(1);
    game::ChallengeConfigurableSpawner& spawner = Spawner();
    // It starts and updates in the frame it is activated.
    ASSERT_EQ(spawner.lastSpawnIndex, 1);
    EXPECT_EQ(Manager().waveTotalUnits, 4);
    std::vector<std::pair<int, float>> spawns{{0, spawner.waveSpawnCounter}};  // index spawned, counter then
    for (int i = 0; i < 45; ++i) {
        const int before = spawner.lastSpawnIndex;
        Frames(1);
        if (spawner.lastSpawnIndex != before) spawns.emplace_back(before, spawner.waveSpawnCounter);
    }
    ASSERT_EQ(spawns.size(), 4u);
    EXPECT_NEAR(spawns[0].second, kFrame, 1e-4);  // the first frame in which time has passed
    EXPECT_GT(spawns[1].second, 0.5f);
    EXPECT_LE(spawns[1].second, 0.5f + kFrame);
    EXPECT_NEAR(spawns[2].second, spawns[1].second + kFrame, 1e-4);  // the next frame
    EXPECT_GT(spawns[3].second, 1.0f);
    EXPECT_LE(spawns[3].second, 1.0f + kFrame);
    // Gallic data by level and type, the siege engine from its people's template.
    auto units = spawner.gameObject().GetComponentsInChildren<game::ChallengeEnemyBehaviour>();
    ASSERT_EQ(units.size(), 4u);
    EXPECT_EQ(units[2]->enemyData, engine::Resources::LoadAsset<game::ChallengeEnemyData>(
                                       "Challenge/SoldierData/Gaul/Advanced/Mounted"));
    EXPECT_EQ(units[3]->gameObject().name(), "ChallengeEnemySiege2(Clone)");
    EXPECT_FLOAT_EQ(units[3]->deathDelay, 0.0f);
    EXPECT_FLOAT_EQ(units[0]->deathDelay, 0.4f);
}

TEST_F(ChallengeConfigurableSpawnerTest, NothingMovesWhileTheGameIsFrozen) {
    EnterMiniGame(0);
    Frames(40);
    Press(kFlatShot);
    Frames(10);
    Release(kFlatShot);
    Frames(2);
    auto arrows = engine::FindObjectsOfType<game::ChallengeArrowBehaviour>();
    ASSERT_EQ(arrows.size(), 1u);
    auto units = Spawner().gameObject().GetComponentsInChildren<game::ChallengeEnemyBehaviour>();
    ASSERT_FALSE(units.empty());
    Service<game::TimeController>().FreezeGame();
    const float counter = Spawner().waveSpawnCounter;
    const int spawned = Spawner().lastSpawnIndex;
    const engine::Vector3 arrowAt = arrows[0]->transform().position();
    const engine::Vector3 unitAt = units[0]->transform().position();
    // A full draw held while frozen does nothing either.
    Press(kFlatShot);
    Frames(300);
    Release(kFlatShot);
    Frames(2);
    EXPECT_EQ(Spawner().waveSpawnCounter, counter);
    EXPECT_EQ(Spawner().lastSpawnIndex, spawned);
    EXPECT_EQ(arrows[0]->transform().position(), arrowAt);
    EXPECT_EQ(units[0]->transform().position(), unitAt);
    EXPECT_EQ(Archer().arrowPower, 0.0f);
    EXPECT_EQ(engine::FindObjectsOfType<game::ChallengeArrowBehaviour>().size(), 1u);
}

}  // namespace
}  // namespace minigametest
