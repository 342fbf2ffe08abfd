#include "game/ui/AnimationLevelUp.h"

#include "engine/core/Callback.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/DestroyByTime.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/TweenUITransforms.h"
#include "game/ui/UIWindowKit.h"

namespace game {

void AnimationLevelUp::Start() {
    uiTween = gameObject().GetComponent<TweenUITransforms>();
    if (!uiTween) return;
    uiTween->onTweenCompleted.AddSingleCallback(
        engine::Callback<>::Bind(this, &AnimationLevelUp::DestroySelf));
    uiTween->TweenFromTo();
}

void AnimationLevelUp::RegisterTemplates() {
    engine::Resources::RegisterTemplate("Canvas/CanvasLevelUp", [](engine::GameObject& root) {
        MakeGameCanvas(root, 150);
        engine::Text& title =
            engine::UiFactory::CreateText(root, "TextLevelUp", "", 56, UIWindowKit::kTitleInk);
        title.SetAlignment(engine::TextAnchor::MiddleCenter);
        title.SetRaycastTarget(false);
        engine::RectTransform::Of(title.gameObject()).Place({0.5f, 0.5f}, {0, 120}, {800, 90});
        UIWindowKit::Translate(title, "NORMAL/level_up");
        root.AddComponent<AnimationLevelUp>();
        root.AddComponent<DestroyByTime>()->destroyTime = 2.0f;
    });
}

void AnimationLevelUp::DestroySelf() {
    engine::Destroy(&gameObject());
}

}  // namespace game
