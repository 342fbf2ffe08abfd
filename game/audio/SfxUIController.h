#pragma once
// The interface sound player of a scene: plays the clicks and the short interface sounds on its own
// audio source, and nothing while the player has turned the sound effects off. It is found through
// ZandoltInjector; windows play nothing where a scene holds none.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/audio/SfxUI.h"

namespace game {

class SfxUIController : public engine::Behaviour {
  public:
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> sfxClickDefault;
    std::shared_ptr<engine::AudioClip> sfxClickBuy;
    std::shared_ptr<engine::AudioClip> sfxClickClose;
    std::shared_ptr<engine::AudioClip> sfxStartInvasion;
    std::shared_ptr<engine::AudioClip> sfxLevelUp;
    std::shared_ptr<engine::AudioClip> sfxCharacterUnlock;
    std::shared_ptr<engine::AudioClip> sfxWindowOpen;
    std::shared_ptr<engine::AudioClip> sfxCrystalsWon;

    void Awake() override;
    void OnDestroy() override;

    // The result sounds (wins and losses) come with the battle's sound pools; they play nothing yet.
    void PlaySound(SfxUI sound);
};

}  // namespace game
