/*
 * Adds to a stored angle and sets the whole rotation from it each frame.
 */
#include "game/ui/Rotate.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace game {

void Rotate::Start() {
    angle = transform().eulerAngles();
}

void Rotate::Update() {
    angle.y += 100.0f * engine::Time::deltaTime();
    transform().SetEulerAngles(angle);
}

}  // namespace game
