/*
 * Turns the first touch into aim, draw power and shots. Each running frame sets the angle, then
 * either builds power or advances the reload, then derives the launch velocity from the angle,
 * draws the preview and handles a release. The two phases exclude each other through the reloading
 * flag: FireArrow sets it and clears the draw state, and Update drops it once the reload time
 * reaches 1. The preview and the flying arrow share CalculateArrowPosition, so the line shows the
 * path the arrow will follow.
 */
#include "game/challenge/minigame/ChallengeArcherBehaviour.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/Noise.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/battle/TimeController.h"
#include "game/challenge/minigame/ChallengeArrowBehaviour.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AudioPrefsController.h"
#include "game/services/SoundPool.h"

namespace game {

engine::Vector2 ChallengeArcherBehaviour::CalculateArrowPosition(engine::Vector2 velocity, float gravity, float time) {
    // Velocity (8, 6) with gravity 9.81 gives (8, 1.095) after one second. A negative time is held
    // at zero for the horizontal part alone.
    return {velocity.x * std::max(time, 0.0f), velocity.y * time - gravity * time * time / 2.0f};
}

void ChallengeArcherBehaviour::archerAngle(float value) {
    _archerAngle = engine::Mathf::Clamp(value, minRotationZ, maxRotationZ);
}

void ChallengeArcherBehaviour::Start() {
    audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    timeController = ZandoltInjector::the().InjectInstance<TimeController>();
    challengeGameManager = ZandoltInjector::the().InjectInstance<ChallengeGameManager>();
}

void ChallengeArcherBehaviour::PlayIfSfx(const std::shared_ptr<SoundPool>& pool) {
    // Also covers an unassigned pool, so callers need no check of their own.
    if (!PlayerPrefsController::isSfx || !pool) return;
    pool->PlayRandomSound(audioSource, AudioPrefsController::volumeBattle * AudioPrefsController::volumeMaster);
}

void ChallengeArcherBehaviour::Aim() {
    if (engine::Input::touchCount() > 0) {
        const engine::Camera* camera = engine::Camera::main();
        const float H = camera ? static_cast<float>(camera->pixelHeight()) : 720.0f;
        float y = engine::Input::GetTouch(0).position.y;
        if (ChallengeGameManager::invertInput()) y = H - y;
        const float h = (maxRotationZ - minRotationZ) / 2.0f;
        // Maps the touch height linearly onto the aim range. With the default limits h is 27.5, so
        // the middle of the screen gives -12.5, the bottom -40 and the top 15. A sensibility above
        // 1 reaches the limits before the screen's edges, and the setter clamps the excess.
        archerAngle(maxRotationZ - h + h * inputSensibility * (2.0f * y / H - 1.0f));
        const float n = engine::Noise::PerlinNoise(arrowHoldCounter * 10.0f, arrowHoldNoiseOffset);
        // The shake grows with the time held at full power: after 3 seconds at intensity 4 it
        // spans about 6 degrees either way. The angle was just recomputed from the touch, so
        // shakes do not add up between frames.
        archerAngle(archerAngle() + (n - 0.5f) * arrowHoldShakeIntensity * arrowHoldCounter);
    }
    if (torsoObject) torsoObject->SetLocalEulerAngles({0, 0, archerAngle()});
    if (powerBarTransform) {
        // Swapping the noise coordinates gives the bar different horizontal and vertical shakes.
        // With the hold counter at zero the factor k is zero too, which puts the bar back at its
        // origin after a shot.
        const float n1 = engine::Noise::PerlinNoise(arrowHoldCounter * 10.0f, arrowHoldNoiseOffset);
        const float n2 = engine::Noise::PerlinNoise(arrowHoldNoiseOffset, arrowHoldCounter * 10.0f);
        const float k = arrowHoldShakeIntensity * arrowHoldCounter * powerBarShakeItensityMultiplier;
        powerBarTransform->SetAnchoredPosition({(n1 - 0.5f) * k, (n2 - 0.5f) * k});
    }
}

void ChallengeArcherBehaviour::UpdatePower() {
    const float dt = engine::Time::deltaTime();
    if (engine::Input::touchCount() > 0) {
        if (engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) arrowPower = 0.0f;
        // The lower clamp lifts a fresh draw to arrowMinPower at once, so with the defaults full
        // power comes after about 0.9 seconds, not 1.
        arrowPower = engine::Mathf::Clamp(arrowPower + dt * arrowPowerMultiplier, arrowMinPower, 1.0f);
    }
    // The flag limits the start signal and sound to once per draw; FireArrow clears it for the
    // next one.
    if (arrowPower > 0 && !arrowLoadSFXFlag) {
        onBowStart.Dispatch();
        PlayIfSfx(sfxBowFireStart);
        arrowLoadSFXFlag = true;
    }
    // This cap lies below the default arrowMinPower, so the preview stays hidden and the bow
    // cannot reach the full power at which it fires by itself.
    if (tutorialPowerOff) arrowPower = std::min(arrowPower, 0.01f);
    if (arrowPower >= 1.0f) {
        // Exact comparison works because FireArrow stores a literal zero: it marks the first frame
        // at full power, when the sound plays and a new shake pattern is picked.
        if (arrowHoldCounter == 0.0f) {
            PlayIfSfx(sfxBowReload);
            arrowHoldNoiseOffset = engine::Random::Range(0.0f, 100.0f);
        }
        arrowHoldCounter += dt;
        // Drawn anew each frame, so the moment cannot be predicted: with a maximum of 5 seconds
        // the bow fires by itself somewhere between 3.75 and 5.
        const float r = engine::Random::Range(0.0f, arrowHoldMaxTime * 0.25f);
        if (arrowHoldCounter >= arrowHoldMaxTime - r) FireArrow(true);
    }
}

void ChallengeArcherBehaviour::UpdatePreview() {
    if (!trayectoryLineRenderer) return;
    const bool show = !reloading && arrowPower > arrowMinPower;
    // previewShown_ starts true, so the first frame, still reloading, switches the line off.
    if (show != previewShown_) {
        trayectoryLineRenderer->gameObject().SetActive(show);
        previewShown_ = show;
    }
    const engine::Vector3 spawn = arrowSpawnPosition ? arrowSpawnPosition->position() : transform().position();
    trayectoryLineRenderer->transform().SetPosition(spawn);
    const float cutoff = arrowTrayectoryCutoff ? arrowTrayectoryCutoff->position().y : -1e9f;
    std::vector<engine::Vector3> points(static_cast<size_t>(std::max(trayectoryPoints, 1)));
    for (int i = 1; i < trayectoryPoints; ++i) {
        const engine::Vector2 p = CalculateArrowPosition(arrowVelocity * arrowPower, arrowGravity, trayectoryTimeDelta * i);
        // A point at or below the cutoff repeats the one before it, so the line ends there while
        // its point count stays fixed. Points are offsets from the launch point, hence the added
        // spawn height in the test.
        points[i] = p.y + spawn.y > cutoff ? engine::Vector3{p.x, p.y, 0} : points[i - 1];
    }
    trayectoryLineRenderer->SetPositions(std::move(points));
    const engine::Color color{1.0f, engine::Mathf::Lerp(0.0f, 1.0f, arrowPower), 0.0f, 0.62f};
    trayectoryLineRenderer->SetColor(color);
}

void ChallengeArcherBehaviour::Update() {
    if (timeController && !timeController->gameRunning()) return;
    if (challengeGameManager && challengeGameManager->waveFinished) return;
    const bool touching = engine::Input::touchCount() > 0;
    const engine::TouchPhase phase = touching ? engine::Input::GetTouch(0).phase : engine::TouchPhase::Canceled;
    if (touching && phase == engine::TouchPhase::Began) arrowShotQueued = false;
    Aim();
    if (!reloading) UpdatePower();
    // Tested again rather than as an else, because UpdatePower may have just fired and set the
    // flag.
    if (reloading) {
        normalizedAnimationTime = std::min(normalizedAnimationTime + engine::Time::deltaTime() * arrowReloadMultiplier, 1.0f);
        if (archerTorsoAnimator) archerTorsoAnimator->Play(RELOAD_STATE, normalizedAnimationTime);
        if (normalizedAnimationTime >= 1.0f) {
            reloading = false;
            normalizedAnimationTime = 0.0f;
        }
    }
    if (arrowPowerImage) arrowPowerImage->SetFillAmount(arrowPower);
    // The angle is measured from the vertical, so sine gives the horizontal part. At aim 0 and
    // speed 10 the offset of 70 degrees yields about (9.4, 3.4).
    const float a = (angleOffset - archerAngle()) * engine::Mathf::Deg2Rad;
    arrowVelocity = engine::Vector2{std::sin(a), std::cos(a)} * arrowFireSpeed;
    UpdatePreview();
    if ((touching && phase == engine::TouchPhase::Ended) || arrowShotQueued) TryOrQueueFireArrow();
}

void ChallengeArcherBehaviour::TryOrQueueFireArrow() {
    if (CanFireArrow()) FireArrow(false);
    else arrowShotQueued = true;
}

void ChallengeArcherBehaviour::FireArrow(bool accidentalArrow) {
    const engine::Vector3 spawn = arrowSpawnPosition ? arrowSpawnPosition->position() : transform().position();
    if (engine::GameObject* arrowObject = engine::Instantiate(arrowPrefab, spawn, engine::Quaternion::identity())) {
        if (arrowHolder) arrowObject->transform().SetParent(arrowHolder.get(), true);
        if (auto* arrow = arrowObject->GetComponent<ChallengeArrowBehaviour>()) {
            // The arrow's Start reads its position and velocity, so these fields must be filled in
            // before it runs.
            arrow->initialPosition = spawn;
            arrow->velocity = arrowVelocity * arrowPower;
            arrow->gravity = arrowGravity;
            // Weak shots keep a damage floor: power 0.1 still deals 0.3, while the speed falls to
            // a tenth.
            arrow->damage = std::max(arrowPower, arrowMinDamage);
            arrow->maxOffsetZ = engine::Random::Range(-arrowZOffset, arrowZOffset);
        }
    }
    // Dispatched before the reset below, so listeners can still read the power of this shot.
    onBowFired.Dispatch(accidentalArrow);
    arrowPower = 0.0f;
    arrowHoldCounter = 0.0f;
    normalizedAnimationTime = 0.0f;
    arrowShotQueued = false;
    arrowLoadSFXFlag = false;
    reloading = true;
    if (audioSource) audioSource->Stop();
}

}  // namespace game
