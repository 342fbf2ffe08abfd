/*
 * Picks which of a siege engine's candidate points are active and sets the damage multiplier of
 * their hit zones. Awake draws from the template's data; Start compares that with the enemy's data
 * and draws again if the number of points differs.
 */
#include "game/challenge/minigame/ChallengeSiegeCriticalSetup.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Random.h"
#include "game/challenge/minigame/ChallengeArrowReciever.h"
#include "game/challenge/minigame/ChallengeEnemyBehaviour.h"
#include "game/challenge/minigame/ChallengeEnemyData.h"

namespace game {

float ChallengeSiegeCriticalSetup::ShareOf(int count) {
    // Rounding up keeps the sum from falling short: 3 points at 0.34 make 1.02, where 0.33 would
    // leave 0.01 of the health. The count must be above zero.
    return std::ceil(100.0f / static_cast<float>(count)) / 100.0f;
}

void ChallengeSiegeCriticalSetup::Awake() {
    ChoosePoints();
}

void ChallengeSiegeCriticalSetup::Start() {
    auto* enemy = GetComponent<ChallengeEnemyBehaviour>();
    if (!enemy || !enemy->enemyData || enemy->enemyData == enemyData) return;
    // The same count keeps the points drawn at creation (and the random draws of the wave).
    const bool sameCount = enemyData && enemyData->criticalPoints == enemy->enemyData->criticalPoints;
    enemyData = enemy->enemyData;
    if (!sameCount) ChoosePoints();
}

void ChallengeSiegeCriticalSetup::ChoosePoints() {
    const int candidates = static_cast<int>(criticalPoints.size());
    const int count = enemyData ? std::clamp(enemyData->criticalPoints, 0, candidates) : 0;
    for (auto& point : criticalPoints)
        if (point) point->SetActive(false);
    for (int n = 0; n < count; ++n) {
        // Walks on from a random start, wrapping round, to the first point still inactive, so none
        // is picked twice. With 5 candidates and 3 and 4 active, a start at 3 ends at 0.
        const int start = engine::Random::Range(0, candidates);
        int found = -1;
        for (int k = 0; k < candidates; ++k) {
            const int i = (start + k) % candidates;
            if (criticalPoints[i] && !criticalPoints[i]->activeSelf()) {
                found = i;
                break;
            }
        }
        if (found < 0) break;
        criticalPoints[found]->SetActive(true);
        if (auto* zone = criticalPoints[found]->GetComponent<ChallengeArrowReciever>())
            zone->hitDamageMultiplier = ShareOf(count);
    }
}

}  // namespace game
