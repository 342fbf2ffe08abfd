// The publisher SDK's messages, delivered as the SDK delivers them: through the bridge to the game's
// own bridge object, one frame each. Whatever the text, nothing crashes and every log line stays one
// bounded line.
#include <stdlib.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/StaticState.h"
#include "game/publisher/VyrelCallSDK.h"

namespace {

constexpr size_t kMaxLogLine = 4096;

void Setup() {
    char folder[] = "/tmp/castra-fuzz-XXXXXX";
    if (!mkdtemp(folder)) __builtin_trap();
    setenv("CASTRA_FUZZ_DATA_DIR", folder, 1);
    engine::Paths::Configure("castra-fuzz", "CASTRA_FUZZ_DATA_DIR");
    engine::Log::SetEchoToStderr(false);
    engine::Log::AddListener([](const engine::LogMessage& m) {
        if (m.text.size() > kMaxLogLine || m.text.find('\n') != std::string::npos) {
            std::fprintf(stderr, "Log line of %zu bytes, not one bounded line: %.300s\n", m.text.size(),
                         m.text.c_str());
            __builtin_trap();
        }
    });
    // Saves go to memory: a purchase message checkpoints, and a disk flush per input would be slow.
    engine::PlayerPrefs::Open(":memory:");
    game::ResetAllStatics();
    game::VyrelCallSDK::Instance();
    engine::Engine::Get().Frame(0.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    const std::string message(reinterpret_cast<const char*>(data), size);
    engine::JavaBridge::SendMessage("VyrelCallSDK", "SDKCallVyr", message);
    engine::Engine::Get().Frame(0.02f);
    return 0;
}
