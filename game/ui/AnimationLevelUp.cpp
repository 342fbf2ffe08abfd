#include "game/ui/AnimationLevelUp.h"

#include "engine/core/Callback.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ui/TweenUITransforms.h"

namespace game {

void AnimationLevelUp::Start() {
    uiTween = gameObject().GetComponent<TweenUITransforms>();
    if (!uiTween) return;
    uiTween->onTweenCompleted.AddSingleCallback(
        engine::Callback<>::Bind(this, &AnimationLevelUp::DestroySelf));
    uiTween->TweenFromTo();
}

void AnimationLevelUp::DestroySelf() {
    engine::Destroy(&gameObject());
}

}  // namespace game
