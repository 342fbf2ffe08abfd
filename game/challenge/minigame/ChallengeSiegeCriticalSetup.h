#pragma once
// A siege engine's critical points: at creation, a few of the candidate points are shown at random,
// each dealing an equal share of the engine's health, so that together they destroy it. One template
// serves both levels of a people, so the template's data is the basic engine's: when the spawner has
// given the engine an advanced engine's numbers, the points are drawn again for them at start.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ChallengeEnemyData;

class ChallengeSiegeCriticalSetup : public engine::Behaviour {
  public:
    // The candidate points, each with a hit zone of the critical kind (editor).
    std::vector<engine::Ref<engine::GameObject>> criticalPoints;
    // The engine's own data, set in the template: the spawner's is not known yet at creation.
    std::shared_ptr<ChallengeEnemyData> enemyData;

    // ceil(100 / count) / 100: 0.34 for 3 points, 0.25 for 4, 0.15 for 7.
    static float ShareOf(int count);
    void Awake() override;
    void Start() override;

  private:
    void ChoosePoints();
};

}  // namespace game
