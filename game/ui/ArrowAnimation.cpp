/*
 * Starts one endless tween between the object's position at start and that position plus
 * movePlusVector.
 */
#include "game/ui/ArrowAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void ArrowAnimation::Start() {
    engine::Tweens::Move(transform(), transform().position() + movePlusVector, moveTime)
        ->SetEase(moveEase)
        ->SetLoops(-1, engine::LoopType::Yoyo)
        ->SetUpdate(true);
}

}  // namespace game
