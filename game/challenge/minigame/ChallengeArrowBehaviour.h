#pragma once
// A flying arrow: at each fixed step it goes to the exact ballistic point for its time of flight,
// casting a ray from where it is to that point; it hits hit zones and the floor, sticks or vanishes,
// and a stuck arrow disappears after a while.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/LineRenderer.h"

namespace game {

class GlobalSFX;
class SoundPool;

class ChallengeArrowBehaviour : public engine::Behaviour {
  public:
    static constexpr const char* FLOOR_TAG = "Floor";
    static constexpr const char* particleHitHeadPath = "Challenge/Particles/HeadHitParticle";
    static constexpr const char* particleHitShieldPath = "Challenge/Particles/ShieldHitParticle";
    // An arrow past these bounds of the play area has missed everything and is removed.
    static constexpr float PLAY_AREA_HALF_WIDTH = 12.0f;
    static constexpr float PLAY_AREA_BOTTOM = -8.0f;

    engine::Vector3 initialPosition;
    engine::Vector2 velocity;
    float gravity = 9.81f;
    float damage = 0.0f;
    float maxOffsetZ = 0.0f;  // depth drift per second of flight
    float arrowFlyingTime = 0.0f;
    float timeToDestroy = 3.0f;  // seconds a stuck arrow remains
    engine::Ref<engine::LineRenderer> trailLineRenderer;
    int trailPoints = 4;
    float trailUpdateTime = 0.05f;
    std::vector<engine::Vector3> trailPositions;
    int trailIndex = 0;
    float trailUpdateCounter = 0.0f;
    int hitLayerMask = 0;
    std::shared_ptr<SoundPool> sfxArrowFire, sfxHitFlesh, sfxHitWood, sfxHitSomething;
    engine::Ref<GlobalSFX> globalSFX;

    bool isStucked() const { return _isStucked; }

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

  private:
    // True when the arrow's flight ended at this hit (stuck or removed).
    bool HandleHit(engine::Collider& collider, engine::Vector3 point);
    void PlayAt(const std::shared_ptr<SoundPool>& pool, engine::Vector3 position) const;
    void TurnAlong(engine::Vector2 d);
    bool _isStucked = false;
};

}  // namespace game
