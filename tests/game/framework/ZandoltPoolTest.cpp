/*
 * Tests a pool that clones a template and hands the clones out again after use. A caller returns a
 * clone simply by switching it off, which puts it in a queue that GetInstance serves before making
 * a new one. At the size limit the pool either takes back the clone handed out longest ago or
 * gives an empty reference, depending on a flag.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/framework/ZandoltPool.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class ZandoltPoolTest : public testsupport::EngineTest {
  protected:
    // A maxSize of -1 sets no limit for the tests that use it.
    ZandoltPool& MakePool(int maxSize, bool fifo) {
        engine::Resources::RegisterTemplate("Test/Pooled", [](engine::GameObject&) {});
        auto* pool = engine::GameObject::Create("Pool")->AddComponent<ZandoltPool>();
        pool->templateObject = engine::Resources::Load("Test/Pooled");
        pool->maxPoolSize = maxSize;
        pool->fifoWhenFull = fifo;
        // The start empties poolObjects, so it has to run before the first clone is made.
        Step();  // the pool's start
        return *pool;
    }
};

TEST_F(ZandoltPoolTest, ReusesSwitchedOffClonesInTheOrderTheyWereSwitchedOff) {
    ZandoltPool& pool = MakePool(-1, false);
    auto a = pool.GetInstance(true);
    auto b = pool.GetInstance(true);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->pool, engine::Ref<ZandoltPool>(&pool));
    EXPECT_EQ(pool.poolObjects.size(), 2u);

    // Switched off in the order b, a, so b must come back first although a was made first.
    b->gameObject().SetActive(false);
    a->gameObject().SetActive(false);
    ASSERT_EQ(pool.inactiveObjects.size(), 2u);

    auto first = pool.GetInstance(true);
    EXPECT_EQ(first, b);
    EXPECT_TRUE(first->gameObject().activeSelf());
    // Passing false hands the clone out still switched off, leaving it to the caller to switch it
    // on.
    auto second = pool.GetInstance(false);
    EXPECT_EQ(second, a);
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_EQ(pool.poolObjects.size(), 2u);
}

TEST_F(ZandoltPoolTest, AtItsLimitHandsOutTheOldestOrNothing) {
    {
        ZandoltPool& fifo = MakePool(2, true);
        auto a = fifo.GetInstance(true);
        // The steps between calls give each hand-out its own time, so there is one oldest clone.
        Step();
        auto b = fifo.GetInstance(true);
        Step();
        EXPECT_EQ(fifo.GetInstance(true), a);  // handed out longest ago, though still in use
        Step();
        // Handing a out again renewed its time, which leaves b as the oldest.
        EXPECT_EQ(fifo.GetInstance(true), b);
        EXPECT_EQ(fifo.poolObjects.size(), 2u);
    }
    ZandoltPool& strict = MakePool(2, false);
    EXPECT_TRUE(strict.GetInstance(true));
    EXPECT_TRUE(strict.GetInstance(true));
    EXPECT_FALSE(strict.GetInstance(true));
    EXPECT_EQ(strict.poolObjects.size(), 2u);
}

TEST_F(ZandoltPoolTest, ACloneSwitchedOffTwiceStandsTwiceInTheQueue) {
    ZandoltPool& pool = MakePool(1, false);
    auto a = pool.GetInstance(true);
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    a->gameObject().SetActive(false);
    // Each switch-off adds an entry without looking for an earlier one. The single clone is thus
    // handed out twice, to two callers, before the limit of 1 gives nothing.
    EXPECT_EQ(pool.inactiveObjects.size(), 2u);
    EXPECT_EQ(pool.GetInstance(true), a);
    EXPECT_EQ(pool.GetInstance(true), a);
    EXPECT_FALSE(pool.GetInstance(true));
}

TEST_F(ZandoltPoolTest, AStartDiscardsWhatTheEditorLeftAndADestroyedCloneIsNeverHandedOut) {
    ZandoltPool& pool = MakePool(-1, false);
    auto a = pool.GetInstance(true);
    auto b = pool.GetInstance(true);
    a->gameObject().SetActive(false);
    // The clone is waiting in the queue when it is destroyed, so the next request must pass over
    // its entry and make a new one.
    engine::Destroy(&a->gameObject());
    Step();
    EXPECT_FALSE(a);
    auto next = pool.GetInstance(true);
    ASSERT_TRUE(next);
    EXPECT_NE(next, b);
    EXPECT_EQ(pool.poolObjects.size(), 2u);  // b and the new clone

    engine::Resources::RegisterTemplate("Test/Pooled", [](engine::GameObject&) {});
    auto* fresh = engine::GameObject::Create("Pool2")->AddComponent<ZandoltPool>();
    // Put in before the start has run, as a clone saved with the scene would be.
    fresh->poolObjects.push_back(b);
    Step();
    EXPECT_TRUE(fresh->poolObjects.empty());
}

TEST_F(ZandoltPoolTest, WithoutATemplateHandsOutNothing) {
    auto* pool = engine::GameObject::Create("Pool")->AddComponent<ZandoltPool>();
    Step();
    // The error is expected, so it is kept off the console; it is still counted below.
    engine::Log::SetEchoToStderr(false);
    EXPECT_FALSE(pool->GetInstance(true));
    engine::Log::SetEchoToStderr(true);
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 1);
}

}  // namespace
}  // namespace game
