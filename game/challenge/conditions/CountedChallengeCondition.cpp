/*
 * Runs the life of a quest that counts plain signals: Init settles the amount, loads or resets the
 * counter and attaches the handler, then CountOne stores and tests each event until completion
 * detaches it.
 */
#include "game/challenge/conditions/CountedChallengeCondition.h"

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

int CheckedValueNeeded(int value, const char* typeName) {
    if (value >= 1) return value;
    engine::Log::Warning(std::string("CHALLENGE - ") + typeName + " needs at least 1, not " +
                         std::to_string(value) + ": 1 is used");
    return 1;
}

void CountedChallengeCondition::Init(bool restartValue) {
    ComputeValueNeeded();
    // Runs after ComputeValueNeeded, so computed amounts are raised to 1 as well.
    valueNeeded = CheckedValueNeeded(valueNeeded, typeName());
    if (restartValue) {
        SetCounter(0);
    } else {
        counter_ = engine::PlayerPrefs::GetInt(SAVED_VALUE_KEY_INT, 0);
    }
    if (!signal_.HasCallback(handler_)) signal_.AddCallback(handler_);
    // Restored progress may already reach the amount. The handler is attached first, so that
    // completing here also removes it.
    TryCompleteCondition();
}

std::string CountedChallengeCondition::GetDescriptionText() const {
    return Describe(static_cast<float>(valueNeeded - counter_), true);
}

void CountedChallengeCondition::ConditionCompleted() {
    signal_.RemoveCallback(handler_);
}

bool CountedChallengeCondition::IsCounting() const {
    return signal_.HasCallback(handler_);
}

void CountedChallengeCondition::SetCounter(int value) {
    engine::PlayerPrefs::SetInt(SAVED_VALUE_KEY_INT, value);
    counter_ = value;
}

void CountedChallengeCondition::CountOne() {
    SetCounter(counter_ + 1);
    TryCompleteCondition();
}

}  // namespace game
