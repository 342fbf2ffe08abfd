/*
 * Starts one endless scale tween in Awake, 0.3 s up and 0.3 s back.
 */
#include "game/ui/SizeSimpleAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void SizeSimpleAnimation::Awake() {
    engine::Tweens::Scale(transform(), 1.1f, 0.3f)
        ->SetEase(engine::Ease::InOutSine)
        ->SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
