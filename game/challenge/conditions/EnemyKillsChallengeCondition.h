#pragma once
// Kill enemy soldiers, in home waves, invasions and colony defences alike. The amount is sized at
// every `Init` on the wave the quest was rolled at (the tavern keeps it), so a restored quest keeps its
// target. Can always be rolled.
#include "game/challenge/conditions/CountedChallengeCondition.h"

namespace game {

class EnemyKillsChallengeCondition : public CountedChallengeCondition {
  public:
    // Normal waves' worth of soldiers to kill.
    float multiplier = 5.0f;

    EnemyKillsChallengeCondition();

    int killCounter() const { return counter(); }
    void killCounter(int value) { SetCounter(value); }

    bool CheckCanBeSet() const override { return true; }
    const char* typeName() const override { return "EnemyKillsChallengeCondition"; }
    void OnEnemyKill() { CountOne(); }

  protected:
    void ComputeValueNeeded() override;
};

}  // namespace game
