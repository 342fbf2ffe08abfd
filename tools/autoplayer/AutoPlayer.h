#pragma once
// A headless player of home waves for soak runs and measurements: it presses the game's own buttons
// (the camp's upgrade rows and next-wave button, the battle's speed, spawn, power and tower buttons,
// the end windows' close buttons) and steps the real engine frame by frame, unpaced.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "tools/autoplayer/FrameTimes.h"

namespace game {
class MessagePanel;
class UIController;
}  // namespace game

namespace autoplayer {

struct Options {
    // Stop after this many waves played (won or lost), or after this many minutes of wall time;
    // 0 leaves that limit out.
    int waves = 10;
    double minutes = 0.0;
    // Real seconds per frame: the game's own frame at 30 frames a second.
    float frameSeconds = 1.0f / 30.0f;
    // Plays at the battle's fast speed.
    bool fastSpeed = true;
    // Gives up on a wave (counted as stuck) after this many seconds of game time.
    float waveTimeLimit = 900.0f;
    // Measures the live heap and, after a trim, the resident memory once back in the camp after
    // each wave (a soak's figures; the trim costs a little time).
    bool measureMemory = false;
    // Draws the world each frame into the headless surface, as a player's frame does. Off, the run
    // only simulates: the world's drawing changes nothing the game reads, and nobody sees it here.
    bool drawWorld = true;
    // Buys levels between waves as a player would. Off, the camp stays as the store has it: the waves
    // climb to the first one it cannot win and repeat it, the same battle over and over.
    bool buyUpgrades = true;
};

struct WaveRecord {
    int wave = 0;  // the wave number played
    bool won = false;
    bool stuck = false;
    float gameSeconds = 0.0f;
    double wallSeconds = 0.0;       // of the wave's fight alone
    double cpuSeconds = 0.0;        // the same on this thread's processor clock (a loaded machine's
                                    // other work left out)
    std::size_t objectsBefore = 0;  // live engine objects in the camp as the wave starts
    std::size_t objectsAfter = 0;   // and back in the camp after it
    // With Options::measureMemory, back in the camp: the bytes allocated and not freed, and the
    // process's resident bytes after the allocator returned what it could.
    std::size_t heapBytes = 0, residentBytes = 0;
};

struct Summary {
    int won = 0, lost = 0, stuck = 0;
    float coins = 0.0f;
    int wave = 0, wallLevel = 0, archersLevel = 0, towersLevel = 0, playerLevel = 0;
    std::size_t campBaseline = 0;
    double p50Ms = 0.0, p99Ms = 0.0, maxMs = 0.0;
    double wallSeconds = 0.0, gameSeconds = 0.0;
    // The first waves' records and the latest ones, kKeptWaves of each at most: a run of hours keeps
    // the same few, so that its own bookkeeping never grows with it.
    static constexpr std::size_t kKeptWaves = 128;
    std::vector<WaveRecord> waves, lastWaves;  // the first ones, and the latest past those
    int played() const { return won + lost + stuck; }
};

class AutoPlayer {
  public:
    explicit AutoPlayer(Options options) : options_(options) {}
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Registers the game and loads the camp with the tutorial finished, from the store as it is.
    void Start();
    // Plays until a limit of the options is reached. `onWave` runs after each wave, back in the camp.
    Summary Play(const std::function<void(const WaveRecord&, const Summary&)>& onWave = {});

    // One frame of the engine, timed.
    void Frame();
    // The purchases of the policy: the cheapest affordable camp upgrade, until none is affordable.
    int BuyUpgrades();
    // For measurements: starts a wave as the player does; one frame of the fight with its presses.
    void StartWaveForBench() { StartWave(); }
    void FightForBench() {
        PressForBench();
        Frame();
    }
    // The presses of a fight frame alone, so that a measurement can time the engine's frame by itself.
    void PressForBench() {
        FightStep();
        if (AWindowMayWait()) CloseEndWindows();
    }

  private:
    // Whether a window may be waiting for a press. A look for one walks every object, more than the
    // frame it serves costs, so it is made only when this holds.
    bool AWindowMayWait();
    // Frames the start may take to show its button, and then to open the camp: the logo, the health
    // notice and the services' start come first, and a silent web's location look-up waits 10 s.
    static constexpr int kStartFrames = 900;
    void StartAsTheGameDoes();
    game::UIController* Display();
    bool InCamp() const;
    void StartWave();
    void FightStep();
    void CloseEndWindows();
    void CloseOfferWindow();
    // One error line naming what keeps a wave from coming back to the camp.
    void LogWhatHolds(int wave);
    void SettleInCamp(int frames);
    void FillSummary(Summary& summary) const;

    Options options_;
    FrameTimes frameTimes_;
    double gameSeconds_ = 0.0;
    long long frames_ = 0;
    engine::Ref<game::UIController> display_;
    // The end panels found, watched until they go: their handles empty as they do.
    std::vector<engine::Ref<game::MessagePanel>> panels_;
};

// The first waves make what lives on for the run (pools, the publisher bridge, the sounds and
// pictures drawn once at their first use as new enemies come): a soak's memory is compared from
// the end of this one on. Each end of the comparison is the mean of kMemoryWindow waves, as the
// heap moves by some kilobytes from one camp to the next.
constexpr int kWarmupWaves = 80;
constexpr int kMemoryWindow = 16;

struct MemoryTrend {
    int waves = 0;  // from the middle of the first window to the middle of the last
    long long heapGrowth = 0, residentGrowth = 0;
    std::size_t heapNow = 0, residentNow = 0;
};
// The growth of a run measured with Options::measureMemory; none before
// kWarmupWaves + 2 * kMemoryWindow waves.
std::optional<MemoryTrend> MemoryTrendOf(const Summary& summary);

// The bytes the allocator has handed out and not had back.
std::size_t LiveHeapBytes();
// The process's resident bytes after the allocator returned its free memory to the system.
std::size_t ResidentBytesAfterTrim();

// This thread's processor time in seconds.
double ThreadCpuSeconds();

// A text progress bar of `width` characters: "[#####.....]  5/10".
std::string ProgressBar(int done, int total, int width);

}  // namespace autoplayer
