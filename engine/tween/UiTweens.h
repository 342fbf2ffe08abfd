#pragma once
// Tweens of interface rectangles, written against a getter and a setter of the anchored position so
// that they work with any rectangle type; `target` is the rectangle (for Kill/Pause/Play by target
// and for dying with it).
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace engine::Tweens {

using Vector2Getter = Getter<Vector2>;
using Vector2Setter = Setter<Vector2>;

std::shared_ptr<Tween> AnchorPos(Vector2Getter get, Vector2Setter set, Ref<Object> target, Vector2 end,
                                 float duration);
// One axis; the other is left to whoever else moves it.
std::shared_ptr<Tween> AnchorPosX(Vector2Getter get, Vector2Setter set, Ref<Object> target, float end,
                                  float duration);
std::shared_ptr<Tween> AnchorPosY(Vector2Getter get, Vector2Setter set, Ref<Object> target, float end,
                                  float duration);

}  // namespace engine::Tweens
