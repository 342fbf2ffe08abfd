#include "game/services/ZandoltEngineGeoLocation.h"

#include "engine/prefs/PlayerPrefs.h"

namespace game {

void ZandoltEngineGeoLocation::Initialize(engine::Ref<ZandoltEngine> engine, bool debug) {
    SetStatus(ComponentStatus::INITIALIZING);
    zandoltEngine = engine;
    debugEnabled = debug;
    TryLogDebugInfo("GEO LOCATION - Initializing");
    // Without a stored code the status stays INITIALIZING until the location service answers.
    if (!engine::PlayerPrefs::HasKey(keySaveCountry)) return;
    SetStatus(ComponentStatus::INITIALIZED);
    userCountryCode = engine::PlayerPrefs::GetString(keySaveCountry);
    TryLogDebugInfo("GEO LOCATION - Loaded country code: " + userCountryCode);
}

}  // namespace game
