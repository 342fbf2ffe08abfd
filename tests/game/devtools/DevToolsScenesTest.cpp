// The self-test scenes, loaded as a developer opens them and stepped headless: their log, line for
// line, is what each test promises.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DevLog.h"
#include "engine/scene/SceneManager.h"
#include "game/app/GameSetup.h"
#include "game/devtools/DevToolsScenes.h"
#include "game/devtools/RunTests.h"
#include "support/GameTest.h"

namespace {

// The expected log holds this text alone for the repeated calls and behind a prefix for the first
// one, so both forms are built from this constant.
const std::string kLive =
    "This is a live reference test value, it should be called every time the value is setted";
const std::string kTimed = "I should be added 1 second after RunTests Start function runs.";
const std::string kEvery = "This event is called every time the signal is dispatched";
const std::string kTwice = "This event is called twice and then removed";
const std::string kOnce = "This event is called only once and then remove on a signal dispatch";

// One scene and the log it has to produce. Lines before firstLine are ignored; from there the
// comparison runs to the end of the log, so expected has to hold every later line too, repeats
// included.
struct SceneLog {
    const char* name;
    const char* scene;
    std::string firstLine;
    std::vector<std::string> expected;
    float seconds;
};

// googletest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const SceneLog& c, std::ostream* os) {
    *os << c.name;
}

class DevToolsScenesTest : public testsupport::GameTest, public ::testing::WithParamInterface<SceneLog> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterGame();
    }
};

TEST_P(DevToolsScenesTest, LogsWhatItsTestPromisesLineForLine) {
    const SceneLog& c = GetParam();
    // Listens before the scene is opened and loaded, so lines written during the load are caught
    // too.
    devtest::LogLines log;
    ASSERT_TRUE(game::OpenDevToolsScene(c.scene));
    engine::SceneManager::LoadScene(0);
    // Turns seconds into steps at 30 per second and adds one: 2.0 gives 61 steps, 0.2 gives 7.
    Step(static_cast<int>(c.seconds * 30.0f) + 1);
    // If the first line never came, From returns an empty list. None of the expected lists is
    // empty, so that case fails here as well.
    EXPECT_EQ(log.From(c.firstLine), c.expected);
}

// The empty first argument leaves the tests without a prefix, and the lambda names each one after
// its case. googletest requires these names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    , DevToolsScenesTest,
    ::testing::Values(
        // The test starts before its dependency: the first lookup fails, the delegated callbacks wait
        // for the dependency's start, and the timed values come once, after the first second.
        SceneLog{"InjectorTestStartingBeforeItsDependency", game::kInjectorTestScene, game::RunTests::INJECTION_ERROR,
                 {"Injection error", "Testing data asset injection", "Data asset injected by type",
                  "Data asset injected by key", "Testing delegated injection", "Testing live reference injection",
                  "This is called only the first time: " + kLive, kLive, kLive, kLive,
                  "Testing live reference injection all removal", "No logs should be done between this two lines",
                  "3.14", "RGBA(1.000, 0.000, 0.000, 1.000)", "1, 2, 3", "1", kTimed, kTimed},
                 2.0f},
        SceneLog{"SignalDispatchesRunningThreeTwoOneAndNoCallbacks", game::kSignalsTestScene,
                 "-- Starting Test --",
                 {"-- Starting Test --", "-- Dispatch --", kEvery, kTwice, kOnce, "-- Dispatch --", kEvery, kTwice,
                  "-- Dispatch --", kEvery, "-- Removing infinite callback --", "-- Dispatch --", "-- Test end --"},
                 0.2f},
        SceneLog{"LinkedNodesReadInOrder", game::kNodeTestScene, "1", {"1", "2", "3"}, 0.2f}),
    [](const ::testing::TestParamInfo<SceneLog>& info) { return std::string(info.param.name); });

class DevToolsScenesStartOption : public testsupport::GameTest {};

TEST_F(DevToolsScenesStartOption, AnUnknownTestSceneNameIsRefusedAndTheBuildListKept) {
    game::RegisterGame();
    // Counted after registration and before the refused call, so a scene added or dropped by the
    // attempt shows as a difference.
    const int scenes = engine::SceneManager::sceneCountInBuildSettings();
    devtest::LogLines log;
    EXPECT_FALSE(game::OpenDevToolsScene("NoSuchScene"));
    EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings(), scenes);
    // Calling back() on an empty vector is undefined, so the test stops here when nothing was
    // logged.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("InjectorTest"), std::string::npos) << "the refusal lists the scenes there are";
}

}  // namespace
