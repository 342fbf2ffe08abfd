/*
 * Builds tweens of a rectangle's anchored position on top of the getter-setter tweens and attaches
 * the given target. The whole-position tween passes its closures straight on, while the one-axis
 * tweens first wrap them in float closures.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/Tweens.h"

namespace engine::Tweens {

namespace {

std::shared_ptr<Tween> AxisTween(Vector2Getter get, Vector2Setter set, Ref<Object> target, bool x, float end,
                                 float duration) {
    // Wrapping an empty closure would give a wrapper that looks set, so the pair goes on to To as
    // visibly empty instead.
    if (!get || !set) return To(std::function<float()>{}, std::function<void(float)>{}, end, duration);
    std::function<float()> read = [get, x] { return x ? get().x : get().y; };
    std::function<void(float)> write = [get, set, x](float v) {
        // Reads the position afresh on each write, so movement on the other axis survives: writing
        // x = 5 over (2, 7) sets (5, 7).
        Vector2 p = get();
        (x ? p.x : p.y) = v;
        set(p);
    };
    return To(std::move(read), std::move(write), end, duration)->SetTarget(std::move(target));
}

}  // namespace

std::shared_ptr<Tween> AnchorPos(Vector2Getter get, Vector2Setter set, Ref<Object> target, Vector2 end,
                                 float duration) {
    return To(std::move(get), std::move(set), end, duration)->SetTarget(std::move(target));
}

std::shared_ptr<Tween> AnchorPosX(Vector2Getter get, Vector2Setter set, Ref<Object> target, float end,
                                  float duration) {
    return AxisTween(std::move(get), std::move(set), std::move(target), true, end, duration);
}

std::shared_ptr<Tween> AnchorPosY(Vector2Getter get, Vector2Setter set, Ref<Object> target, float end,
                                  float duration) {
    return AxisTween(std::move(get), std::move(set), std::move(target), false, end, duration);
}

}  // namespace engine::Tweens
