/*
 * Plays one-shot interface sounds through the audio source on its own object. Awake fetches that
 * source and registers the component with ZandoltInjector, and OnDestroy withdraws it. PlaySound
 * turns the requested kind into a clip and a factor, and stays silent when effects are off or the
 * source or clip is missing.
 */
#include "game/audio/SfxUIController.h"

#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

namespace {

// The louder interface sounds are played softer than the clicks.
constexpr float kStartInvasionFactor = 0.7f;
// Shared by the window opening and the crystals won.
constexpr float kWindowFactor = 0.75f;

}  // namespace

void SfxUIController::Awake() {
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    ZandoltInjector::the().SetObject<SfxUIController>(engine::Ref<SfxUIController>(this));
}

void SfxUIController::OnDestroy() {
    // Withdraws the registration only while it still points here: if another controller has
    // registered since, removing it would leave that one unreachable.
    if (ZandoltInjector::the().InjectInstance<SfxUIController>().get() == this)
        ZandoltInjector::the().RemoveObject<SfxUIController>(false);
}

void SfxUIController::PlaySound(SfxUI sound) {
    if (!PlayerPrefsController::isSfx) return;
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    auto play = [source](const std::shared_ptr<engine::AudioClip>& clip, float factor) {
        if (clip) source->PlayOneShot(clip, factor);
    };
    switch (sound) {
        case SfxUI::ClickDefault:
            play(sfxClickDefault, 1.0f);
            break;
        case SfxUI::ClickBuy:
            play(sfxClickBuy, 1.0f);
            break;
        case SfxUI::ClickClose:
            play(sfxClickClose, 1.0f);
            break;
        case SfxUI::LevelUp:
            play(sfxLevelUp, 1.0f);
            break;
        case SfxUI::CharacterUnlock:
            play(sfxCharacterUnlock, 1.0f);
            break;
        case SfxUI::StartInvasion:
            play(sfxStartInvasion, kStartInvasionFactor);
            break;
        case SfxUI::WindowOpen:
            play(sfxWindowOpen, kWindowFactor);
            break;
        case SfxUI::CrystalsWon:
            play(sfxCrystalsWon, kWindowFactor);
            break;
        default:
            break;
    }
}

}  // namespace game
