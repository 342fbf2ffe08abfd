/*
 * Plays the interface sounds on one shared source: PlaySound turns an SfxUI value into a clip or a
 * random pick from a pool, scaled by the interface and master volumes. BuildSfxPlayer fills in the
 * clips and pools, while Awake finds the source and registers the controller for other code to
 * look up. CheckScenarioSfx passes the state of the sound switch on to the ambient loops, so it
 * belongs after a change of that switch.
 */
#include "game/services/SfxUIController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AudioPrefsController.h"
#include "game/services/GameSounds.h"
#include "game/services/ScenariosSfx.h"
#include "game/services/SoundPool.h"

namespace game {

using A = AudioPrefsController;

void SfxUIController::Awake() {
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    // Set here too, so that it also holds for a source that BuildSfxPlayer did not make.
    if (audioSource) audioSource->playOnAwake = false;
    ZandoltInjector::the().SetObject<SfxUIController>(engine::Ref<SfxUIController>(this));
}

void SfxUIController::PlaySound(SfxUI sound) {
    // The switch is read at each call, so it takes effect from the next sound; one already started
    // is not cut off here.
    if (!PlayerPrefsController::isSfx || !audioSource) return;
    // Worked out anew each time, so a changed volume applies to the next sound.
    const float ui = A::volumeUI * A::volumeMaster;
    auto play = [this](const std::shared_ptr<engine::AudioClip>& clip, float volume) {
        audioSource->PlayOneShot(clip, volume);
    };
    auto playPool = [this, ui](const std::shared_ptr<SoundPool>& pool) {
        // A pool that did not load is skipped, which leaves the result silent.
        if (pool) pool->PlayRandomSound(audioSource, ui);
    };
    switch (sound) {
        case SfxUI::ClickDefault:
            play(sfxClickDefault, ui);
            break;
        case SfxUI::ClickBuy:
            play(sfxClickBuy, ui);
            break;
        case SfxUI::ClickClose:
            play(sfxClickClose, ui);
            break;
        case SfxUI::LevelUp:
            play(sfxLevelUp, ui);
            break;
        case SfxUI::CharacterUnlock:
            play(sfxCharacterUnlock, ui);
            break;
        case SfxUI::WinWave:
        case SfxUI::WinInvasion:
            playPool(sfxWin);
            break;
        case SfxUI::LoseWave:
        case SfxUI::LoseInvasion:
            playPool(sfxLose);
            break;
        case SfxUI::StartInvasion:
            // With both volumes at 1 this plays at 0.7, where a click plays at 1.
            play(sfxStartInvasion, A::volumeUI * 0.7f * A::volumeMaster);
            break;
        case SfxUI::WindowOpen:
            // Softer than a click: an interface volume of 0.8 and a master volume of 0.5 give 0.3
            // here against 0.4.
            play(sfxWindowOpen, A::volumeUI * 0.75f * A::volumeMaster);
            break;
        case SfxUI::CrystalsWon:
            play(sfxCrystalsWon, A::volumeUI * 0.75f * A::volumeMaster);
            break;
    }
}

// Does nothing when no scenery is registered. Calling it twice is harmless, since both methods
// skip sources already in the wanted state.
void SfxUIController::CheckScenarioSfx() {
    auto scenery = ZandoltInjector::the().InjectInstance<ScenariosSfx>();
    if (!scenery) return;
    if (PlayerPrefsController::isSfx) {
        scenery->TurnOnSfx();
    } else {
        scenery->TurnOffSfx();
    }
}

}  // namespace game

namespace game {

namespace {
// The source goes on the same object as the controller, because Awake looks for it there and
// PlaySound stays silent without one.
void BuildSfxPlayer(engine::GameObject& root) {
    root.AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* sfx = root.AddComponent<SfxUIController>();
    sfx->sfxClickDefault = GameSounds::Clip(GameSounds::CLICK_DEFAULT);
    sfx->sfxClickBuy = GameSounds::Clip(GameSounds::CLICK_BUY);
    sfx->sfxClickClose = GameSounds::Clip(GameSounds::CLICK_CLOSE);
    sfx->sfxStartInvasion = GameSounds::Clip(GameSounds::START_INVASION);
    sfx->sfxLevelUp = GameSounds::Clip(GameSounds::LEVEL_UP);
    sfx->sfxCharacterUnlock = GameSounds::Clip(GameSounds::CHARACTER_UNLOCK);
    sfx->sfxWindowOpen = GameSounds::Clip(GameSounds::WINDOW_OPEN);
    sfx->sfxCrystalsWon = GameSounds::Clip(GameSounds::CRYSTALS_WON);
    // Winning and losing load whole pools and not single clips, which lets PlaySound vary them.
    sfx->sfxWin = engine::Resources::LoadAsset<SoundPool>(GameSounds::POOL_WIN);
    sfx->sfxLose = engine::Resources::LoadAsset<SoundPool>(GameSounds::POOL_LOSE);
}
}  // namespace

void SfxUIController::RegisterTemplates() {
    engine::Resources::RegisterTemplate(SFX_PLAYER_PATH, &BuildSfxPlayer);
}

}  // namespace game
