/*
 * Checks how a SingletonNew class finds, creates and gives up its single instance as scenes come
 * and go. Each test loads a scene that holds none, one or two Bridge components and then asks for
 * Bridge::Instance(). The returned reference, the engine's object count and the recorded log lines
 * together show whether an existing object was used, a new one was made or the request was
 * refused. The state behind Instance() outlives a scene change, so the order of loads and calls
 * matters within each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/framework/SingletonNew.h"
#include "support/GameTest.h"

namespace game {
namespace {

// The class passes itself as the template argument, which gives it an Instance() of its own type.
// Its name also appears in the created object's name and in the log lines checked below.
class Bridge : public SingletonNew<Bridge> {
  public:
    int value = 0;
};

class SingletonNewTest : public testsupport::GameTest {
  protected:
    // The echo to stderr is switched off because several tests provoke warnings and errors on
    // purpose; the listener still records them for CountLines.
    void SetUp() override {
        GameTest::SetUp();
        engine::Log::SetEchoToStderr(false);
        listener_ = engine::Log::AddListener([this](const engine::LogMessage& m) { lines.push_back(m); });
    }
    // The listener captures this fixture, so it is removed before the fixture goes away. The echo
    // is switched on again for the tests that follow.
    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        engine::Log::SetEchoToStderr(true);
        GameTest::TearDown();
    }
    // rfind with position 0 can match only at the very start, so this is a prefix test:
    // "[Singleton]" counts each line of the given type that begins with it.
    int CountLines(engine::LogType type, const std::string& start) const {
        int n = 0;
        for (const auto& m : lines)
            if (m.type == type && m.text.rfind(start, 0) == 0) ++n;
        return n;
    }
    std::vector<engine::LogMessage> lines;

  private:
    int listener_ = 0;
};

TEST_F(SingletonNewTest, FindsTheInstanceThatTheLoadedSceneHolds) {
    LoadScene("Held", [] { engine::GameObject::Create("SDK")->AddComponent<Bridge>()->value = 7; });
    // Taken after the load, so an object created by the lookup itself would show as a difference.
    const size_t objectsBefore = engine::Engine::Get().objectCount();

    engine::Ref<Bridge> first = Bridge::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value, 7);
    EXPECT_EQ(first->gameObject().name(), "SDK");
    EXPECT_EQ(Bridge::Instance(), first);
    EXPECT_EQ(engine::Engine::Get().objectCount(), objectsBefore);
    EXPECT_EQ(CountLines(engine::LogType::Log, "[Singleton]"), 0);
}

TEST_F(SingletonNewTest, CreatesAPersistentObjectNamedAfterTheClassWhenAbsent) {
    LoadScene("Empty", [] {});
    engine::Ref<Bridge> created = Bridge::Instance();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->gameObject().name(), "Bridge");
    EXPECT_EQ(Bridge::Instance(), created);
    // The expected prefix stops right after the class name, without the closing quote, so the rest
    // of the message is left open.
    ASSERT_EQ(CountLines(engine::LogType::Log,
                         "[Singleton] An instance of Bridge is needed in the scene, so 'Bridge"),
              1);

    // It survives a scene change and stays the instance.
    LoadScene("Other", [] {});
    // A reference turns false when its object is destroyed, as the next test shows, so this proves
    // the created object outlived the scene change.
    EXPECT_TRUE(created);
    EXPECT_EQ(Bridge::Instance(), created);
}

TEST_F(SingletonNewTest, YieldsNothingForGoodOnceAnInstanceWasDestroyed) {
    LoadScene("Held", [] { engine::GameObject::Create("SDK")->AddComponent<Bridge>(); });
    engine::Ref<Bridge> held = Bridge::Instance();
    ASSERT_TRUE(held);

    // Loading another scene destroys the scene's instance.
    LoadScene("Next", [] {});
    EXPECT_FALSE(held);
    const size_t objectsBefore = engine::Engine::Get().objectCount();
    // Both calls have to come back empty and each one logs its own warning, hence the count of two
    // below. The unchanged object count shows that no replacement was made.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(Bridge::Instance());
    EXPECT_EQ(engine::Engine::Get().objectCount(), objectsBefore);
    EXPECT_EQ(CountLines(engine::LogType::Warning,
                         "[Singleton] Instance 'Bridge' already destroyed on application quit. Won't create "
                         "again - returning null."),
              2);
    // Further frames do not lift the refusal.
    Step(3);
    EXPECT_FALSE(Bridge::Instance());
}

TEST_F(SingletonNewTest, TwoInstancesInTheScenesLogTheErrorAndCreateNoThird) {
    LoadScene("Twice", [] {
        engine::GameObject::Create("A")->AddComponent<Bridge>();
        engine::GameObject::Create("B")->AddComponent<Bridge>();
    });
    engine::Ref<Bridge> found = Bridge::Instance();
    ASSERT_TRUE(found);
    // Either object is accepted, since the test does not fix which of the two is found.
    EXPECT_TRUE(found->gameObject().name() == "A" || found->gameObject().name() == "B");
    EXPECT_EQ(engine::FindObjectsOfType<Bridge>().size(), 2u);
    EXPECT_EQ(
        CountLines(engine::LogType::Error,
                   "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                   "Reopenning the scene might fix it."),
        1);
}

TEST_F(SingletonNewTest, ResetGivesAFreshStart) {
    LoadScene("Empty", [] {});
    ASSERT_TRUE(Bridge::Instance());
    // Without the reset of the statics, the next Instance() would stay empty, as it does after a
    // scene change has destroyed the instance.
    engine::Engine::Get().Reset();  // destroys the instance, then resets the statics
    LoadScene("Empty", [] {});
    EXPECT_TRUE(Bridge::Instance());
}

}  // namespace
}  // namespace game
