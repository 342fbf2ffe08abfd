#pragma once

#include "engine/core/Component.h"

namespace engine {
class BoxCollider;
}

namespace game {
// The camp's (or the attacked city's) gate: it takes the blows of attackers and their javelins and
// breaks when its life is gone, letting the attackers through. It registers itself so that cohorts find
// it.
class GateController : public engine::Behaviour {
  public:
    static constexpr const char* kGateTag = "Gate";

    // Life left; hits keep it at 0 or above.
    float gateLifeActual = 1000.0f;
    bool isDestroyed = false;

    // A blow, javelin or boulder striking the gate.
    void Hitted(float damage);

    void Awake() override;
    void OnDestroy() override;

  private:
    void BreakGate();
};
}  // namespace game
