#pragma once
// What the battle's projectiles share: the curve they fly along, the short trail behind them, and the
// tags by which they recognise one another.
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace game {

namespace ProjectileTags {
constexpr const char* kJavalineAttack = "JavalineAttack";
constexpr const char* kJavalineDefence = "JavalineDefence";
constexpr const char* kArrowDefence = "ArrowDefence";
constexpr const char* kJavalineGate = "JavalineGate";
constexpr const char* kFloor = "Floor";
// Javelins and arrows never meet each other in the air.
bool IsProjectile(const engine::GameObject& g);
}  // namespace ProjectileTags

engine::Vector3 CubicBezier(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                            float t);

// A trail of four points: the head, then the three last positions, refreshed every 0.05 s of game time.
struct ProjectileTrail {
    static constexpr float kTimeTrailFlag = 0.05f;

    engine::Ref<engine::LineRenderer> myLineRenderer;
    std::array<engine::Vector3, 3> lastPositionTrail{};
    float timeTrail = 0.0f;

    void Reset(engine::Vector3 at);
    void Update(engine::Vector3 head, engine::Vector3 at, float deltaTime);
    // Removes the line after `delay` seconds of game time (at once for 0).
    void Remove(float delay);
    // The line of a template: thin, fading towards its tail.
    static engine::LineRenderer& Add(engine::GameObject& projectile, engine::Color color, float width);
};

}  // namespace game
