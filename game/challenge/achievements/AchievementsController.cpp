/*
 * Compares the player's stored progress with fixed thresholds and asks ZandoltEngine to unlock the
 * achievements that are met. One check covers cities, heroes and mercenaries, the other waves and
 * unit levels. Neither remembers what was unlocked before, so each run repeats the request for
 * everything still met.
 */
#include "game/challenge/achievements/AchievementsController.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngine.h"

namespace game {

void AchievementsController::Awake() {
    zandoltEngine = ZandoltInjector::the().InjectInstance<ZandoltEngine>();
    ZandoltInjector::the().SetObject<AchievementsController>(engine::Ref<AchievementsController>(this));
}

void AchievementsController::OnDestroy() {
    // Leaves the entry alone if another controller has registered since.
    if (ZandoltInjector::the().InjectInstance<AchievementsController>().get() == this)
        ZandoltInjector::the().RemoveObject<AchievementsController>(false);
}

void AchievementsController::CheckAchievementsMap() {
    using P = PlayerPrefsController;
    const auto& levels = P::CitiesLevel;
    // Starts at 1, so entry 0 never counts; the first city at level 4 or more is enough.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        if (levels[i] > 3) {
            UnlockAchievement(0);
            break;
        }
    }
    const auto owned = [](int level) { return level > 0; };
    if (std::any_of(P::heroeLvl.begin(), P::heroeLvl.end(), owned)) UnlockAchievement(5);
    // all_of is also true for an empty list, so the hero and mercenary lists must be filled before
    // this check.
    if (std::all_of(P::heroeLvl.begin(), P::heroeLvl.end(), owned)) UnlockAchievement(6);
    const auto& mercenaries = P::UnitsTechMercenary;
    if (std::any_of(mercenaries.begin(), mercenaries.end(), [](bool m) { return m; })) UnlockAchievement(3);
    if (std::all_of(mercenaries.begin(), mercenaries.end(), [](bool m) { return m; })) UnlockAchievement(4);

    // The four peoples' regions, by city index; a region is won when none of its cities is free.
    struct Region {
        int achievement;
        std::initializer_list<std::pair<int, int>> ranges;
    };
    // Together the ranges cover cities 1 to 120 once each; the second region, for example, has 22
    // + 9 = 31. Being static also keeps alive the arrays that the initializer lists merely point
    // to.
    static const Region kRegions[] = {{7, {{1, 33}}},
                                      {8, {{34, 55}, {100, 108}}},
                                      {9, {{56, 77}, {109, 114}}},
                                      {10, {{78, 99}, {115, 120}}}};
    const auto& conquered = P::CitiesConquered;
    for (const Region& region : kRegions) {
        bool all = true;
        // A city beyond the end of the conquered list counts as not won, so a short list cannot
        // complete a region.
        for (const auto& [first, last] : region.ranges)
            for (int i = first; i <= last && all; ++i)
                if (i >= static_cast<int>(conquered.size()) || !conquered[static_cast<std::size_t>(i)])
                    all = false;
        if (all) UnlockAchievement(region.achievement);
    }
}

void AchievementsController::CheckAchievementsWave() {
    using P = PlayerPrefsController;
    const int w = P::playerWave();
    // Wave 30 unlocks only achievement 2; wave 31 unlocks both.
    if (w > 30) {
        UnlockAchievement(1);
        UnlockAchievement(2);
    } else if (w > 10) {
        UnlockAchievement(2);
    }
    // The steps add up, so a player who jumps past several gets them all: wave 600 unlocks 14, 15
    // and 16.
    if (w > 10 && w >= 100) {
        UnlockAchievement(14);
        if (w >= 250) {
            UnlockAchievement(15);
            if (w >= 500) {
                UnlockAchievement(16);
                if (w >= 750) {
                    UnlockAchievement(17);
                    if (w >= 1000) UnlockAchievement(18);
                }
            }
        }
    }
    if (P::UnitsTechRanged[1] >= 3) UnlockAchievement(11);
    if (P::UnitsTechSpear[2] >= 3) UnlockAchievement(12);
    if (P::UnitsTechSpear[1] >= 3) UnlockAchievement(13);
}

void AchievementsController::UnlockAchievement(int achievement) {
    // Looks the service up again if it was not registered yet at Awake. If it is still missing the
    // request is dropped, and a later check makes it again.
    if (!zandoltEngine) zandoltEngine = ZandoltInjector::the().InjectInstance<ZandoltEngine>();
    if (zandoltEngine) zandoltEngine->UnlockAchievement(achievement);
}

}  // namespace game
