/*
 * Isolates tests from each other by resetting the engine's shared state both before and after each
 * one, and by keeping preferences in a temporary folder that lasts for one test.
 */
#include "support/EngineTest.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"

namespace testsupport {

void EngineTest::SetUp() {
    namespace fs = std::filesystem;
    std::random_device rd;
    // Two random numbers in the name keep test processes that run side by side out of each other's
    // folder.
    dataDir_ =
        (fs::temp_directory_path() / ("castra-test-" + std::to_string(rd()) + std::to_string(rd()))).string();
    fs::create_directories(dataDir_);
    engine::Paths::Configure("castra-test", "CASTRA_TEST_DATA_DIR");
    // The folder has to be set before OpenDefault below, or the store would open somewhere else.
    setenv("CASTRA_TEST_DATA_DIR", dataDir_.c_str(), 1);
    engine::Log::Reset();
    engine::Log::MarkMainThread();
    engine::Engine::Get().Reset();
    engine::Resources::Clear();
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::OpenDefault();
}

void EngineTest::TearDown() {
    engine::Engine::Get().Reset();
    engine::Resources::Clear();
    engine::PlayerPrefs::Close();
    engine::Log::Reset();
    std::error_code ec;
    // With an error code given, a folder that cannot be removed does not throw out of the
    // tear-down.
    std::filesystem::remove_all(dataDir_, ec);
}

void EngineTest::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::Engine::Get().Frame(dt);
}

void EngineTest::LoadScene(const std::string& name, std::function<void()> builder) {
    engine::SceneManager::RegisterScene(name, std::move(builder));
    engine::SceneManager::LoadScene(name);
    Step();
}

}  // namespace testsupport
