#pragma once
// Upgrade the wall archers. Can be rolled: While the wall's level (not the archers') is within the limits.
#include "game/challenge/conditions/CountedChallengeCondition.h"

namespace game {

class UpgradeWallArcherChallengeCondition : public CountedChallengeCondition {
  public:
    static constexpr int kDefaultValueNeeded = 1;
    // lowest wall level.
    int minLvlReq = 5;
    // highest wall level.
    int maxLvlReq = 50;

    UpgradeWallArcherChallengeCondition();

    int upgradeCounter() const { return counter(); }
    void upgradeCounter(int value) { SetCounter(value); }

    bool CheckCanBeSet() const override;
    const char* typeName() const override { return "UpgradeWallArcherChallengeCondition"; }
    void OnUpgradeWallArcher() { CountOne(); }
};

}  // namespace game
