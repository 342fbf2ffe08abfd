/*
 * Converts the text of a console field into an int, float or bool, and returns nothing unless the
 * whole text converts.
 */
#include "game/devtools/AbstractCommanderHolder.h"

#include <algorithm>
#include <cctype>

namespace game {

std::optional<std::int32_t> ParseCommandInt(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The end check refuses trailing characters: "12a" yields 12 but stops at the a, so nothing
    // comes back.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> ParseCommandFloat(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<bool> ParseCommandBool(const std::string& text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The text is lower-cased first, so "TRUE" passes, while "1" and "yes" do not.
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

}  // namespace game
