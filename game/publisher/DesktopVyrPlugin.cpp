#include "game/publisher/DesktopVyrPlugin.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "game/publisher/VyrelCallSDK.h"

namespace game {

namespace {

void LogCall(const std::string& function, const std::vector<std::string>& args) {
    std::string line = "VyrPlugin (desktop) " + function + "(";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i];
    engine::Log::Info(line + ")");
}

// An answer to the bridge object, as the SDK sends them from its own thread.
void AnswerLater(float seconds, std::string answer) {
    engine::Engine::Get().Schedule(seconds, true, [answer = std::move(answer)] {
        engine::JavaBridge::SendMessage("VyrelCallSDK", "SDKCallVyr", answer);
    });
}

}  // namespace

void DesktopVyrPlugin::Register() {
    engine::JavaClass plugin;
    plugin["VyrCallIOS"] = [](const std::vector<std::string>& args) -> std::optional<std::string> {
        LogCall("VyrCallIOS", args);
        const std::string id = args.empty() ? std::string() : args[0];
        if (id == "50") AnswerLater(kVideoSeconds, "50|0");
        if (id == "800") AnswerLater(kStartUpSeconds, "801|0");
        // The win window's interstitial closes: the answer takes the loading mask away.
        if (id == "114") AnswerLater(kInterstitialSeconds, "114|0");
        return std::nullopt;
    };
    plugin["VyrCallIOSBackString"] = [](const std::vector<std::string>& args) -> std::optional<std::string> {
        LogCall("VyrCallIOSBackString", args);
        return std::string("1");
    };
    plugin["getGameProgress"] = [](const std::vector<std::string>& args) -> std::optional<std::string> {
        LogCall("getGameProgress", args);
        return std::nullopt;
    };
    plugin["getGameProgressVQSDK"] = [](const std::vector<std::string>& args) -> std::optional<std::string> {
        LogCall("getGameProgressVQSDK", args);
        return std::nullopt;
    };
    plugin["getAndRe"] = [](const std::vector<std::string>& args) -> std::optional<std::string> {
        LogCall("getAndRe", args);
        return std::string();
    };
    engine::JavaBridge::RegisterClass(VyrelCallSDK::SDK_JAVA_CLASS, std::move(plugin));
}

}  // namespace game
