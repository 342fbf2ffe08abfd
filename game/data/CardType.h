#pragma once

#include <cstdint>

namespace game {
// The kind of a card.
// The values are stored in the saved state: never renumber them.
enum class CardType : std::int32_t {
    Defensive = 0,
    Offensive = 1,
};
}  // namespace game
