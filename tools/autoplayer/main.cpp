// The auto-player: plays home waves headless with the game's own buttons and prints its progress
// and a summary. `castra_autoplayer --help` lists the options.
// The store is the auto-player's own ("castra-autoplayer" beside the game's folder, or the folder
// that --data-dir or CASTRA_DATA_DIR names), so a run goes on from the last and never from the player's.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/PlayerPrefsController.h"
#include "tools/autoplayer/AutoPlayer.h"
#include "tools/autoplayer/CommandLine.h"

int main(int argc, char** argv) {
    const autoplayer::CommandLine line = autoplayer::ParseCommandLine(argc, argv);
    if (line.help) {
        std::fputs(autoplayer::Usage(argv[0]).c_str(), stdout);
        return 0;
    }
    if (!line.error.empty()) {
        std::fprintf(stderr, "%s: %s (see --help)\n", argv[0], line.error.c_str());
        return 2;
    }
    const autoplayer::Options& options = line.options;
    const bool quiet = line.quiet;
    const std::string& dataDir = line.dataDir;
    const unsigned seed = line.seed;
    if (!dataDir.empty()) ::setenv("CASTRA_DATA_DIR", dataDir.c_str(), 1);
    engine::Paths::Configure(autoplayer::kOwnDataFolder, "CASTRA_DATA_DIR");
    engine::Log::MarkMainThread();
    engine::Log::SetFilePath(engine::Paths::DataDirectory() + "/log.txt");
    int errors = 0;
    if (quiet) engine::Log::SetEchoToStderr(false);
    engine::Log::AddListener([&](const engine::LogMessage& m) {
        if (m.type != engine::LogType::Error && m.type != engine::LogType::Exception) return;
        ++errors;
        // Quiet, the log goes to its file alone; an error still shows.
        if (quiet) std::fprintf(stderr, "[ERROR] %s\n", m.text.c_str());
    });
    engine::PlayerPrefs::OpenDefault();
    engine::Random::InitState(seed);
    autoplayer::AutoPlayer player(options);
    player.Start();
    // What the store held when the game opened it: a killed run goes on from its last checkpoint.
    // A store that could not be read is moved aside with an error line: errors=0 means it opened whole.
    std::printf("loaded wave=%d errors=%d store=%s\n", game::PlayerPrefsController::playerWave(), errors,
                engine::PlayerPrefs::FilePath().c_str());
    std::fflush(stdout);
    const bool bar = !quiet && isatty(STDOUT_FILENO);
    const int total = options.waves;
    autoplayer::Summary summary =
        player.Play([&](const autoplayer::WaveRecord& w, const autoplayer::Summary& s) {
            if (bar) {
                std::printf("\r%s wave %d %s  ",
                            autoplayer::ProgressBar(s.won + s.lost + s.stuck, total, 30).c_str(), w.wave,
                            w.won ? "won " : "lost");
            } else if (!quiet) {
                // The game's checkpoint saved the wave's end before the camp came back; a store that
                // cannot be written keeps it pending, and then no wave is called saved.
                const std::string saved = engine::PlayerPrefs::HasUnsavedChanges()
                                              ? std::string("not-saved")
                                              : "saved=" + std::to_string(game::PlayerPrefsController::playerWave());
                std::printf("wave %d %s %s coins=%.0f objects=%zu", w.wave, w.won ? "won" : "lost", saved.c_str(),
                            s.coins, w.objectsAfter);
                if (options.measureMemory) std::printf(" heap=%zu resident=%zu", w.heapBytes, w.residentBytes);
                std::printf("\n");
            }
            std::fflush(stdout);
        });
    if (bar) std::printf("\n");
    std::printf("summary: won=%d lost=%d stuck=%d wave=%d coins=%.0f wall=%d archers=%d towers=%d level=%d\n",
                summary.won, summary.lost, summary.stuck, summary.wave, summary.coins, summary.wallLevel,
                summary.archersLevel, summary.towersLevel, summary.playerLevel);
    std::printf("frames: p50=%.3fms p99=%.3fms max=%.3fms game=%.0fs wall=%.1fs ratio=%.0fx errors=%d\n",
                summary.p50Ms, summary.p99Ms, summary.maxMs, summary.gameSeconds, summary.wallSeconds,
                summary.wallSeconds > 0 ? summary.gameSeconds / summary.wallSeconds : 0.0, errors);
    if (options.measureMemory) {
        if (const auto trend = autoplayer::MemoryTrendOf(summary)) {
            std::printf("memory: waves=%d heap=%+lldB resident=%+lldB heap_now=%zuB resident_now=%zuB\n",
                        trend->waves, trend->heapGrowth, trend->residentGrowth, trend->heapNow, trend->residentNow);
        } else {
            std::printf("memory: too few waves for a trend (%d needed)\n",
                        autoplayer::kWarmupWaves + 2 * autoplayer::kMemoryWindow);
        }
    }
    // Out before anything of the teardown runs: a pipe's reader gets the summary whatever happens.
    std::fflush(stdout);
    engine::Engine::Get().Reset();
    engine::PlayerPrefs::Close();
    return 0;
}
