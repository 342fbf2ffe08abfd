// The display's per-frame step for the defences: the towers' shared reload and, in an invasion, the
// defending city's own play, which presses the city's buttons on its behalf.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "game/battle/CatapultController.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"
#include "game/battle/TowerController.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/UnitType.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

namespace {

// The city's catapults reach only the attackers still short of its wall.
constexpr float kCityCatapultReachX = 68.0f;

void CityCatapults(UpgradesController& upgrades) {
    for (const engine::Ref<CatapultController>& catapult : upgrades.catapultsController) {
        if (!catapult || catapult->TimeReloadCounter() < catapult->TimeReload()) continue;
        // Kept between frames, so that a loaded catapult looking for targets reaches no heap.
        thread_local std::vector<engine::Vector3> candidates;
        candidates.clear();
        for (const engine::Ref<Cohort>& cohort : upgrades.cohortsFriendArray) {
            if (!cohort) continue;
            for (const engine::Ref<CohortSoldier>& soldier : cohort->soldiersArray) {
                if (!soldier || soldier->statsHP <= 0.0f) continue;
                const engine::Vector3 at = soldier->transform().position();
                if (at.x < kCityCatapultReachX) candidates.push_back(at);
            }
        }
        // With nobody in reach the catapult stays loaded and tries again next frame.
        if (candidates.empty()) continue;
        const engine::Vector3 aim =
            candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
        catapult->ShootBoulder(aim);
    }
}

void CityDefenders(UpgradesController& upgrades) {
    // One cohort a frame at most: the spawner takes its share from the meter.
    if (upgrades.timeSpawn < ConfigPrefsController::spawnTimeRequiredPerUnit) return;
    const auto type = static_cast<UnitType>(engine::Random::Range(1, 4));
    const int soldiers = std::clamp(EnemyPrefsController::SoldiersPerCohort, 1, UpgradesController::kMaxSoldiers);
    upgrades.SpawnUnitBarbarian(false, CohortStance::Defender, EnemyPrefsController::FactionSelected, type,
                                EnemyPrefsController::AreSoldiersSecondLevel ? 1 : 0, soldiers, 0, false);
}

}  // namespace

void UIController::FireTowers() {
    if (!upgradesController) upgradesController = ZandoltInjector::the().InjectInstance<UpgradesController>();
    UpgradesController* upgrades = upgradesController.get();
    if (!upgrades) return;
    upgrades->towerTimeReloadCounter = 0.0f;
    for (const engine::Ref<TowerController>& tower : upgrades->towersController)
        if (tower && tower->TargetObject()) tower->ShootVolt();
    upgrades->OrderGeneral();
}

void UIController::UpdateDefences() {
    const WorldScreen screen = MainController::worldScreen;
    UpgradesController* upgrades = upgradesController.get();
    if (!IsBattleRunning(screen) || !upgrades) return;
    const bool towers = !upgrades->towersController.empty() && upgrades->towersController[0];
    if (towers) upgrades->towerTimeReloadCounter += engine::Time::deltaTime() * TowerController::ReloadPerSecond();
    if (screen != WorldScreen::AttackStarted) return;
    // The invaded city plays itself: towers, then catapults, then its defenders.
    if (towers && TowersReady(*upgrades))
        FireTowers();
    CityCatapults(*upgrades);
    CityDefenders(*upgrades);
}

}  // namespace game
