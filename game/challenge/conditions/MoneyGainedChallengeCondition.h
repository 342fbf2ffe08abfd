#pragma once
// Earn coins: counts what each gain through the coin setter adds (a loss is another event, so it never
// lowers the progress). Progress and amount are floats, stored under the float key; the amount is
// sized at every `Init` on the wave the quest was rolled at. Can always be rolled.
#include "game/challenge/conditions/AbstractChallengeCondition.h"
#include "game/framework/ZandoltTypedSignal.h"

namespace game {

class MoneyGainedChallengeCondition : public AbstractChallengeCondition {
  public:
    // Normal waves' worth of coins to earn.
    float multiplier = 5.0f;
    // The coins needed; at least 1, or the progress would divide by zero.
    float valueNeeded = 1.0f;

    MoneyGainedChallengeCondition();

    float moneyGained() const { return moneyGained_; }
    // Stores first, then keeps.
    void moneyGained(float value);

    void Init(bool restartValue) override;
    bool CheckCondition() const override { return moneyGained_ >= valueNeeded; }
    float GetProgress() const override { return moneyGained_ / valueNeeded; }
    int GetValueNeeded() const override;
    // Always the plural term, with the coins still to earn without decimals.
    std::string GetDescriptionText() const override { return Describe(valueNeeded - moneyGained_, false); }
    bool CheckCanBeSet() const override { return true; }
    void ConditionCompleted() override;
    const char* typeName() const override { return "MoneyGainedChallengeCondition"; }

    void OnMoneyGained(float amount);
    bool IsCounting() const;

  private:
    ZandoltTypedSignal<float>::SignalTypedCallback handler_;
    float moneyGained_ = 0.0f;
};

}  // namespace game
