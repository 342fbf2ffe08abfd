#include "game/services/ZandoltEngineGeoLocation.h"

#include <nlohmann/json.hpp>

#include "engine/net/Url.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/ServiceSettings.h"

namespace game {

void ZandoltEngineGeoLocation::Initialize(engine::Ref<ZandoltEngine> engine, bool debug) {
    SetStatus(ComponentStatus::INITIALIZING);
    zandoltEngine = engine;
    debugEnabled = debug;
    TryLogDebugInfo("GEO LOCATION - Initializing");
    // Without a stored code the status stays INITIALIZING until the location service answers.
    if (!engine::PlayerPrefs::HasKey(keySaveCountry)) {
        RequestLocation();
        return;
    }
    SetStatus(ComponentStatus::INITIALIZED);
    userCountryCode = engine::PlayerPrefs::GetString(keySaveCountry);
    TryLogDebugInfo("GEO LOCATION - Loaded country code: " + userCountryCode);
}

void ZandoltEngineGeoLocation::RequestLocation() {
    TryLogDebugInfo("GEO LOCATION - Requesting location");
    const std::string& address = serviceAddress;
    if (!engine::Url::HasScheme(address, "https")) {
        // The answer would come unencrypted and could be changed on its way: it is not asked for.
        engine::Log::Error("GEO LOCATION - The service address is not https and is not asked: " +
                           engine::Url::ForLog(address));
        SetStatus(ComponentStatus::ERROR);
        return;
    }
    engine::HttpOptions options;
    options.timeoutSeconds = requestTimeoutSeconds;
    options.maxBytes = kMaxAnswerBytes;
    engine::Ref<ZandoltEngineGeoLocation> self(this);
    engine::Http::Get(
        address,
        [self](const engine::HttpResult& result) {
            // A late answer still counts, unless the component itself is gone.
            if (auto* geo = self.get()) geo->OnLocationAnswer(result);
        },
        options);
}

void ZandoltEngineGeoLocation::OnLocationAnswer(const engine::HttpResult& result) {
    if (!result.ok) {
        TryLogDebugError("GEO LOCATION - Error: " +
                         (result.error.empty() ? std::to_string(result.status) : result.error));
        SetStatus(ComponentStatus::ERROR);
        return;
    }
    TryLogDebugInfo("GEO LOCATION - Data received");
    try {
        auto json = nlohmann::json::parse(result.body);
        if (json.is_object()) {
            for (auto it = json.begin(); it != json.end(); ++it) {
                if (it.key() != "countryCode") continue;
                userCountryCode = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
                TryLogDebugInfo("GEO LOCATION - Country code found: " + userCountryCode);
                engine::PlayerPrefs::SetString(keySaveCountry, userCountryCode);
                TryLogDebugInfo("GEO LOCATION - Saved country code: " + userCountryCode);
                SetStatus(ComponentStatus::INITIALIZED);
                return;
            }
        }
        TryLogDebugError("GEO LOCATION - No country code found at JSON");
        SetStatus(ComponentStatus::ERROR);
    } catch (const std::exception& e) {
        if (postDebugInfo) postDebugInfo(e.what());
        SetStatus(ComponentStatus::ERROR);
    }
}

}  // namespace game
