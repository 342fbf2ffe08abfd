/*
 * Picks one controller at random in Awake and hands it to the animator; without an animator or
 * with an empty list nothing is set.
 */
#include "game/ui/SetRandomAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"

namespace game {

void SetRandomAnimationController::Awake() {
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    if (!animator || controllers.empty()) return;
    animator->SetController(
        controllers[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(controllers.size())))]);
}

}  // namespace game
