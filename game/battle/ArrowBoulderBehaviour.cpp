/*
 * Carries a catapult boulder from the arm to the ground and strikes cohorts where it lands.
 * ThrowAt works out the arc and SetTarget starts it; Update then moves the boulder until the curve
 * ends or OnTriggerEnter meets a floor, and both ways lead to Land. Land applies the blast and
 * leaves an impact, and Update removes both after a delay. The flags isShooted and isStucked mark
 * the stages: waiting, flying, landed. The templates at the end build the boulders and the impact
 * patch.
 */
#include "game/battle/BattleEffects.h"
#include "game/battle/ArrowBoulderBehaviour.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Random.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/time/Time.h"
#include "game/battle/Cohort.h"
#include "game/battle/MainController.h"
#include "game/battle/ProjectileFlight.h"
#include "game/battle/UpgradesController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AudioPrefsController.h"
#include "game/services/GameSounds.h"

namespace game {
namespace {

using engine::Vector3;

// BuildBoulder also tells the big boulder from the small one by these values.
constexpr float kBlastRadiusBig = 1.6f, kBlastRadiusSmall = 0.9f;

}  // namespace

void ArrowBoulderBehaviour::Awake() {
    myCollider = GetComponent<engine::SphereCollider>();
    audioSource = GetComponent<engine::AudioSource>();
}

void ArrowBoulderBehaviour::Start() {
    // Without the controller there are no cohort lists, so a landing makes its sound and impact
    // but strikes nobody.
    upgradesController = ZandoltInjector::the().InjectInstance<UpgradesController>();
}

void ArrowBoulderBehaviour::SetTarget(Vector3 initialPosition, Vector3 middle, Vector3 final, float timeArrow,
                                      float atk, CatapultAmmoType ammo) {
    // It leaves the arm: the catapult swinging back must not carry it along.
    transform().SetParent(nullptr, true);
    middlePosition = middle;
    finalPosition = final;
    arrowATK = atk;
    // The floor of 0.01 keeps the division in Update valid when the aim point is the starting
    // point and the flight time comes out as 0.
    timeMove = std::max(timeArrow, 0.01f);
    ammoType = ammo;
    // From here on Update moves the boulder and floor contacts count; on the arm both are ignored.
    isShooted = true;
    startPosition = initialPosition;
    flown = 0.0f;
}

void ArrowBoulderBehaviour::ThrowAt(Vector3 aimPoint, float atk, CatapultAmmoType ammo) {
    const Vector3 from = transform().position();
    Vector3 middle = (from + aimPoint) * 0.5f;
    // Replaces the averaged height, so the arc's handles sit at the same world height however high
    // the arm or the target is. A throw over 20 units takes 20 * 0.035 = 0.7 seconds.
    middle.y = kApexHeight;
    SetTarget(from, middle, aimPoint, Vector3::Distance(from, aimPoint) * kTimePerMeter, atk, ammo);
}

void ArrowBoulderBehaviour::Update() {
    const float dt = engine::Time::deltaTime();
    if (isStucked) {
        timeToDestroy -= dt;
        if (timeToDestroy <= 0.0f) {
            // The impact is an object of its own, not a child of the boulder, so it has to be
            // destroyed separately.
            if (tempExplosion) engine::Destroy(tempExplosion.get());
            engine::Destroy(&gameObject());
        }
        return;
    }
    if (!isShooted) return;
    flown += dt;
    // Progress along the curve, capped at 1 so a long frame cannot carry the boulder past its end:
    // 0.35 seconds into a 0.7 second flight gives 0.5.
    const float t = std::min(flown / timeMove, 1.0f);
    // The two handles a unit to either side of the middle bend the arc a little sideways.
    transform().SetPosition(CubicBezier(startPosition, middlePosition - Vector3(0, 0, 1),
                                        middlePosition + Vector3(0, 0, 1), finalPosition, t));
    // Where no floor catches it, the end of its curve is the ground.
    if (t >= 1.0f) Land(nullptr);
}

void ArrowBoulderBehaviour::OnTriggerEnter(engine::Collider* other) {
    // The isStucked check keeps a second floor contact from setting off the blast again.
    if (!other || !isShooted || isStucked || !other->gameObject().CompareTag(ProjectileTags::kFloor)) return;
    Land(&other->transform());
}

// Runs once per boulder, since both callers are barred once isStucked is set. A null floor means
// the curve ended without a contact, and the boulder then stays without a parent.
void ArrowBoulderBehaviour::Land(engine::Transform* floor) {
    isStucked = true;
    if (floor) transform().SetParent(floor, true);
    Vector3 at = transform().position();
    // The ground is taken to be at world height 0. The boulder is set down before the blast is
    // measured, because the blast sphere is its child and moves with it.
    at.y = 0.0f;
    transform().SetPosition(at);
    // Big ammunition carries the siege bonus; the cohorts receive it as a flag beside the plain
    // damage.
    CheckRadiusEffectCollision(ammoType == CatapultAmmoType::Big);
    if (explosionTemplate)
        tempExplosion = engine::Instantiate(explosionTemplate, at + Vector3(0, 0.025f, 0),
                                            engine::Quaternion::Euler(90, 0, 0));
    if (myCollider) engine::Destroy(myCollider);
}

// The screen decides whose cohorts are struck: the enemy's while the player defends or an upgrade
// battle runs, the player's own during an attack. On other screens nobody is hurt.
void ArrowBoulderBehaviour::CheckRadiusEffectCollision(bool isBonusSiege) {
    const WorldScreen s = MainController::worldScreen;
    if (upgradesController && mySphereCollider) {
        const engine::Bounds blast = mySphereCollider->bounds();
        if (s == WorldScreen::UpgradeStarted || s == WorldScreen::DefendStarted)
            HitCohorts(upgradesController->cohortsEnemyArray, blast, arrowATK, isBonusSiege);
        else if (s == WorldScreen::AttackStarted)
            // The defending city's catapults fire on the player's army.
            HitCohorts(upgradesController->cohortsFriendArray, blast, arrowATK, isBonusSiege);
    }
    // The empty check must come before the random pick, which needs at least one clip to index.
    if (PlayerPrefsController::isSfx && !sfxHit.empty() && audioSource)
        audioSource->PlayOneShot(
            sfxHit[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sfxHit.size())))],
            AudioPrefsController::Battle(AudioPrefsController::volumeBattleBoulderHitGround));
}

