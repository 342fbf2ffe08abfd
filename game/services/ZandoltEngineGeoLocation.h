#pragma once
// The player's country code, found once per installation from an IP-geolocation web service and kept
// in the preference store under "zandoltEngineCountryCode".
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/net/Http.h"
#include "game/services/AbstractZandoltEngineComponent.h"
#include "game/services/ServiceSettings.h"

namespace game {

// What the location service's answer says about the country code.
struct CountryCodeAnswer {
    enum class Outcome {
        Found,       // `code` holds it
        Missing,     // valid JSON without a top-level "countryCode"
        Refused,     // a "countryCode" that is not a short printable text; `problem` says why
        Unreadable,  // not JSON, or nested too deep to read safely; `problem` says why
    };
    Outcome outcome = Outcome::Missing;
    std::string code;
    std::string problem;  // one short line
};

// Reads the answer without building it in memory, so no answer (however large or deeply nested) can
// exhaust the stack. The first top-level "countryCode" counts; it must be a text of at most
// kMaxCountryCodeLength printable ASCII characters.
constexpr std::size_t kMaxCountryCodeLength = 16;
CountryCodeAnswer ParseCountryCode(std::string_view body);

class ZandoltEngineGeoLocation : public AbstractZandoltEngineComponent {
  public:
    static constexpr const char* keySaveCountry = "zandoltEngineCountryCode";

    // An answer is a small JSON object: the request gives up past this much, or after
    // `requestTimeoutSeconds`.
    static constexpr std::size_t kMaxAnswerBytes = 16 * 1024;

    // "DEF" until a code is loaded or found.
    std::string userCountryCode = "DEF";
    // The location service's JSON endpoint (a setting); only an https address is asked.
    std::string serviceAddress = ServiceSettings::geoLocationService;
    // As long as start-up waits for a pending component at most.
    double requestTimeoutSeconds = 10.0;

    // Done at once with a stored code; otherwise pending until the location service answers.
    void Initialize(engine::Ref<ZandoltEngine> engine, bool debug);

  private:
    // Asks the location service; the answer sets the status (and stores the code) on a later frame.
    void RequestLocation();
    void OnLocationAnswer(const engine::HttpResult& result);
};

}  // namespace game
