#pragma once
// Upgrade the wall. Can be rolled: While the wall's level is within the limits.
#include "game/challenge/conditions/CountedChallengeCondition.h"

namespace game {

class UpgradeWallChallengeCondition : public CountedChallengeCondition {
  public:
    static constexpr int kDefaultValueNeeded = 2;
    // lowest wall level.
    int minLvlReq = 10;
    // highest wall level.
    int maxLvlReq = 70;

    UpgradeWallChallengeCondition();

    int upgradeCounter() const { return counter(); }
    void upgradeCounter(int value) { SetCounter(value); }

    bool CheckCanBeSet() const override;
    const char* typeName() const override { return "UpgradeWallChallengeCondition"; }
    void OnUpgradeWall() { CountOne(); }
};

}  // namespace game
