/*
 * Flies one arrow from launch to removal. Start places it and fills the trail; each FixedUpdate
 * then computes the next point of the curve, casts a ray to it and passes the hits to HandleHit,
 * which either ignores the collider or ends the flight. Ending means destroying the arrow or
 * setting _isStucked, after which FixedUpdate merely counts down to removal and Update stops
 * drawing the trail. The launch values must be set before Start.
 */
#include "game/challenge/minigame/ChallengeArrowBehaviour.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/challenge/minigame/ChallengeArcherBehaviour.h"
#include "game/challenge/minigame/ChallengeArrowReciever.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AudioPrefsController.h"
#include "game/services/GlobalSFX.h"
#include "game/services/SoundPool.h"

namespace game {

namespace {
// The unsigned angle in degrees between straight down and the direction.
float AngleFromDown(engine::Vector2 d) {
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // No direction to measure; this also avoids dividing by zero.
    if (length <= 0) return 0.0f;
    // The clamp keeps a rounding error just past 1 from making acos return NaN.
    return std::acos(engine::Mathf::Clamp(-d.y / length, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
}
}  // namespace

void ChallengeArrowBehaviour::TurnAlong(engine::Vector2 d) {
    // Straight down gives 180, level flight 270 and straight up 360. The angle is unsigned, so
    // left and right turn the arrow the same way; the archer's default aim limits always shoot
    // towards positive x.
    transform().SetEulerAngles({0, 0, 180.0f + AngleFromDown(d)});
}

void ChallengeArrowBehaviour::PlayAt(const std::shared_ptr<SoundPool>& pool, engine::Vector3 position) const {
    if (!pool || !globalSFX) return;
    globalSFX->PlaySoundClip(pool->GetRandomSound(), position,
                             pool->volumeModifier * AudioPrefsController::volumeBattle * AudioPrefsController::volumeMaster);
}

void ChallengeArrowBehaviour::Start() {
    globalSFX = ZandoltInjector::the().InjectInstance<GlobalSFX>();
    if (PlayerPrefsController::isSfx) PlayAt(sfxArrowFire, initialPosition);
    TurnAlong(velocity);
    transform().SetPosition(initialPosition);
    // Filling every slot with the launch point starts the trail at zero length instead of
    // stretching it from stale positions. At least one slot is kept, as Update divides by the
    // size.
    trailPositions.assign(static_cast<size_t>(std::max(trailPoints, 1)), initialPosition);
    trailIndex = 0;
    if (trailLineRenderer) trailLineRenderer->SetPositions(trailPositions);
}

void ChallengeArrowBehaviour::FixedUpdate() {
    const float step = engine::Time::fixedDeltaTime();
    if (_isStucked) {
        timeToDestroy -= step;
        if (timeToDestroy <= 0) engine::Destroy(&gameObject());
        return;
    }
    arrowFlyingTime += step;
    // Computed from the total flight time, not added up step by step, so rounding does not build
    // up and the arrow keeps to the archer's previewed curve.
    const engine::Vector2 offset = ChallengeArcherBehaviour::CalculateArrowPosition(velocity, gravity, arrowFlyingTime);
    const engine::Vector3 target = initialPosition + engine::Vector3{offset.x, offset.y, 0};
    const engine::Vector3 position = transform().position();
    const engine::Vector2 d{target.x - position.x, target.y - position.y};
    TurnAlong(d);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > 0) {
        // Nearest first; a collider that is neither a hit zone nor the floor lets the arrow through
        // within the same step, so nothing in the scene can hold an arrow in the air.
        for (const engine::RaycastHit& hit :
             engine::Physics::RaycastAll(position, {d.x / length, d.y / length, 0}, length, hitLayerMask)) {
            engine::Collider* collider = hit.collider();
            if (!collider) continue;
            // Returning here keeps the arrow at the hit point; going on would move it to the
            // target of the step.
            if (HandleHit(*collider, hit.point)) return;
        }
    }
    // The depth drift is added after the ray test and grows with time: at 0.3 per second an arrow
    // is 0.6 off after 2 seconds.
    transform().SetPosition(target + engine::Vector3{0, 0, maxOffsetZ * arrowFlyingTime});
    // Missed everything and left the play area: nothing would ever remove it.
    if (std::abs(target.x) > PLAY_AREA_HALF_WIDTH || target.y < PLAY_AREA_BOTTOM) engine::Destroy(&gameObject());
}

bool ChallengeArrowBehaviour::HandleHit(engine::Collider& collider, engine::Vector3 point) {
    const bool receiver = collider.CompareTag(ChallengeArrowReciever::ARROW_RECEIVER_TAG);
    // The tag decides what stops an arrow, not the component: a tagged collider without a zone
    // still ends the flight but takes no damage.
    if (!receiver && !collider.CompareTag(FLOOR_TAG)) return false;
    transform().SetPosition(point);
    auto* zone = collider.GetComponent<ChallengeArrowReciever>();
    if (PlayerPrefsController::isSfx && sfxHitSomething) {
        std::shared_ptr<SoundPool> pool = sfxHitSomething;
        if (zone) {
            switch (zone->bodyPart) {
                case ChallengeEnemyPart::Head:
                case ChallengeEnemyPart::Legs:
                case ChallengeEnemyPart::Body: pool = sfxHitFlesh; break;
                case ChallengeEnemyPart::Shield:
                case ChallengeEnemyPart::CriticalHitpoint: pool = sfxHitWood; break;
                default: break;
            }
        }
        // An unassigned flesh or wood pool falls back to the general one, which also serves the
        // floor.
        PlayAt(pool ? pool : sfxHitSomething, point);
    }
    if (receiver) {
        if (zone && zone->bodyPart == ChallengeEnemyPart::Head) {
            if (auto* particle = engine::InstantiatePath(particleHitHeadPath)) particle->transform().SetPosition(point);
        } else if (zone && zone->bodyPart == ChallengeEnemyPart::Shield) {
            if (auto* particle = engine::InstantiatePath(particleHitShieldPath)) {
                particle->transform().SetRotation(transform().rotation());
                particle->transform().Rotate({90, 0, 0});
                particle->transform().SetPosition(point);
            }
        }
        // Damage is dealt before the sticking test, so zones that make arrows vanish are hurt as
        // well.
        if (zone) zone->ArrowHit(damage);
        if (!zone || !zone->arrowCanStuck) {
            engine::Destroy(&gameObject());
            return true;
        }
    }
    _isStucked = true;
    // As a child of what it hit, a stuck arrow moves along with a walking enemy.
    transform().SetParent(&collider.transform(), true);
    if (auto* box = GetComponent<engine::BoxCollider>()) engine::Destroy(box);
    if (auto* body = GetComponent<engine::Rigidbody>()) engine::Destroy(body);
    if (trailLineRenderer) engine::Destroy(trailLineRenderer.get());
    // Clears the reference to the destroyed renderer, which Update tests.
    trailLineRenderer = {};
    return true;
}

void ChallengeArrowBehaviour::Update() {
    if (_isStucked || !trailLineRenderer || trailPositions.empty()) return;
    const int n = static_cast<int>(trailPositions.size());
    std::vector<engine::Vector3> line(static_cast<size_t>(n));
    line[0] = transform().position();
    // Walks the ring backwards from the newest sample, as trailIndex is the next slot to write.
    // Adding n keeps the remainder from going negative: with index 0, i = 1 and n = 4, -1 becomes
    // slot 3.
    for (int i = 1; i < n; ++i) line[i] = trailPositions[((trailIndex - i) % n + n) % n];
    trailLineRenderer->SetPositions(std::move(line));
    trailUpdateCounter += engine::Time::deltaTime();
    if (trailUpdateCounter > trailUpdateTime) {
        trailPositions[trailIndex] = transform().position();
        trailIndex = (trailIndex + 1) % n;
        trailUpdateCounter = 0.0f;
    }
}

}  // namespace game
