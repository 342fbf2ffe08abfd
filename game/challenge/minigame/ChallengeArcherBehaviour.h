#pragma once
// The player's archer: the height of the first touch aims the bow, holding draws it, lifting shoots.
// After each shot the bow reloads before the next draw; held too long at full power, the aim shakes
// and the bow fires by itself. A line previews the arrow's flight.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ZandoltSignal.h"
#include "game/framework/ZandoltTypedSignal.h"

namespace game {

class ChallengeGameManager;
class SoundPool;
class TimeController;

class ChallengeArcherBehaviour : public engine::Behaviour {
  public:
    static constexpr const char* RELOAD_STATE = "ArcherReload";

    float minRotationZ = -40.0f, maxRotationZ = 15.0f;  // aim limits, degrees
    float angleOffset = 70.0f;  // degrees from the vertical to the shot at aim 0
    float arrowFireSpeed = 10.0f;  // launch speed at full power, units per second
    float arrowGravity = 9.81f;
    float arrowZOffset = 0.3f;  // half-width of each arrow's depth drift per second
    float arrowPowerMultiplier = 1.0f;  // power per second of drawing
    engine::Vector2 arrowVelocity{0, 0};
    float arrowPower = 0.0f;
    float arrowMinPower = 0.1f;
    float arrowMinDamage = 0.3f;
    int trayectoryPoints = 10;
    float trayectoryTimeDelta = 0.1f;
    float powerBarShakeItensityMultiplier = 3.0f;
    float arrowReloadMultiplier = 1.0f;  // the reload lasts 1 / this many seconds
    bool reloading = true;
    float normalizedAnimationTime = 0.0f;
    float inputSensibility = 1.0f;
    float arrowHoldCounter = 0.0f;
    float arrowHoldNoiseOffset = 0.0f;
    float arrowHoldMaxTime = 5.0f;
    float arrowHoldShakeIntensity = 4.0f;
    bool arrowShotQueued = false;
    bool arrowLoadSFXFlag = false;
    bool tutorialPowerOff = false;
    ZandoltSignal onBowStart;
    ZandoltTypedSignal<bool> onBowFired;  // true for a shot that fired by itself

    // Editor references.
    engine::Ref<engine::Transform> arrowSpawnPosition, arrowHolder, torsoObject, arrowTrayectoryCutoff;
    engine::TemplateRef arrowPrefab;
    engine::Ref<engine::LineRenderer> trayectoryLineRenderer;
    engine::Ref<engine::Image> arrowPowerImage;
    engine::Ref<engine::RectTransform> powerBarTransform;
    engine::Ref<engine::Animator> archerTorsoAnimator;
    std::shared_ptr<SoundPool> sfxBowReload, sfxBowFireStart;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<TimeController> timeController;
    engine::Ref<ChallengeGameManager> challengeGameManager;

    float archerAngle() const { return _archerAngle; }
    void archerAngle(float value);
    float rotationMagnitude() const { return maxRotationZ - minRotationZ; }
    bool arrowFullPower() const { return arrowPower >= 1.0f; }
    bool arrowNotched() const { return !reloading; }
    bool CanFireArrow() const { return arrowPower > 0 && !reloading; }
    void TryOrQueueFireArrow();
    void FireArrow(bool accidentalArrow);
    // The offset from the launch point after `time` seconds of an exact ballistic flight.
    static engine::Vector2 CalculateArrowPosition(engine::Vector2 velocity, float gravity, float time);

    void Start() override;
    void Update() override;

  private:
    void Aim();
    void UpdatePower();
    void UpdatePreview();
    void PlayIfSfx(const std::shared_ptr<SoundPool>& pool);
    float _archerAngle = 0.0f;
    bool previewShown_ = true;
};

}  // namespace game
