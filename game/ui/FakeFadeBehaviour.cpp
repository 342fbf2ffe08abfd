/*
 * Writes a sine of the game time into the object's material each frame, adding the property holder
 * itself when the object has none.
 */
#include "game/ui/FakeFadeBehaviour.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/MaterialProperties.h"

namespace game {

void FakeFadeBehaviour::Start() {
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    material = gameObject().GetComponent<MaterialProperties>();
    if (!material) material = gameObject().AddComponent<MaterialProperties>();
    startTime_ = engine::Engine::Get().gameTime();
}

void FakeFadeBehaviour::Update() {
    if (!material) return;
    const double t = engine::Engine::Get().gameTime() - startTime_;
    // The + 1 lifts the sine into 0 to 2, which MaterialProperties::Shaded halves into an alpha
    // factor: at t = 0 the value 1 gives half alpha.
    material->SetFloat(FADE_TIME, static_cast<float>(std::sin(t * velocityModifier)) + 1.0f);
}

}  // namespace game
