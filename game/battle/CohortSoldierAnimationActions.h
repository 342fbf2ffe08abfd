#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class CohortSoldier;

// On the animated figure: the throw and attack clips' events call the soldier's throw and blow, so the
// rhythm of a fight is that of its clips.
class CohortSoldierAnimationActions : public engine::Behaviour {
  public:
    static constexpr const char* kSpawnJavaline = "SpawnJavaline";
    static constexpr const char* kHitEnemyMeelee = "HitEnemyMeelee";

    engine::Ref<CohortSoldier> cohortSoldierScript;

    void SpawnJavaline();
    void HitEnemyMeelee();
    bool OnMessage(const std::string& method, const std::string& argument) override;
};

}  // namespace game
