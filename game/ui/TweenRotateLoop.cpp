/*
 * Starts one endless tween that adds 360 degrees around z per loop at constant speed, so each
 * restart meets the previous end without a jump.
 */
#include "game/ui/TweenRotateLoop.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

void TweenRotateLoop::Start() {
    if (!image) image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    engine::Tweens::LocalRotate(image->transform(), {0, 0, 360}, rotationTime,
                                engine::RotateMode::LocalAxisAdd)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace game
