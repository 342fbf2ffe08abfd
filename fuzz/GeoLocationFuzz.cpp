// The location service's answer: whatever the body, reading it ends, and a code it yields is short
// and printable.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/services/ZandoltEngineGeoLocation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const game::CountryCodeAnswer answer = game::ParseCountryCode(body);
    if (answer.outcome == game::CountryCodeAnswer::Outcome::Found) {
        if (answer.code.empty() || answer.code.size() > game::kMaxCountryCodeLength) __builtin_trap();
        for (char c : answer.code) {
            if (c < 0x20 || c > 0x7e) __builtin_trap();
        }
    }
    if (answer.problem.size() > 200 || answer.problem.find('\n') != std::string::npos) __builtin_trap();
    return 0;
}
