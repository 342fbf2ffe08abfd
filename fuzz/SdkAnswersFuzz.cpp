// The SDK's answers are outside input: whatever text reaches the bridge's two answer entry points,
// the game must not crash, and only an exact gem-pack answer may pay gems or touch the store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/StaticState.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/publisher/DesktopVyrPlugin.h"
#include "game/publisher/VyrelCallSDK.h"

namespace {

void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::string dir = (std::filesystem::temp_directory_path() / "castra-fuzz-sdk").string();
    std::filesystem::create_directories(dir);
    setenv("CASTRA_FUZZ_DATA_DIR", dir.c_str(), 1);
    engine::Paths::Configure("castra-fuzz", "CASTRA_FUZZ_DATA_DIR");
    engine::Log::SetEchoToStderr(false);
    engine::Log::MarkMainThread();
    engine::Engine::Get().Reset();
    engine::PlayerPrefs::OpenDefault();
    game::ResetAllStatics();
    game::DesktopVyrPlugin::Register();
}

// The gems an answer may pay: those of its pack when its first field is exactly a pack's id.
int GemsFor(const std::string& text) {
    const std::string first = text.substr(0, text.find('|'));
    if (first.size() != 1 || first[0] < '0' || first[0] > '5') return 0;
    return game::ConfigPrefsController::iapReward[static_cast<size_t>(first[0] - '0')];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString("fuzzSentinel", "kept");
    game::VyrelCallSDK& sdk = *game::VyrelCallSDK::Instance();
    // A state query waits for the answer, so that the text reaches its callback too.
    game::VyrelCallSDK::listEvent["104"] =
        game::VyrelCallSDK::GetStateFunc::Bind(&sdk, &game::VyrelCallSDK::Banner);

    sdk.OnMessage("SDKCallVyr", text);
    sdk.OnMessage("ThreadGetState", text);
    engine::Engine::Get().Frame(1.0f / 30.0f);

    const int paid = game::PlayerPrefsController::playerGems();
    if (paid != GemsFor(text)) std::abort();
    if (engine::PlayerPrefs::GetString("fuzzSentinel") != "kept") std::abort();
    game::PlayerPrefsController::playerGems(0);
    return 0;
}
