#pragma once
// The conditions that count one event without arguments, one unit per event, under the shared int
// key. Each kind names its counter and handler and brings its own rule for being rolled.
#include "game/challenge/conditions/AbstractChallengeCondition.h"

namespace game {

class CountedChallengeCondition : public AbstractChallengeCondition {
  public:
    // The amount needed; at least 1, or the progress would divide by zero.
    int valueNeeded = 1;

    void Init(bool restartValue) override;
    bool CheckCondition() const override { return counter_ >= valueNeeded; }
    float GetProgress() const override {
        return static_cast<float>(counter_) / static_cast<float>(valueNeeded);
    }
    int GetValueNeeded() const override { return valueNeeded; }
    std::string GetDescriptionText() const override;
    void ConditionCompleted() override;

    // The handler is on its event (a running quest).
    bool IsCounting() const;

  protected:
    CountedChallengeCondition(ZandoltSignal& signal, int defaultValueNeeded)
        : valueNeeded(defaultValueNeeded), signal_(signal) {}
    void SetHandler(ZandoltSignal::SignalCallback handler) { handler_ = std::move(handler); }
    // Kinds whose amount follows the player's progress compute it here, before the counter loads.
    virtual void ComputeValueNeeded() {}

    int counter() const { return counter_; }
    // Stores first, then keeps: the store always holds what the quest counts.
    void SetCounter(int value);
    // One more event: stored at once, then tested.
    void CountOne();

  private:
    ZandoltSignal& signal_;
    ZandoltSignal::SignalCallback handler_;
    int counter_ = 0;
};

// Refuses an amount below 1 with a log line and uses 1.
int CheckedValueNeeded(int value, const char* typeName);

}  // namespace game
