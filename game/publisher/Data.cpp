#include "game/publisher/Data.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace game {

std::optional<Data> Data::Parse(const std::string& json, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<Data> {
        if (error) *error = why;
        return std::nullopt;
    };
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) return fail("not JSON");
    if (!doc.is_object()) return fail("not a JSON object");
    Data data;
    struct Field {
        const char* key;
        std::string Data::*text;
    };
    static constexpr Field kFields[] = {{"id", &Data::id},
                                        {"state", &Data::state},
                                        {"timeInterval", &Data::timeInterval},
                                        {"totalClickTime", &Data::totalClickTime},
                                        {"act", &Data::act}};
    for (const Field& f : kFields) {
        auto it = doc.find(f.key);
        if (it == doc.end() || it->is_null()) continue;
        if (!it->is_string()) return fail("a field is not a text");
        data.*f.text = it->get<std::string>();
    }
    if (data.id.empty()) return fail("no id");
    return data;
}

std::string Data::IdOf(const std::string& json) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return {};
    auto it = doc.find("id");
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<float> Data::Seconds(const std::string& text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    if (!std::isfinite(value) || value < 0.0f) return std::nullopt;
    return value;
}

}  // namespace game
