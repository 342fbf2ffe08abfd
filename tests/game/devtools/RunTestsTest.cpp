// The injector self-test in the orders and gaps a scene can give it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/devtools/InjectorDependency1.h"
#include "game/devtools/InjectorTestValues.h"
#include "game/devtools/RunTests.h"
#include "game/framework/SetDataAssets.h"
#include "game/framework/SetDataAssetsByKey.h"
#include "game/framework/ZandoltInjector.h"
#include "support/GameTest.h"

namespace {

using game::RunTests;

// Each test builds its scene from the helpers below. The order in which it calls them is part of
// the case, because it decides whether the dependency or the test starts first. The helpers are
// static so that the scene lambdas can call them without capturing the fixture.
class RunTestsTest : public testsupport::GameTest {
  protected:
    // Supplies the two data assets that RunTests looks up, one by type and one under its key.
    // Their texts differ, so the log shows which of the two lookups delivered an asset.
    static void AddRegistrars() {
        auto asset = [](const std::string& text) {
            auto a = std::make_shared<game::InjectedDataAsset>();
            a->testString = text;
            return a;
        };
        auto* holder = engine::GameObject::Create("Registrars");
        holder->AddComponent<game::SetDataAssets>()->objectsToSet = {asset("by type")};
        holder->AddComponent<game::SetDataAssetsByKey>()->objectsToSet = {{RunTests::DATA_ASSET_KEY, asset("by key")}};
    }
    static void AddDependency() { engine::GameObject::Create("Dependency")->AddComponent<game::InjectorDependency1>(); }
    static RunTests* AddTest() { return engine::GameObject::Create("RunTests")->AddComponent<RunTests>(); }
};

TEST_F(RunTestsTest, StartingAfterItsDependencyFindsItAndRunsTheDelegatedCallbacksAtOnce) {
    devtest::LogLines log;
    LoadScene("DependencyFirst", [] {
        AddRegistrars();
        AddDependency();
        AddTest();
    });
    Step();
    // With the dependency already started, the values appear twice: once from the direct lookup at
    // the top and again right under the delegated heading, before the live reference heading. A
    // callback that had to wait would log after that last heading and break the order.
    const std::vector<std::string> expected{"3.14",
                                            "RGBA(1.000, 0.000, 0.000, 1.000)",
                                            "Testing data asset injection",
                                            "by type",
                                            "by key",
                                            "Testing delegated injection",
                                            "3.14",
                                            "RGBA(1.000, 0.000, 0.000, 1.000)",
                                            "1, 2, 3",
                                            "1",
                                            "Testing live reference injection"};
    auto lines = log.From("3.14");
    // resize would pad a shorter log with empty strings, so the length is checked first. Cutting
    // the list then leaves out the later lines, which this test does not compare.
    ASSERT_GE(lines.size(), expected.size());
    lines.resize(expected.size());
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(log.Count(RunTests::INJECTION_ERROR), 0);
}

TEST_F(RunTestsTest, WithoutItsRegistrarsTheStartStepStopsWithALogLine) {
    devtest::LogLines log;
    LoadScene("NoRegistrars", [] {
        AddTest();
        AddDependency();
    });
    Step(3);
    // The heading is logged before the asset lookup fails, so it appears once. Three steps have
    // run by now, so a start step that was tried again would raise this count and the error count
    // below.
    EXPECT_EQ(log.Count("Testing data asset injection"), 1);
    EXPECT_EQ(log.Count("Testing delegated injection"), 0) << "the rest of the start step is skipped";
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 1);
    // The error has to name the type that could not be found.
    EXPECT_NE(engine::Log::LastMessage().find("InjectedDataAsset"), std::string::npos);
}

TEST_F(RunTestsTest, TheTimedValuesAreRegisteredOnceInTheFirstFrameAfterOneSecond) {
    devtest::LogLines log;
    LoadScene("Timed", [] {
        AddRegistrars();
        AddTest();
        AddDependency();
    });
    const std::string timed = game::TimedTestValue().stringValue;
    const float start = engine::Time::time();
    // A negative value means not seen yet. The loop ends at the first sighting or after 90 frames,
    // which is 9 s of game time, so a value that never comes fails the test instead of hanging it.
    float firstSeen = -1.0f;
    for (int frame = 0; frame < 90 && firstSeen < 0; ++frame) {
        Step(1, 0.1f);
        if (log.Count(timed) > 0) firstSeen = engine::Time::time() - start;
    }
    ASSERT_GT(firstSeen, 0.0f) << "never registered";
    // Frames of 0.1 s: the first frame past 1 s of game time since the start.
    EXPECT_GT(firstSeen, 1.0f);
    // At 0.1 s a frame, a sighting at about 1.1 s is expected; one at 1.3 s would be too late.
    EXPECT_LT(firstSeen, 1.25f);
    // Three more seconds give a repeated registration time to show up in the count.
    Step(30, 0.1f);
    EXPECT_EQ(log.Count(timed), 2) << "one by type and one by key, never again";
    EXPECT_TRUE(game::ZandoltInjector::the().HasInstance(RunTests::TIMED_TEST_VALUE_KEY));
}

TEST_F(RunTestsTest, LoggingEveryFrameShowsTheLiveValuesOnceTheDependencyHasRun) {
    devtest::LogLines log;
    LoadScene("Live", [] {
        AddRegistrars();
        // Set while the scene is being built, so logging is already on in the first frame.
        AddTest()->testUpdate = true;
        AddDependency();
    });
    Step(1, 0.5f);
    // The test's step runs before its dependency's in each frame, so it shows the last frame's values.
    auto holder = game::ZandoltInjector::the().InjectInstance<game::FloatHolder>();
    ASSERT_TRUE(holder);
    // Copied before the next step, because the dependency changes the held value during that step
    // while the test logs the value from before it.
    const float t = holder->value;
    Step(1, 0.5f);
    ASSERT_GE(log.lines.size(), 2u);
    // The frame's last two lines are the float and then its single, double and triple: for t = 0.5
    // the numbers are 0.5, 1 and 1.5. Any other line logged after them would shift these
    // positions.
    const auto last = log.lines.end();
    EXPECT_EQ(*(last - 2), engine::FormatFloat(t));
    EXPECT_EQ(*(last - 1), engine::FormatFloat(t) + ", " + engine::FormatFloat(2 * t) + ", " +
                               engine::FormatFloat(3 * t));
    // The start step and the first frame come before the dependency has registered anything.
    EXPECT_EQ(log.Count(RunTests::INJECTION_ERROR), 2);
}

}  // namespace
