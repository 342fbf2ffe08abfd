#pragma once
// The player's country code, found once per installation from an IP-geolocation web service and kept
// in the preference store under "zandoltEngineCountryCode".
#include <string>

#include "engine/net/Http.h"
#include "game/services/AbstractZandoltEngineComponent.h"

namespace game {

class ZandoltEngineGeoLocation : public AbstractZandoltEngineComponent {
  public:
    static constexpr const char* keySaveCountry = "zandoltEngineCountryCode";

    // "DEF" until a code is loaded or found.
    std::string userCountryCode = "DEF";

    // Done at once with a stored code; otherwise pending until the location service answers.
    void Initialize(engine::Ref<ZandoltEngine> engine, bool debug);

  private:
    // Asks the location service; the answer sets the status (and stores the code) on a later frame.
    void RequestLocation();
    void OnLocationAnswer(const engine::HttpResult& result);
};

}  // namespace game
