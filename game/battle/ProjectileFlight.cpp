/*
 * Holds the tag test, the curve and the trail that projectiles share. A trail is given its line
 * first, then Reset at the launch point, Update as the projectile moves and Remove when it ends.
 */
#include "game/battle/ProjectileFlight.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

namespace game {

bool ProjectileTags::IsProjectile(const engine::GameObject& g) {
    return g.CompareTag(kJavalineAttack) || g.CompareTag(kJavalineDefence) || g.CompareTag(kArrowDefence) ||
           g.CompareTag(kJavalineGate);
}

engine::Vector3 CubicBezier(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                            float t) {
    // The weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. The curve starts
    // at a and ends at d; t is not clamped.
    const float u = 1.0f - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

void ProjectileTrail::Reset(engine::Vector3 at) {
    // Filling every point keeps the line from stretching back to an earlier position.
    lastPositionTrail.fill(at);
    timeTrail = 0.0f;
    if (myLineRenderer)
        for (int i = 0; i < 4; ++i) myLineRenderer->SetPosition(i, at);
}

void ProjectileTrail::Update(engine::Vector3 head, engine::Vector3 at, float deltaTime) {
    if (!myLineRenderer) return;
    timeTrail += deltaTime;
    // With frames of 0.02 s, a point is stored on every third call, at 0.06 s.
    if (timeTrail >= kTimeTrailFlag) {
        timeTrail = 0.0f;
        // Shifted from the oldest end, since the other order would overwrite points before they
        // are copied.
        lastPositionTrail[2] = lastPositionTrail[1];
        lastPositionTrail[1] = lastPositionTrail[0];
        lastPositionTrail[0] = at;
    }
    myLineRenderer->SetPosition(0, head);
    for (int i = 0; i < 3; ++i) myLineRenderer->SetPosition(i + 1, lastPositionTrail[static_cast<size_t>(i)]);
}

void ProjectileTrail::Remove(float delay) {
    if (myLineRenderer) engine::Destroy(myLineRenderer, delay);
}

engine::LineRenderer& ProjectileTrail::Add(engine::GameObject& projectile, engine::Color color, float width) {
    auto* line = projectile.AddComponent<engine::LineRenderer>();
    // Four points match the indices 0 to 3 that Reset and Update write.
    line->SetPositionCount(4);
    line->startWidth = width;
    line->endWidth = width * 0.3f;
    line->startColor = color;
    line->endColor = engine::Color{color.r, color.g, color.b, 0.0f};
    return *line;
}

}  // namespace game
