#include "game/battle/ArrowBehaviour.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/CohortSoldierArrowReceiver.h"
#include "game/battle/GateController.h"
#include "game/battle/MainController.h"
#include "game/battle/RememberedCasts.h"

namespace game {
namespace {

using engine::Vector3;
namespace Tags = ProjectileTags;

// Which colliders each projectile may hurt.
struct HitRule {
    const char* projectile;
    const char* hurts;
};
constexpr std::array<HitRule, 4> kHitRules{{
    {Tags::kJavalineAttack, CohortSoldier::kReceiverTagDefence},
    {Tags::kJavalineDefence, CohortSoldier::kReceiverTagAttack},
    {Tags::kArrowDefence, CohortSoldier::kReceiverTagAttack},
    {Tags::kJavalineGate, GateController::kGateTag},
}};

// Euler(0, 0, degrees) turns by nothing about y and x before its turn about z: those two make the same
// quaternion every time, so a flying arrow's tip-over works out only the last one each frame (the
// product is the very one Euler gives).
const engine::Quaternion kArrowNoTurnsAboutYAndX =
    engine::Quaternion::AngleAxis(0, Vector3::up()) * engine::Quaternion::AngleAxis(0, Vector3::right());
engine::Quaternion ArrowTurnAboutZ(float degrees) {
    return kArrowNoTurnsAboutYAndX * engine::Quaternion::AngleAxis(degrees, Vector3::forward());
}

constexpr float kTipOver = -30.0f;
constexpr float kTrailLife = 1.0f;  // seconds the trail stays once the projectile sticks

bool NoBattleRunning() {
    const WorldScreen s = MainController::worldScreen;
    return s == WorldScreen::Upgrade || s == WorldScreen::Attack || s == WorldScreen::Defend;
}

}  // namespace

void ArrowBehaviour::Awake() {
    // A volley makes arrows by the dozen: their parts are found through the remembered casts.
    myCollider = RememberedComponent<engine::BoxCollider>(gameObject());
    trail.myLineRenderer = RememberedComponent<engine::LineRenderer>(gameObject());
}

void ArrowBehaviour::Start() {
    if (!launched) trail.Reset(transform().position());
}

void ArrowBehaviour::SetTarget(Vector3 middle, Vector3 final, float timeArrow, float atk,
                               CohortSoldier* archerTarget) {
    middlePosition = middle;
    finalPosition = final;
    timeMove = std::max(timeArrow, 0.01f);
    arrowATK = atk;
    wallArcherTarget = archerTarget;
    startPosition = transform().position();
    startRotation = transform().rotation();
    // A straight drop (no sideways run) does not tip over.
    tilt = final.x == middle.x ? 0.0f : kTipOver;
    flown = 0.0f;
    launched = true;
    trail.Reset(startPosition);
}

void ArrowBehaviour::Update() {
    if (NoBattleRunning()) {
        engine::Destroy(&gameObject());
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (isStucked) {
        timeToDestroy -= dt;
        if (timeToDestroy <= 0.0f) engine::Destroy(&gameObject());
        return;
    }
    if (!launched) return;
    flown += dt;
    const float t = std::min(flown / timeMove, 1.0f);
    transform().SetPosition(CubicBezier(startPosition, middlePosition, middlePosition, finalPosition, t));
    // It tips over during twice its flight time, so it is still turning as it lands.
    const float turn = std::min(flown / (2.0f * timeMove), 1.0f) * tilt;
    transform().SetRotation(startRotation * ArrowTurnAboutZ(turn));
    trail.Update(transform().position() - transform().up() * 0.25f, transform().position(), dt);
    // The curve ends on the ground: where no floor catches it, it lies there all the same.
    if (t >= 1.0f) {
        if (wallArcherTarget) wallArcherTarget->Hitted(arrowATK, false, nullptr);
        Stick(nullptr);
    }
}

void ArrowBehaviour::OnTriggerEnter(engine::Collider* other) {
    if (isStucked || !launched || !other) return;
    engine::GameObject& touched = other->gameObject();
    if (Tags::IsProjectile(touched)) return;
    bool counts = touched.CompareTag(Tags::kFloor);
    for (const HitRule& rule : kHitRules)
        if (gameObject().CompareTag(rule.projectile) && touched.CompareTag(rule.hurts)) counts = true;
    if (!counts) return;
    Stick(&touched.transform());
    if (touched.CompareTag(GateController::kGateTag)) {
        if (auto* gate = RememberedComponentInParent<GateController>(touched)) gate->Hitted(arrowATK);
        engine::Destroy(&gameObject());
    } else if (auto* receiver = RememberedComponent<CohortSoldierArrowReceiver>(touched)) {
        receiver->Hitted(arrowATK);
    } else if (touched.CompareTag(Tags::kFloor) && wallArcherTarget) {
        wallArcherTarget->Hitted(arrowATK, false, nullptr);
    }
}

void ArrowBehaviour::Stick(engine::Transform* into) {
    isStucked = true;
    // Keeps its place and angle in the world: it stays where it went in, and moves with what it hit.
    if (into) transform().SetParent(into, true);
    if (myCollider) engine::Destroy(myCollider);
    // The body only served its contacts; a stuck projectile needs no place in the physics.
    if (auto* body = RememberedComponent<engine::Rigidbody>(gameObject())) engine::Destroy(body);
    trail.Remove(kTrailLife);
}

engine::Ref<ArrowBehaviour> ArrowBehaviour::SpawnArrow(const engine::TemplateRef& arrowTemplate,
                                                       Vector3 bowPosition, CohortSoldier* target,
                                                       float precisionRadiusError, float timeArrowPerMeter,
                                                       float damage, const char* tag) {
    const Vector3 start = bowPosition + Vector3(0.07f, 0.02f, 0);
    Vector3 end;
    float flight = 0.0f;
    if (target) {
        Vector3 aim = target->transform().position();
        // A walking target is met one unit further on.
        if (target->state == CohortSoldierState::Advancing || target->state == CohortSoldierState::Predating)
            aim -= Vector3(1, 0, 0);
        aim += Vector3(engine::Random::Range(-precisionRadiusError, precisionRadiusError), 0,
                       engine::Random::Range(-precisionRadiusError, precisionRadiusError));
        const Vector3 n = (aim - start).normalized();
        end = aim + Vector3(n.x, 0, n.z) * 1.5f;
        flight = Vector3::Distance(target->transform().position(), start) * timeArrowPerMeter;
    }
    const Vector3 look = engine::Quaternion::LookRotation(end - start).eulerAngles();
    Vector3 middle = (start + end) * 0.5f;
    middle.y = start.y + 1.0f;
    if (!arrowTemplate) return {};
    engine::GameObject* arrow =
        engine::Instantiate(arrowTemplate, start, engine::Quaternion::Euler(look.x, look.y - 90.0f, 270.0f));
    auto* behaviour = arrow ? RememberedComponent<ArrowBehaviour>(*arrow) : nullptr;
    if (!behaviour) return {};
    arrow->SetTag(tag);
    behaviour->SetTarget(middle, end, flight, damage, target);
    return behaviour;
}

namespace {

void BuildShaft(engine::GameObject& root, BattleEffects::Missile look, engine::Vector2 size,
                engine::Color trailColor) {
    // Projectiles stay out of the soldiers' obstacle rays.
    root.SetLayer(engine::LayerMask::kIgnoreRaycast);
    BattleEffects::DressMissile(root, look);
    ProjectileTrail::Add(root, trailColor, size.y * 0.8f);
    // Moved by its own curve; the body only lets its contacts be reported.
    root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({size.x * 0.85f, 0.08f, 0.08f});
    root.AddComponent<ArrowBehaviour>();
}

}  // namespace

void ArrowBehaviour::RegisterTemplates() {
    engine::Resources::RegisterTemplate(kJavalinePath, [](engine::GameObject& root) {
        BuildShaft(root, BattleEffects::Missile::Javelin, {0.7f, 0.05f}, {0.9f, 0.85f, 0.7f, 0.5f});
    });
    engine::Resources::RegisterTemplate(kArrowPath, [](engine::GameObject& root) {
        BuildShaft(root, BattleEffects::Missile::Arrow, {0.45f, 0.03f}, {1.0f, 1.0f, 0.9f, 0.45f});
    });
}

}  // namespace game
