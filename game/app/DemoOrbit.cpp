/*
 * Moves its object along a ring by frame time, so the pace is the same at any frame rate.
 */
#include "game/app/DemoOrbit.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace game {

void DemoOrbit::Update() {
    angle_ += speed * engine::Time::deltaTime();
    // The height makes three swings a lap.
    transform().SetPosition(center + engine::Vector3{std::cos(angle_) * radius,
                                                     std::sin(angle_ * 3.0f) * 0.5f,
                                                     std::sin(angle_) * radius});
}

}  // namespace game
