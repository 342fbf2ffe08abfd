/*
 * Plain scans over the caller's characters; only ForLog allocates, for the string it returns.
 */
#include "engine/net/Url.h"

#include <algorithm>

namespace engine {

bool Url::HasScheme(std::string_view url, std::string_view scheme) {
    if (url.size() <= scheme.size() + 3) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // Only the address is lowered, so scheme itself must be given in lower case.
        if (c != scheme[i]) return false;
    }
    return url.substr(scheme.size(), 3) == "://";
}

bool Url::HasControlCharacters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

std::string Url::ForLog(std::string_view url) {
    std::string_view shown = url.substr(0, url.find_first_of("?#"));
    if (HasControlCharacters(shown)) return "(an address with control characters)";
    return std::string(shown);
}

}  // namespace engine
