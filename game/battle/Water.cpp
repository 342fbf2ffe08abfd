#include "game/battle/Water.h"

#include "engine/render/ShapeRenderer.h"
#include "engine/time/Time.h"

namespace game {

void Water::Awake() {
    renderer = engine::Ref<engine::ShapeRenderer>(GetComponent<engine::ShapeRenderer>());
}

void Water::LateUpdate() {
    uvOffset = uvOffset + uvAnimationRate * engine::Time::deltaTime();
    if (renderer && renderer->enabled()) renderer->uvOffset = uvOffset;
}

}  // namespace game
