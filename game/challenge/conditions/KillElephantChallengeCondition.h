#pragma once
// Kill elephant soldiers. Can be rolled: From the given quest of the week on, in the last waves before an
// elephant wave.
#include "game/challenge/conditions/CountedChallengeCondition.h"

namespace game {

class KillElephantChallengeCondition : public CountedChallengeCondition {
  public:
    static constexpr int kDefaultValueNeeded = 1;
    // quests of the week claimed before it may come.
    int dailiesRequirement = 2;
    // most waves to go before the next elephant wave.
    int minWaveReq = 3;

    KillElephantChallengeCondition();

    int killCounter() const { return counter(); }
    void killCounter(int value) { SetCounter(value); }

    bool CheckCanBeSet() const override;
    const char* typeName() const override { return "KillElephantChallengeCondition"; }
    void OnElephantKill() { CountOne(); }
};

}  // namespace game
