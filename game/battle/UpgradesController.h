#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

class Cohort;

// The main scene's camp builder and cohort spawner. It holds the battle's cohort lists, which boulders
// search for their victims, and the battle-wide switches that soldiers and archers read when they
// strike.
class UpgradesController : public engine::Behaviour {
  public:
    // The general's war cry is running.
    static inline bool isWarcryActive = false;
    // The Arcani hero is among the selected heroes: kills pay extra coins.
    static inline bool isExtraMoneyActive = false;
    // The damage boost bought with a rewarded video, as a fraction (0.2 for +20 %).
    static inline bool isExtraDamageActive = false;
    static inline float extraDamageAmount = 0.0f;

    // The cohorts spawned this battle, the player's and the enemy's; destroyed squads stay listed.
    std::vector<engine::Ref<Cohort>> cohortsFriendArray;
    std::vector<engine::Ref<Cohort>> cohortsEnemyArray;

    static void ResetStatics();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
