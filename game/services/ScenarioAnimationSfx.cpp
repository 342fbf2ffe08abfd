/*
 * Finds the audio source on its own object and starts it in Awake; later changes of the switch are
 * not followed here.
 */
#include "game/services/ScenarioAnimationSfx.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/data/PlayerPrefsController.h"

namespace game {

void ScenarioAnimationSfx::Awake() {
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (audioSource && PlayerPrefsController::isSfx) audioSource->Play();
}

}  // namespace game
