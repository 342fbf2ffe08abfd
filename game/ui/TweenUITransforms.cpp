/*
 * Sends a target from one rectangle to another with parallel tweens for position, scale and
 * colour. Both public methods check the references, cancel what still runs on the target and call
 * Run with the rectangles in their own order. Run puts the target at its start, creates the
 * enabled tweens and hangs the completion on the last one created.
 */
#include "game/ui/TweenUITransforms.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

void TweenUITransforms::TweenFromTo() {
    if (!target || !fromTransform || !toTransform) {
        engine::Log::Error("TweenUITransforms: the target or a rectangle is missing on " +
                           gameObject().name());
        return;
    }
    // Every tween made in Run, fades included, is registered on the target, so this one call stops
    // the whole previous run before a new one writes the same values.
    engine::Tweens::Kill(target);
    Run(*fromTransform, *toTransform, tweenFromToTime, tweenFromToType);
}

void TweenUITransforms::TweenToFrom() {
    if (!target || !fromTransform || !toTransform) {
        engine::Log::Error("TweenUITransforms: the target or a rectangle is missing on " +
                           gameObject().name());
        return;
    }
    engine::Tweens::Kill(target);
    Run(*toTransform, *fromTransform, tweenToFromTime, tweenToFromType);
}

void TweenUITransforms::Run(engine::RectTransform& from, engine::RectTransform& to, float time,
                            engine::Ease ease) {
    engine::RectTransform& t = *target;
    t.transform().SetPosition(from.transform().position());
    t.transform().SetParent(&from.transform(), true);

    std::shared_ptr<engine::Tween> last;
    // The tween callbacks run after this method has returned, so they capture a handle by value
    // and not the local reference.
    engine::Ref<engine::RectTransform> rect = target;
    if (tweenPosition) {
        // The target now hangs under the start rectangle, so its goal is the difference between
        // the two: from (0, 100) to (0, -50) gives (0, -150).
        last = engine::Tweens::AnchorPos([rect] { return rect->anchoredPosition(); },
                                         [rect](engine::Vector2 v) { rect->SetAnchoredPosition(v); }, target,
                                         to.anchoredPosition() - from.anchoredPosition(), time);
        last->SetEase(ease)->SetUpdate(true);
    }
    if (tweenScale) {
        last = engine::Tweens::To([rect] { return rect->transform().localScale(); },
                                  [rect](engine::Vector3 s) { rect->transform().SetLocalScale(s); },
                                  to.transform().localScale(), time);
        last->SetTarget(target)->SetEase(ease)->SetUpdate(true);
    }
    if (tweenAlpha) {
        for (const auto& fade : alphaFadeTargets) {
            if (!fade) continue;
            engine::Ref<engine::Graphic> graphic = fade->gameObject().GetComponent<engine::Graphic>();
            if (!graphic) continue;
            // Shows the start colour at once, so the fade does not begin from whatever an earlier
            // run left.
            graphic->SetColor(fromColor);
            last = engine::Tweens::ColorTo([graphic] { return graphic->color(); },
                                           [graphic](engine::Color c) { graphic->SetColor(c); }, toColor,
                                           time, target);
            last->SetEase(ease)->SetUpdate(true);
        }
    }
    // All tweens of a run last equally long, so the last one can speak for the run; with none
    // created there is no completion.
    if (last) last->SetLink(engine::Ref<TweenUITransforms>(this))->OnComplete([this] { Completed(); });
}

void TweenUITransforms::Completed() {
    // Listeners are told before the target changes its parent, and the references are checked only
    // afterwards.
    onTweenCompleted.Dispatch();
    // Whichever way it went, the target ends under toTransform.
    if (target && toTransform) target->transform().SetParent(&toTransform->transform(), true);
}

}  // namespace game
