#pragma once

#include <string>

#include "engine/resources/Resources.h"

namespace game {
// A tavern quest's condition: a data asset that counts one game event while it is the current quest.
// Only one quest is current at a time, so every condition keeps its progress under the same key.
class AbstractChallengeCondition : public engine::Asset {
  public:
    // The progress of every condition except the coins condition (int, default 0).
    static inline const std::string SAVED_VALUE_KEY_INT{"ChallengeConditionSavedValueInt"};
    // The progress of the coins condition (float, default 0).
    static inline const std::string SAVED_VALUE_KEY{"ChallengeConditionSavedValue"};
};
}  // namespace game
