#include "BenchGame.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/app/StaticState.h"

namespace benchsupport {

void FreshGame(const std::string& tag, unsigned seed) {
    const std::string dir = (std::filesystem::temp_directory_path() / ("castra-bench-" + tag)).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    setenv("CASTRA_BENCH_DATA_DIR", dir.c_str(), 1);
    engine::Paths::Configure("castra-bench", "CASTRA_BENCH_DATA_DIR");
    engine::Log::MarkMainThread();
    engine::Engine::Get().Reset();
    engine::Resources::Clear();
    game::ResetAllStatics();
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::OpenDefault();
    engine::Random::InitState(seed);
}

void EndGame() {
    engine::Engine::Get().Reset();
    engine::Resources::Clear();
    game::ResetAllStatics();
    engine::PlayerPrefs::Close();
}

double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

}  // namespace benchsupport
