#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {
// The archery mini-game's manager.
class ChallengeGameManager : public engine::Behaviour {
  public:
    static inline const std::string INVERT_INPUT_KEY{"ChallengeInvertInput"};
    // The quest number (from 1) while a mini-game runs, 0 once it has ended normally; a non-zero value
    // at loading means the application was left during a mini-game.
    static inline const std::string RAGEQUIT_KEY{"minigameRagequitKey"};

    // Whether aiming is inverted: the stored int equals 1, an absent key counting as 1.
    static bool invertInput();
    static void invertInput(bool value);
};
}  // namespace game
