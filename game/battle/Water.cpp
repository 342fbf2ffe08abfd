/*
 * Keeps the offset growing even while the renderer is missing or disabled, so a surface shown
 * again continues at the current offset.
 */
#include "game/battle/Water.h"

#include "engine/core/GameObject.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/time/Time.h"

namespace game {

void Water::Awake() { renderer_ = gameObject().GetComponent<engine::ShapeRenderer>(); }

void Water::Update() {
    uvOffset = uvOffset + uvAnimationRate * engine::Time::deltaTime();
    if (renderer_ && renderer_->enabled()) renderer_->uvOffset = uvOffset;
}

}  // namespace game
