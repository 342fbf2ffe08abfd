#pragma once

#include <cstdint>

namespace game {
// The advertising model; loading turns Unsetted into Android.
// The values are stored in the saved state: never renumber them.
enum class AdModel : std::int32_t {
    Unsetted = 0,
    NoAds = 1,
    Android = 2,
    IOS = 3,
};
}  // namespace game
