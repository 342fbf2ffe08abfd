#pragma once
// Win home waves (invasions and colony defences do not count). Can be rolled: Always.
#include "game/challenge/conditions/CountedChallengeCondition.h"

namespace game {

class WinWaveChallengeCondition : public CountedChallengeCondition {
  public:
    static constexpr int kDefaultValueNeeded = 5;

    WinWaveChallengeCondition();

    int wavesWon() const { return counter(); }
    void wavesWon(int value) { SetCounter(value); }

    bool CheckCanBeSet() const override;
    const char* typeName() const override { return "WinWaveChallengeCondition"; }
    void OnWaveWon() { CountOne(); }
};

}  // namespace game
