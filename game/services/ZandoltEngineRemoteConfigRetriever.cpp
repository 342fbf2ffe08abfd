/*
 * Fills a dictionary of typed default settings from a JSON resource and tracks the outcome of a
 * remote fetch. Initialize loads the defaults first, so they are there even when the service is
 * turned off and the status becomes ERROR. Otherwise it leaves the status at INITIALIZING, the one
 * state in which ContinueFirebaseRemote accepts a result.
 */
#include "game/services/ZandoltEngineRemoteConfigRetriever.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineFirebase.h"

namespace game {

void ZandoltEngineRemoteConfigRetriever::Initialize(engine::Ref<ZandoltEngine> engine, bool debug) {
    SetStatus(ComponentStatus::INITIALIZING);
    zandoltEngine = engine;
    TryLogDebugInfo("FIREBASE REMOTE CONFIG - Initializing");
    // emplace keeps an existing key's value, so without this a second Initialize would hold on to
    // the old entries.
    defaultRemoteValues.clear();
    LoadDefaults();
    if (!firebaseEnabled) {
        TryLogDebugInfo("No google play services found, firebase remote config will not be inited");
        SetStatus(ComponentStatus::ERROR);
        return;
    }
    // The debug switch is taken only now: the lines above follow its previous value.
    debugEnabled = debug;
    zandoltEngineFirebase = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>();
}

void ZandoltEngineRemoteConfigRetriever::ContinueFirebaseRemote(FetchResult result) {
    // Once a result has settled the status, a later one is ignored until Initialize runs again.
    if (status() != ComponentStatus::INITIALIZING) return;
    if (result != FetchResult::Completed) {
        SetStatus(ComponentStatus::ERROR);
        return;
    }
    TryLogDebugInfo("FIREBASE REMOTE CONFIG - Fetch completed successfully!");
    SetStatus(ComponentStatus::INITIALIZED);
}

void ZandoltEngineRemoteConfigRetriever::LoadDefaults() {
    const std::optional<std::string> text = engine::Resources::LoadText(LOCAL_JSON_FILENAME);
    if (!text) {
        TryLogDebugError(std::string("Local game balance JSON file not resources with name: ") +
                         LOCAL_JSON_FILENAME);
        return;
    }
    // With exceptions turned off, malformed text gives a discarded value instead of throwing. That
    // is not an object either, so the check below catches it along with a valid array or number.
    nlohmann::json defaults = nlohmann::json::parse(*text, nullptr, false);
    if (!defaults.is_object()) {
        engine::Log::Error(std::string("FIREBASE REMOTE CONFIG - The defaults in ") + LOCAL_JSON_FILENAME +
                           " are not a JSON object; none are used");
        return;
    }
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        const nlohmann::json& value = it.value();
        if (value.is_number()) {
            defaultRemoteValues.emplace(it.key(), value.get<float>());
        } else if (value.is_boolean()) {
            defaultRemoteValues.emplace(it.key(), value.get<bool>());
        } else if (value.is_string()) {
            defaultRemoteValues.emplace(it.key(), value.get<std::string>());
        } else {
            // Null, arrays and nested objects are kept as compact JSON text: a list of 1 and 2
            // becomes the string "[1,2]".
            defaultRemoteValues.emplace(it.key(), value.dump());
        }
    }
}

}  // namespace game