void ArrowBoulderBehaviour::HitCohorts(const std::vector<engine::Ref<Cohort>>& cohorts,
                                       const engine::Bounds& blast, float damage, bool isBonusSiege) {
    // A hit may end a squad; the list keeps its handle and the walk skips it.
    for (const auto& cohort : cohorts)
        if (cohort) cohort->CheckRadiusCollision(blast, damage, isBonusSiege);
}

namespace {

// Size is the boulder's diameter for floor contacts, while blastRadius sets its reach: the big one
// touches at 0.25 and strikes at 1.6. The exact comparison below holds because the callers pass
// the constants themselves; a new radius would get the small look.
void BuildBoulder(engine::GameObject& root, float size, float blastRadius) {
    root.SetLayer(engine::LayerMask::kIgnoreRaycast);
    BattleEffects::DressMissile(root, blastRadius == kBlastRadiusBig ? BattleEffects::Missile::BoulderBig
                                                                     : BattleEffects::Missile::BoulderSmall);
    root.AddComponent<engine::AudioSource>()->playOnAwake = false;
    // Kinematic, because Update sets the position along the curve and physics must not pull on it.
    root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* body = root.AddComponent<engine::SphereCollider>();
    body->SetIsTrigger(true);
    body->SetRadius(size * 0.5f);
    // The blast's reach: a sphere that takes part in no contact, only lends its bounds.
    engine::GameObject* blastObject = engine::GameObject::Create("Blast", &root.transform());
    blastObject->SetLayer(engine::LayerMask::kIgnoreRaycast);
    auto* blast = blastObject->AddComponent<engine::SphereCollider>();
    blast->SetIsTrigger(true);
    blast->SetRadius(blastRadius);
    blast->SetEnabled(false);
    auto* boulder = root.AddComponent<ArrowBoulderBehaviour>();
    // Links the child sphere as the blast; Awake finds the root's own sphere, which serves the
    // floor contacts.
    boulder->mySphereCollider = blast;
    // Made once: a volley's boulders build no strings.
    static const std::string impact = ArrowBoulderBehaviour::kImpactPath,
                             hitSound = GameSounds::BOULDER_HIT_GROUND;
    boulder->explosionTemplate = engine::Resources::Load(impact);
    // A clip that cannot be had leaves the list empty, and the landing is then silent.
    if (auto hit = GameSounds::Clip(hitSound)) boulder->sfxHit.push_back(hit);
}

}  // namespace

void ArrowBoulderBehaviour::RegisterTemplates() {
    // The boulder builder loads this template by the same path, so the two must stay in step.
    engine::Resources::RegisterTemplate(kImpactPath, [](engine::GameObject& root) {
        // A patch of churned earth, flat on the ground.
        auto* patch = root.AddComponent<engine::ShapeRenderer>();
        patch->shape = engine::ShapeKind::Disc;
        patch->size = {1.4f, 1.4f, 1.4f};
        patch->color = {0.33f, 0.25f, 0.16f, 0.8f};
    });
    engine::Resources::RegisterTemplate(
        kBoulderBigPath, [](engine::GameObject& root) { BuildBoulder(root, 0.5f, kBlastRadiusBig); });
    engine::Resources::RegisterTemplate(
        kBoulderSmallPath, [](engine::GameObject& root) { BuildBoulder(root, 0.25f, kBlastRadiusSmall); });
}

}  // namespace game
