#pragma once

#include "engine/core/Component.h"

namespace game {
// The first-run tutorial of the camp and the map. So far it knows where the player stands in it; the
// steps themselves come with the tutorial's own work. Registered in ZandoltInjector when created.
class TutorialController : public engine::Behaviour {
  public:
    static constexpr int kStepsCount = 28;

    void Awake() override;
    void OnDestroy() override;

    // The first step not yet done: 28 when all are done, -1 when the tutorial is forced done.
    int GetActualIndex() const;
    // Runs a step.
    void ActivateStep(int step);
    // Lights one of the tutorial's highlights (0 to 12); other numbers do nothing.
    void SetGlow(int glowIndex);
    // Turns every highlight off.
    void ClearGlow();
};
}  // namespace game
