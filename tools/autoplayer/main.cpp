// The auto-player: plays home waves headless with the game's own buttons and prints its progress
// and a summary. Run: castra_autoplayer [--waves N] [--minutes M] [--seed S] [--quiet] [--simulate]
// The store is the game's own (CASTRA_DATA_DIR chooses its folder), so a run goes on from the last.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/GameInfo.h"
#include "game/data/PlayerPrefsController.h"
#include "tools/autoplayer/AutoPlayer.h"

int main(int argc, char** argv) {
    autoplayer::Options options;
    bool quiet = false;
    unsigned seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : "0"; };
        if (arg == "--waves") {
            options.waves = std::atoi(next());
        } else if (arg == "--minutes") {
            options.minutes = std::atof(next());
        } else if (arg == "--seed") {
            seed = static_cast<unsigned>(std::strtoul(next(), nullptr, 10));
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--simulate") {
            options.drawWorld = false;  // no world drawn: the simulation alone, as fast as it goes
        } else {
            std::fprintf(stderr, "usage: %s [--waves N] [--minutes M] [--seed S] [--quiet] [--simulate]\n", argv[0]);
            return 2;
        }
    }
    engine::Paths::Configure(game::kDataFolder, "CASTRA_DATA_DIR");
    engine::Log::MarkMainThread();
    int errors = 0;
    engine::Log::AddListener([&](const engine::LogMessage& m) {
        if (m.type == engine::LogType::Error || m.type == engine::LogType::Exception) ++errors;
    });
    engine::PlayerPrefs::OpenDefault();
    engine::Random::InitState(seed);
    autoplayer::AutoPlayer player(options);
    player.Start();
    // What the store held when the game opened it: a killed run goes on from its last checkpoint.
    // A store that could not be read is moved aside with an error line: errors=0 means it opened whole.
    std::printf("loaded wave=%d errors=%d\n", game::PlayerPrefsController::playerWave(), errors);
    std::fflush(stdout);
    const bool bar = !quiet && isatty(STDOUT_FILENO);
    const int total = options.waves;
    autoplayer::Summary summary =
        player.Play([&](const autoplayer::WaveRecord& w, const autoplayer::Summary& s) {
            // The wave's end was saved by the game's own checkpoint before the camp came back.
            if (bar)
                std::printf("\r%s wave %d %s  ",
                            autoplayer::ProgressBar(s.won + s.lost + s.stuck, total, 30).c_str(), w.wave,
                            w.won ? "won " : "lost");
            else if (!quiet)
                std::printf("wave %d %s saved=%d coins=%.0f objects=%zu\n", w.wave, w.won ? "won" : "lost",
                            game::PlayerPrefsController::playerWave(), s.coins, w.objectsAfter);
            std::fflush(stdout);
        });
    if (bar) std::printf("\n");
    std::printf("summary: won=%d lost=%d stuck=%d wave=%d coins=%.0f wall=%d archers=%d towers=%d level=%d\n",
                summary.won, summary.lost, summary.stuck, summary.wave, summary.coins, summary.wallLevel,
                summary.archersLevel, summary.towersLevel, summary.playerLevel);
    std::printf("frames: p50=%.3fms p99=%.3fms max=%.3fms game=%.0fs wall=%.1fs ratio=%.0fx errors=%d\n",
                summary.p50Ms, summary.p99Ms, summary.maxMs, summary.gameSeconds, summary.wallSeconds,
                summary.wallSeconds > 0 ? summary.gameSeconds / summary.wallSeconds : 0.0, errors);
    engine::Engine::Get().Reset();
    engine::PlayerPrefs::Close();
    return 0;
}
