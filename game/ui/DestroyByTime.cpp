/*
 * Destroys its own object once the frame times summed in counter reach destroyTime.
 */
#include "game/ui/DestroyByTime.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace game {

void DestroyByTime::Update() {
    counter += engine::Time::deltaTime();
    if (counter >= destroyTime) engine::Destroy(&gameObject());
}

}  // namespace game
