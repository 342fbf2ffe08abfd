#pragma once
// Settings for a whole branch of the interface: its alpha multiplies every graphic below it, and it
// can make the branch not interactable or let the pointer pass through it. A disabled group has no
// effect.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Behaviour {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // The groups above this one no longer apply below it.
    bool ignoreParentGroups = false;

    CanvasGroup() { rulesBranch_ = true; }
    void Awake() override;
};

}  // namespace engine
