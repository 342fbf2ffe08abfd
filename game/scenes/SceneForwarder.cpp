/*
 * Loads nextScene after delay; delay is read at Start, nextScene on firing.
 */
#include "game/scenes/SceneForwarder.h"

#include "engine/scene/SceneManager.h"

namespace game {

void SceneForwarder::Start() {
    Invoke("Forward", delay, [this] { engine::SceneManager::LoadScene(nextScene); });
}

}  // namespace game
