#pragma once
// Small checks on web addresses that come from outside, before they are fetched, opened or logged.
#include <string>
#include <string_view>

namespace engine {

class Url {
  public:
    // Whether url starts with scheme followed by "://" (scheme compared without case) and has more after it.
    static bool HasScheme(std::string_view url, std::string_view scheme);
    // Control characters (line breaks among them) have no place in an address or a header value.
    static bool HasControlCharacters(std::string_view text);
    // The address for a log line: without its query and fragment, which may carry keys.
    static std::string ForLog(std::string_view url);
};

}  // namespace engine
