/*
 * Adds up the coins from onMoneyGained in a float and completes the quest once they reach an
 * amount sized on the tavern's challenge wave. It follows the same path as the counting
 * conditions, but with its own typed handler and stored key, since its signal carries a value.
 */
#include "game/challenge/conditions/MoneyGainedChallengeCondition.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/data/BalanceMath.h"
#include "game/data/ConfigPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"

namespace game {

MoneyGainedChallengeCondition::MoneyGainedChallengeCondition()
    : handler_(ZandoltTypedSignal<float>::SignalTypedCallback::BindPlain(
          this, &MoneyGainedChallengeCondition::OnMoneyGained)) {}

void MoneyGainedChallengeCondition::moneyGained(float value) {
    engine::PlayerPrefs::SetFloat(SAVED_VALUE_KEY, value);
    moneyGained_ = value;
}

void MoneyGainedChallengeCondition::Init(bool restartValue) {
    if (restartValue) {
        // Goes through the setter so the store is reset too; otherwise a later restore would load
        // the previous quest's coins.
        moneyGained(0.0f);
    } else {
        moneyGained_ = engine::PlayerPrefs::GetFloat(SAVED_VALUE_KEY, 0.0f);
    }
    const int wave = TavernController::currentChallengeWave();
    const int enemies = ConfigPrefsController::GetUnitsBarbarianAmount(wave, 0);
    valueNeeded =
        multiplier *
        static_cast<float>(TruncateToInt(ConfigPrefsController::GetWaveBarbarianIncomeMoney(wave, enemies)));
    // Written as a negated comparison so that NaN, which fails every ordering test, also ends up
    // as 1.
    if (!(valueNeeded >= 1.0f)) {
        engine::Log::Warning("CHALLENGE - MoneyGainedChallengeCondition needs at least 1 coin: 1 is used");
        valueNeeded = 1.0f;
    }
    auto& signal = ZandoltEventHandler::onMoneyGained;
    if (!signal.HasCallback(handler_)) signal.AddCallback(handler_);
    TryCompleteCondition();
}

int MoneyGainedChallengeCondition::GetValueNeeded() const {
    // For display as a whole number; CheckCondition still compares against the float amount.
    return TruncateToInt(valueNeeded);
}

void MoneyGainedChallengeCondition::ConditionCompleted() {
    ZandoltEventHandler::onMoneyGained.RemoveCallback(handler_);
}

void MoneyGainedChallengeCondition::OnMoneyGained(float amount) {
    // The coin setter only sends gains; anything else is not a gain to count.
    if (!(amount > 0.0f) || !std::isfinite(amount)) return;
    // The gain is stored before the test, so the total that completes the quest is already saved.
    moneyGained(moneyGained_ + amount);
    TryCompleteCondition();
}

bool MoneyGainedChallengeCondition::IsCounting() const {
    return ZandoltEventHandler::onMoneyGained.HasCallback(handler_);
}

}  // namespace game
