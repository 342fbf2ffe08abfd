#pragma once
// Win invasions. Can be rolled: While the cities held, the capital included, are within the limits.
#include "game/challenge/conditions/CountedChallengeCondition.h"

namespace game {

class ConquerCityChallengeCondition : public CountedChallengeCondition {
  public:
    static constexpr int kDefaultValueNeeded = 1;
    // fewest cities held, the capital included.
    int minCitiesConqueredReq = 5;
    // most cities held, the capital included.
    int maxCitiesConqueredReq = 35;

    ConquerCityChallengeCondition();

    int citiesConquered() const { return counter(); }
    void citiesConquered(int value) { SetCounter(value); }

    bool CheckCanBeSet() const override;
    const char* typeName() const override { return "ConquerCityChallengeCondition"; }
    void OnConquerCity() { CountOne(); }
};

}  // namespace game
