/*
 * Starts one endless colour tween on the object's own graphic, or none when it has no graphic.
 */
#include "game/ui/ColorTiltSimpleAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ColorTiltSimpleAnimation::Start() {
    rectTransform = &engine::RectTransform::Of(gameObject());
    engine::Ref<engine::Graphic> graphic = gameObject().GetComponent<engine::Graphic>();
    if (!graphic) return;
    // The lambdas capture the reference by value, because the tween calls them after Start has
    // returned.
    engine::Tweens::ColorTo([graphic] { return graphic->color(); },
                            [graphic](engine::Color c) { graphic->SetColor(c); }, colorTilt, timeTilt,
                            graphic)
        ->SetLoops(-1, engine::LoopType::Yoyo)
        ->SetUpdate(true);
}

}  // namespace game
