#include "game/ui/AnimationLevelUp.h"

#include "engine/core/Callback.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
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
        // The two rectangles the banner flies between: high above the camp, then across the upper
        // middle of the screen, where it stays for the rest of its flight. It grows from a third of its
        // size to the size of the rectangle it lands on.
        engine::RectTransform& from = engine::UiFactory::CreateRect(root, "FromTransform");
        from.Place({0.5f, 0.5f}, {0, 330}, {10, 10});
        engine::RectTransform& to = engine::UiFactory::CreateRect(root, "ToTransform");
        to.Place({0.5f, 0.5f}, {0, 150}, {10, 10});

        // A ribbon of the windows' frame and parchment with the title in the middle.
        engine::Image& banner =
            engine::UiFactory::CreateImage(root, "Banner", UIWindowKit::kFrame);
        banner.rectTransform().Place({0.5f, 0.5f}, {0, 150}, {560, 104});
        banner.SetRaycastTarget(false);
        banner.transform().SetLocalScale({0.3f, 0.3f, 1.0f});
        engine::Image& inner =
            engine::UiFactory::CreateImage(banner.gameObject(), "Inner", UIWindowKit::kParchment);
        inner.rectTransform().Stretch({6, 6}, {6, 6});
        inner.SetRaycastTarget(false);
        for (const float side : {-1.0f, 1.0f}) {
            // The ribbon's two folded tails behind its ends.
            engine::Image& tail = engine::UiFactory::CreateImage(
                banner.gameObject(), side < 0 ? "TailLeft" : "TailRight", UIWindowKit::kButton);
            tail.rectTransform().Place({side < 0 ? 0.0f : 1.0f, 0.5f}, {side * 18.0f, -14}, {44, 70});
            tail.SetRaycastTarget(false);
            tail.transform().SetSiblingIndex(0);
        }
        engine::Text& title =
            engine::UiFactory::CreateText(banner.gameObject(), "TextLevelUp", "", 52, UIWindowKit::kTitleInk);
        title.SetAlignment(engine::TextAnchor::MiddleCenter);
        title.SetBold(true);
        title.SetRaycastTarget(false);
        title.rectTransform().Stretch({16, 8}, {16, 8});
        UIWindowKit::Translate(title, "NORMAL/level_up");

        auto* tween = root.AddComponent<TweenUITransforms>();
        tween->target = &banner.rectTransform();
        tween->fromTransform = &from;
        tween->toTransform = &to;
        // One long flight that lands early: the banner arrives within half a second and is read
        // for the rest of it; it goes when the flight ends.
        tween->tweenFromToTime = 2.2f;
        tween->tweenFromToType = engine::Ease::OutExpo;
        root.AddComponent<AnimationLevelUp>();
    });
}

void AnimationLevelUp::DestroySelf() {
    engine::Destroy(&gameObject());
}

}  // namespace game
