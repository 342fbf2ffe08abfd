#pragma once
// Evaluates the achievements from the saved player state and hands every one whose condition holds
// to the engine object's UnlockAchievement, each time it is asked; nothing is remembered here, so a
// check unlocks again what still holds. Registered in the locator while it exists.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ZandoltEngine;

class AchievementsController : public engine::Behaviour {
  public:
    engine::Ref<ZandoltEngine> zandoltEngine;

    void Awake() override;
    void OnDestroy() override;

    // The campaign achievements: colony levels, heroes, mercenaries and the four peoples' regions.
    void CheckAchievementsMap();
    // The wave and troop-technology achievements.
    void CheckAchievementsWave();

  private:
    void UnlockAchievement(int achievement);
};
}  // namespace game
