#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

constexpr int kKeys = 600;

// A store in a temporary folder filled with kKeys keys, a third of each type, and saved.
class BenchStore {
  public:
    BenchStore() {
        char pattern[] = "/tmp/prefs-bench-XXXXXX";
        if (mkdtemp(pattern)) dir_ = pattern;
        engine::PlayerPrefs::Open(dir_ + "/prefs.sqlite");
        for (int i = 0; i < kKeys; ++i) keys_.push_back("key_" + std::to_string(i));
        Write(0);
        engine::PlayerPrefs::Save();
    }
    ~BenchStore() {
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Gives every key a value that depends on round, so that all of them change.
    void Write(int round) {
        for (int i = 0; i < kKeys; ++i) {
            switch (i % 3) {
                case 0:
                    engine::PlayerPrefs::SetInt(keys_[i], round * kKeys + i);
                    break;
                case 1:
                    engine::PlayerPrefs::SetFloat(keys_[i], static_cast<float>(round) + 0.5f);
                    break;
                default:
                    engine::PlayerPrefs::SetString(keys_[i], "value " + std::to_string(round));
                    break;
            }
        }
    }
    const std::string& Key(int i) const { return keys_[i]; }

  private:
    std::string dir_;
    std::vector<std::string> keys_;
};

void BM_PlayerPrefsSave600ChangedKeys(benchmark::State& state) {
    BenchStore store;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.Write(++round);
        state.ResumeTiming();
        engine::PlayerPrefs::Save();
    }
    if (engine::Log::Count(engine::LogType::Error) > 0) state.SkipWithError("a save failed");
}
BENCHMARK(BM_PlayerPrefsSave600ChangedKeys)->Unit(benchmark::kMillisecond);

// A checkpoint in play: a few keys change (the bank's stamp, a coin count) and the store is saved,
// as it is several times a wave inside a frame.
void BM_PlayerPrefsSaveThreeChangedKeys(benchmark::State& state) {
    BenchStore store;
    int round = 0;
    for (auto _ : state) {
        ++round;
        engine::PlayerPrefs::SetInt(store.Key(0), round);
        engine::PlayerPrefs::SetFloat(store.Key(1), static_cast<float>(round) * 0.5f);
        engine::PlayerPrefs::SetString(store.Key(2), "stamp " + std::to_string(round));
        engine::PlayerPrefs::Save();
    }
    if (engine::Log::Count(engine::LogType::Error) > 0) state.SkipWithError("a save failed");
}
BENCHMARK(BM_PlayerPrefsSaveThreeChangedKeys)->Unit(benchmark::kMicrosecond);

void BM_PlayerPrefsGetInt(benchmark::State& state) {
    BenchStore store;
    const std::string& key = store.Key(300);
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt(key));
}
BENCHMARK(BM_PlayerPrefsGetInt);

void BM_PlayerPrefsGetString(benchmark::State& state) {
    BenchStore store;
    const std::string& key = store.Key(302);
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetString(key));
}
BENCHMARK(BM_PlayerPrefsGetString);

}  // namespace
