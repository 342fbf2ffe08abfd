/*
 * Keeps the object's RectTransform in Awake and starts an endless back-and-forth scale tween on it
 * in Start; if the reference is empty, nothing moves.
 */
#include "game/devtools/ExampleAnimationLogo.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void ExampleAnimationLogo::Awake() {
    myTransform = engine::RectTransform::Of(gameObject());
}

void ExampleAnimationLogo::Start() {
    if (engine::RectTransform* rect = myTransform.get()) {
        engine::Tweens::Scale(rect->transform(), 1.15f, 0.95f)
            ->SetEase(engine::Ease::InOutSine)
            ->SetLoops(-1, engine::LoopType::Yoyo);
    }
}

}  // namespace game
