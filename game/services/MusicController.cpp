/*
 * Drives one looping source from two track indices: while they differ the volume falls to zero,
 * then the next track starts and the volume moves towards its target. ChangeTrack only records a
 * request; Update does the fading and the swap, and SetStatus picks the speed and the target for
 * each phase. The target is worked out from the shared audio preferences and the main scene's
 * screen at the moment SetStatus runs, so it has to be called again when any of those change.
 */
#include "game/services/MusicController.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/battle/MainController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AudioPrefsController.h"
#include "game/services/GameSounds.h"
#include "game/services/SoundPool.h"

namespace game {

using A = AudioPrefsController;

void MusicController::Awake() {
    // One player serves the whole run: a track asked for just before a scene change (the map's, the
    // mini-game's, the one before a battle) must still be playing after it. A later copy steps aside.
    if (auto existing = ZandoltInjector::the().InjectInstance<MusicController>();
        existing && existing.get() != this) {
        // Returning before the registration at the end keeps the injector's entry on the player
        // that is already running.
        engine::Destroy(&gameObject());
        return;
    }
    gameObject().DontDestroyOnLoad();
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (audioSource) {
        // The controller starts the track itself; playing on the source's own start would restart it.
        audioSource->playOnAwake = false;
        audioSource->loop = true;
        // Starting from silence lets the first track fade in through Update.
        audioSource->volume = 0.0f;
    }
    PlayTrack(0);
    // Equal indices mean that no change is pending, so the first Update fades in rather than out.
    currentTrackIndex = 0;
    nextTrackIndex = 0;
    SetStatus(false, false, -1.0f);
    ZandoltInjector::the().SetObject<MusicController>(engine::Ref<MusicController>(this));
}

// With six tracks in the pool, 0 to 5 are accepted; 6, a negative index or a missing pool logs an
// error and leaves the source without a clip.
void MusicController::PlayTrack(int index) {
    if (!audioSource) return;
    if (!soundPool || index < 0 || index >= static_cast<int>(soundPool->audios.size())) {
        engine::Log::Error("MusicController: there is no track " + std::to_string(index));
        audioSource->clip = nullptr;
        return;
    }
    audioSource->clip = soundPool->audios[static_cast<size_t>(index)];
    audioSource->Play();
}

// The last request wins when several arrive during one fade. Asking for the current track in the
// middle of a fade-out cancels the change, and the volume climbs back to the target that was kept.
void MusicController::ChangeTrack(int trackIndex, float defaultVolume) {
    nextTrackIndex = trackIndex;
    nextTrackDefaultVolume = defaultVolume;
    SetStatus(false, true, -1.0f);
}

void MusicController::SetStatus(bool force, bool fadeOff, float defaultVolume) {
    if (fadeOff) {
        // The speed depends on the track to come, so ChangeTrack has to store nextTrackIndex
        // before it calls SetStatus.
        fadeSpeed = nextTrackIndex == PRE_INVASION_INDEX ? A::volumeMusicFadeOffInvasionSpeed
                                                         : A::volumeMusicFadeOffScreenSpeed;
    } else if (defaultVolume != -1.0f) {
        // The -1 marker is passed along unchanged, so the exact comparison holds. A factor of 0.5
        // gives half the default level, before the music and master volumes scale it.
        fadeSpeed = A::volumeMusicDefaultFadeOnSpeed;
        volumeTarget = A::volumeMusicDefault * defaultVolume * A::volumeMusic * A::volumeMaster;
    } else {
        float level = -1.0f;
        switch (MainController::worldScreen) {
            case WorldScreen::Upgrade:
                fadeSpeed = A::volumeMusicFadeOnSpeed;
                level = A::volumeMusicUpgrade;
                break;
            case WorldScreen::UpgradeStarted:
                fadeSpeed = A::volumeMusicFadeOnBattleSpeed;
                level = A::volumeMusicDefence;
                break;
            case WorldScreen::Attack:
                fadeSpeed = A::volumeMusicFadeOnInvasionSpeed;
                level = A::volumeMusicAttack;
                break;
            case WorldScreen::AttackStarted:
                fadeSpeed = A::volumeMusicFadeOnSpeed;
                level = A::volumeMusicAttackStarted;
                break;
            // The two defence screens reuse the levels of the attack screens; only their speed
            // constants differ.
            case WorldScreen::Defend:
                fadeSpeed = A::volumeMusicFadeOnSpeed;
                level = A::volumeMusicAttack;
                break;
            case WorldScreen::DefendStarted:
                fadeSpeed = A::volumeMusicFadeOnBattleSpeed;
                level = A::volumeMusicAttackStarted;
                break;
        }
        // A screen value outside the six leaves the speed and the level as they were.
        if (level >= 0.0f) volumeTarget = level * A::volumeMusic * A::volumeMaster;
    }
    if (!PlayerPrefsController::isMusic) {
        // This overrides whatever level was chosen above. The target then stays at 0 until the
        // next SetStatus call, so switching the music back on needs one.
        volumeTarget = 0.0f;
    } else if (force && audioSource) {
        audioSource->volume = volumeTarget;
    }
}

void MusicController::Update() {
    if (!audioSource) return;
    if (!PlayerPrefsController::isMusic) {
        // As the volume is already 0, a change that was waiting completes on the first Update
        // after the music returns, with no fade-out.
        audioSource->volume = 0.0f;
        return;
    }
    // At a speed of 0.5, a frame of 0.02 s moves the volume by 0.01.
    const float step = engine::Time::deltaTime() * fadeSpeed;
    if (isChangingTrack()) {
        audioSource->volume = std::max(0.0f, audioSource->volume - step);
        if (audioSource->volume <= 0.0f) {
            audioSource->Stop();
            // The change ends here even if PlayTrack rejects the index, so a bad one is logged
            // once and not on every frame.
            currentTrackIndex = nextTrackIndex;
            PlayTrack(nextTrackIndex);
            // The factor saved by ChangeTrack is applied only now, because the fade-out kept the
            // old target.
            SetStatus(false, false, nextTrackDefaultVolume);
        }
        return;
    }
    float v = audioSource->volume;
    // Clamping prevents overshoot: from 0.39 towards 0.4 with a step of 0.02, min gives 0.4 and
    // not 0.41. Once on the target, max holds the volume there.
    audioSource->volume =
        v < volumeTarget ? std::min(volumeTarget, v + step) : std::max(volumeTarget, v - step);
}

}  // namespace game

namespace game {

namespace {
// Awake looks up the source and plays track 0 from soundPool, so both must be in place before it
// runs.
void BuildMusicPlayer(engine::GameObject& root) {
    auto* source = root.AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    source->volume = 0.0f;
    auto* music = root.AddComponent<MusicController>();
    // The tracks take long to compose: the sound maker starts on all of them, and on the effects,
    // with the first player (the splash's).
    GameSounds::MakeAhead();
    music->soundPool = engine::Resources::LoadAsset<SoundPool>(GameSounds::POOL_MUSIC);
}
}  // namespace

void MusicController::RegisterTemplates() {
    engine::Resources::RegisterTemplate(MUSIC_PLAYER_PATH, &BuildMusicPlayer);
}

}  // namespace game
