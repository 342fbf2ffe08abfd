#include "game/services/ZandoltEngineGeoLocation.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

#include "engine/net/Url.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/ServiceSettings.h"

namespace game {
namespace {

// Deeper answers are refused before they are read further; a country answer is one flat object.
constexpr int kMaxDepth = 64;
// Parser messages quote the input they stopped at: keep them to one short line.
constexpr std::size_t kMaxProblemLength = 160;

std::string Shortened(std::string text) {
    if (text.size() > kMaxProblemLength) text = text.substr(0, kMaxProblemLength) + "...";
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return text;
}

// Walks the answer as a stream of events, remembering only the depth and the first top-level
// "countryCode".
class CountryCodeReader : public nlohmann::json_sax<nlohmann::json> {
  public:
    CountryCodeAnswer answer;

    bool null() override { return Value("null"); }
    bool boolean(bool) override { return Value("a boolean"); }
    bool number_integer(number_integer_t) override { return Value("a number"); }
    bool number_unsigned(number_unsigned_t) override { return Value("a number"); }
    bool number_float(number_float_t, const string_t&) override { return Value("a number"); }
    bool binary(binary_t&) override { return Value("binary data"); }
    bool string(string_t& text) override {
        if (!TakesCode()) return true;
        if (text.empty() || text.size() > kMaxCountryCodeLength) {
            return Refuse("a text of " + std::to_string(text.size()) + " characters");
        }
        for (char c : text) {
            if (c < 0x20 || c > 0x7e) return Refuse("a text with characters that are not printable");
        }
        answer.outcome = CountryCodeAnswer::Outcome::Found;
        answer.code = text;
        return true;
    }
    bool start_object(std::size_t) override { return Open("an object"); }
    bool start_array(std::size_t) override { return Open("an array"); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        codeIsNext_ = depth_ == 1 && topIsObject_ && !seenCode_ && name == "countryCode";
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        answer = {CountryCodeAnswer::Outcome::Unreadable, "", Shortened(e.what())};
        return false;
    }

  private:
    // The value after the key "countryCode" at the top level is the code; every other value is not.
    bool TakesCode() {
        if (!codeIsNext_) return false;
        codeIsNext_ = false;
        seenCode_ = true;
        return true;
    }
    bool Value(const char* kind) {
        if (TakesCode()) return Refuse(kind);
        return true;
    }
    bool Refuse(const std::string& what) {
        answer.outcome = CountryCodeAnswer::Outcome::Refused;
        answer.problem = "\"countryCode\" holds " + what;
        return true;  // the rest of the answer must still be valid JSON
    }
    bool Open(const char* kind) {
        if (depth_ == 0) topIsObject_ = std::string_view(kind) == "an object";
        if (TakesCode()) Refuse(kind);
        if (++depth_ > kMaxDepth) {
            answer = {CountryCodeAnswer::Outcome::Unreadable, "",
                      "the answer nests deeper than " + std::to_string(kMaxDepth) + " levels"};
            return false;
        }
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    bool topIsObject_ = false;
    bool codeIsNext_ = false;
    bool seenCode_ = false;
};

}  // namespace

CountryCodeAnswer ParseCountryCode(std::string_view body) {
    CountryCodeReader reader;
    try {
        nlohmann::json::sax_parse(body.begin(), body.end(), &reader);
    } catch (const std::exception& e) {
        // The reader keeps parse errors itself; anything else the parser throws is refused the same way.
        return {CountryCodeAnswer::Outcome::Unreadable, "", Shortened(e.what())};
    }
    return reader.answer;
}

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
    const CountryCodeAnswer answer = ParseCountryCode(result.body);
    switch (answer.outcome) {
        case CountryCodeAnswer::Outcome::Found:
            userCountryCode = answer.code;
            TryLogDebugInfo("GEO LOCATION - Country code found: " + userCountryCode);
            engine::PlayerPrefs::SetString(keySaveCountry, userCountryCode);
            TryLogDebugInfo("GEO LOCATION - Saved country code: " + userCountryCode);
            SetStatus(ComponentStatus::INITIALIZED);
            return;
        case CountryCodeAnswer::Outcome::Missing:
            TryLogDebugError("GEO LOCATION - No country code found at JSON");
            break;
        case CountryCodeAnswer::Outcome::Refused:
            TryLogDebugError("GEO LOCATION - Country code refused: " + answer.problem);
            break;
        case CountryCodeAnswer::Outcome::Unreadable:
            if (postDebugInfo) postDebugInfo(answer.problem);
            break;
    }
    SetStatus(ComponentStatus::ERROR);
}

}  // namespace game
