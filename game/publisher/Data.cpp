#include "game/publisher/Data.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>

namespace game {

namespace {

struct DataField {
    const char* key;
    std::string Data::*text;
};
constexpr DataField kDataFields[] = {{"id", &Data::id},
                                     {"state", &Data::state},
                                     {"timeInterval", &Data::timeInterval},
                                     {"totalClickTime", &Data::totalClickTime},
                                     {"act", &Data::act}};

// Reads a JSON text made of plain characters only (printable ASCII without escapes) at `at`, past its
// closing quote; false for any other.
bool ReadPlainJsonText(std::string_view json, size_t& at, std::string_view& text) {
    if (at >= json.size() || json[at] != '"') return false;
    const size_t begin = ++at;
    for (; at < json.size(); ++at) {
        const char c = json[at];
        if (c == '"') {
            text = json.substr(begin, at - begin);
            ++at;
            return true;
        }
        if (c < 0x20 || c > 0x7e || c == '\\') return false;
    }
    return false;
}

void SkipJsonSpace(std::string_view json, size_t& at) {
    while (at < json.size() && (json[at] == ' ' || json[at] == '\t' || json[at] == '\n' || json[at] == '\r'))
        ++at;
}

// The answer as the SDK writes it, one flat object of plain texts, read without building a document:
// the banner's answer comes every half minute, and the document would take the heap each time. False
// for anything else (escapes, values that are not texts, a field given twice, text past the end), which
// the full parser reads, so both read every answer alike.
bool ParsePlainAnswer(std::string_view json, Data& data) {
    size_t at = 0;
    SkipJsonSpace(json, at);
    if (at >= json.size() || json[at] != '{') return false;
    ++at;
    SkipJsonSpace(json, at);
    unsigned seen = 0;
    if (at < json.size() && json[at] == '}') {
        ++at;
    } else {
        for (;;) {
            std::string_view key, value;
            if (!ReadPlainJsonText(json, at, key)) return false;
            SkipJsonSpace(json, at);
            if (at >= json.size() || json[at] != ':') return false;
            ++at;
            SkipJsonSpace(json, at);
            if (!ReadPlainJsonText(json, at, value)) return false;
            for (unsigned f = 0; f < std::size(kDataFields); ++f) {
                if (key != kDataFields[f].key) continue;
                if (seen & (1u << f)) return false;
                seen |= 1u << f;
                (data.*kDataFields[f].text).assign(value);
            }
            SkipJsonSpace(json, at);
            if (at < json.size() && json[at] == ',') {
                ++at;
                SkipJsonSpace(json, at);
                continue;
            }
            if (at >= json.size() || json[at] != '}') return false;
            ++at;
            break;
        }
    }
    SkipJsonSpace(json, at);
    return at == json.size();
}

}  // namespace

std::optional<Data> Data::Parse(const std::string& json, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<Data> {
        if (error) *error = why;
        return std::nullopt;
    };
    Data data;
    if (!ParsePlainAnswer(json, data)) {
        data = Data();
        nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
        if (doc.is_discarded()) return fail("not JSON");
        if (!doc.is_object()) return fail("not a JSON object");
        for (const DataField& f : kDataFields) {
            auto it = doc.find(f.key);
            if (it == doc.end() || it->is_null()) continue;
            if (!it->is_string()) return fail("a field is not a text");
            data.*f.text = it->get<std::string>();
        }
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
