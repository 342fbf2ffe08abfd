#pragma once
// Upgrade colonies. Can be rolled: While fewer cities than the limit are held, so that colonies are left to
// upgrade.
#include "game/challenge/conditions/CountedChallengeCondition.h"

namespace game {

class UpgradeColonyChallengeCondition : public CountedChallengeCondition {
  public:
    static constexpr int kDefaultValueNeeded = 5;
    // the cities held, the capital included, must stay below this.
    int maxCitiesPossible = 80;

    UpgradeColonyChallengeCondition();

    int upgradeCounter() const { return counter(); }
    void upgradeCounter(int value) { SetCounter(value); }

    bool CheckCanBeSet() const override;
    const char* typeName() const override { return "UpgradeColonyChallengeCondition"; }
    void OnColonyUpgrade() { CountOne(); }
};

}  // namespace game
