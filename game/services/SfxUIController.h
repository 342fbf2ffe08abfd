#pragma once
// The interface sounds of a scene: clicks, result stings, level-up and the like, all on one source.
// Silent while the player's sound switch is off.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/services/SfxUI.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {
class SoundPool;

class SfxUIController : public engine::Behaviour {
  public:
    static constexpr const char* SFX_PLAYER_PATH = "Audio/SfxUIController";

    engine::Ref<engine::AudioSource> audioSource;
    // Editor data.
    std::shared_ptr<engine::AudioClip> sfxClickDefault, sfxClickBuy, sfxClickClose, sfxStartInvasion,
        sfxLevelUp, sfxCharacterUnlock, sfxWindowOpen, sfxCrystalsWon;
    std::shared_ptr<SoundPool> sfxWin, sfxLose;

    void PlaySound(SfxUI sound);
    // Turns the scenery's ambient sounds on or off after the sound switch.
    void CheckScenarioSfx();
    // The scene's interface sound player with the game's clips.
    static void RegisterTemplates();

    void Awake() override;
};

}  // namespace game
