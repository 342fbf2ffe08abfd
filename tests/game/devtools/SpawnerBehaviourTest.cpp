// The object-pool example: spawns on its clock, waits while the pool is exhausted, and its clones
// come back to the pool as they fly out of the area.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/resources/Resources.h"
#include "game/app/GameSetup.h"
#include "game/devtools/DevToolsScenes.h"
#include "game/devtools/PoolInstanceBehaviour.h"
#include "game/devtools/SpawnerBehaviour.h"
#include "game/framework/ZandoltPool.h"
#include "support/GameTest.h"

namespace {

class SpawnerBehaviourTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterGame();
    }
    static int Active(const game::ZandoltPool& pool) {
        int n = 0;
        for (const auto& p : pool.poolObjects) n += p && p->gameObject().activeSelf();
        return n;
    }
};

TEST_F(SpawnerBehaviourTest, WaitsWithAFullTimerWhileThePoolIsExhaustedThenSpawnsAtOnce) {
    game::SpawnerBehaviour* spawner = nullptr;
    game::ZandoltPool* pool = nullptr;
    LoadScene("Exhausted", [&] {
        auto* holder = engine::GameObject::Create("Spawner");
        pool = holder->AddComponent<game::ZandoltPool>();
        pool->templateObject = engine::Resources::Load(game::PoolInstanceBehaviour::TEMPLATE_PATH);
        pool->maxPoolSize = 2;
        spawner = holder->AddComponent<game::SpawnerBehaviour>();
        spawner->pool = pool;
        spawner->velocity = {0, 0, 0};  // the clones stay put: nothing comes back by itself
        spawner->spawnTime = 0.25f;
    });
    Step(12, 0.1f);  // 1.2 s: room for four spawns, the pool holds two
    ASSERT_EQ(pool->poolObjects.size(), 2u);
    EXPECT_EQ(Active(*pool), 2);
    EXPECT_GT(spawner->timer, spawner->spawnTime) << "the missed spawn keeps its time";
    const float waiting = spawner->timer;

    pool->poolObjects.front()->gameObject().SetActive(false);
    Step(1, 0.1f);
    EXPECT_EQ(Active(*pool), 2) << "the returned clone goes out again in the next frame";
    EXPECT_FLOAT_EQ(spawner->timer, waiting + 0.1f - spawner->spawnTime);
    EXPECT_EQ(pool->poolObjects.front()->gameObject().GetComponent<game::PoolInstanceBehaviour>()->velocity,
              spawner->velocity);
    EXPECT_EQ(pool->poolObjects.front()->transform().parent(), &spawner->transform());
}

TEST_F(SpawnerBehaviourTest, ClonesLeavingTheAreaGoBackToThePoolAndAreHandedOutAgain) {
    ASSERT_TRUE(game::OpenDevToolsScene(game::kPoolTestScene));
    engine::SceneManager::LoadScene(0);
    Step();
    auto* holder = engine::GameObject::Find("Spawner");
    ASSERT_NE(holder, nullptr);
    auto* pool = holder->GetComponent<game::ZandoltPool>();
    // Each hand-out stamps its clone with the time; more stamps than clones means clones came back.
    std::map<const game::PoolInstance*, float> stamps;
    int handOuts = 0;
    for (int frame = 0; frame < 300; ++frame) {
        Step(1, 1.0f / 30.0f);
        for (const auto& p : pool->poolObjects) {
            auto [it, fresh] = stamps.try_emplace(p.get(), p->lastInstancedTime);
            if (fresh || it->second != p->lastInstancedTime) ++handOuts;
            it->second = p->lastInstancedTime;
        }
    }
    EXPECT_EQ(pool->poolObjects.size(), 4u) << "never more clones than the pool allows";
    // 10 s at one spawn each 0.4 s, the clones leaving the area after about 1.6 s.
    EXPECT_GT(handOuts, 20);
}

}  // namespace
