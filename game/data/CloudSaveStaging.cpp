/*
 * Reads the typed values of a save text, records the first fault and runs the queued changes. The
 * parsers answer bad input with an empty result and log nothing, so the caller decides between
 * Refuse and Skip. Apply runs every step without looking at the refusal, so refused() has to be
 * checked before it.
 */
#include "game/data/CloudSaveStaging.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/platform/Log.h"

namespace game {
namespace {

std::string_view Trimmed(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// A field is quoted in the log as far as a line can hold it.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kMax = 60;
    std::string shown(text.substr(0, kMax));
    // Line breaks become spaces so that a quoted field stays on one log line.
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return "\"" + shown + (text.size() > kMax ? "...\"" : "\"");
}

}  // namespace

void CloudSaveStaging::Refuse(const std::string& field, const std::string& reason) {
    if (refused_) return;
    refused_ = true;
    fault_ = Quoted(field) + ": " + reason;
}

void CloudSaveStaging::Skip(const std::string& field, const std::string& reason) {
    engine::Log::Warning("PlayerPrefsController: save field " + Quoted(field) + " skipped: " + reason);
}

void CloudSaveStaging::Apply() const {
    for (const auto& step : steps_) step();
}

std::optional<int> CloudSaveStaging::ParseInt(std::string_view text) {
    text = Trimmed(text);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" is caught by the end-pointer
    // test and a number too large for int by the error code.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return {};
    return value;
}

std::optional<float> CloudSaveStaging::ParseFloat(std::string_view text) {
    text = Trimmed(text);
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", which the finite test turns away.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value)) {
        return {};
    }
    return value;
}

std::optional<bool> CloudSaveStaging::ParseBool(std::string_view text) {
    text = Trimmed(text);
    // Only the text is lowered, so word must be given in lower case.
    auto is = [&](std::string_view word) {
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (is("true")) return true;
    if (is("false")) return false;
    return {};
}

}  // namespace game
