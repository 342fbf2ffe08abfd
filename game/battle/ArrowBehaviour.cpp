#include "game/battle/ArrowBehaviour.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/CohortSoldierArrowReceiver.h"
#include "game/battle/GateController.h"
#include "game/battle/MainController.h"

namespace game {
namespace {

using engine::Vector3;

constexpr const char* kFloorTag = "Floor";
// Which colliders each projectile may hurt; the four tags are also what projectiles ignore.
struct HitRule {
    const char* projectile;
    const char* hurts;
};
constexpr std::array<HitRule, 4> kHitRules{{
    {"JavalineAttack", CohortSoldier::kReceiverTagDefence},
    {"JavalineDefence", CohortSoldier::kReceiverTagAttack},
    {"ArrowDefence", CohortSoldier::kReceiverTagAttack},
    {"JavalineGate", GateController::kGateTag},
}};

bool IsProjectile(const engine::GameObject& g) {
    for (const HitRule& rule : kHitRules)
        if (g.CompareTag(rule.projectile)) return true;
    return false;
}

Vector3 Bezier(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    const float u = 1.0f - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

}  // namespace

void ArrowBehaviour::Awake() {
    myCollider = GetComponent<engine::BoxCollider>();
}

void ArrowBehaviour::SetTarget(Vector3 middle, Vector3 final, float timeArrow, float atk,
                               CohortSoldier* archerTarget) {
    middlePosition = middle;
    finalPosition = final;
    timeMove = std::max(timeArrow, 0.01f);
    arrowATK = atk;
    wallArcherTarget = archerTarget;
    startPosition = transform().position();
    flown = 0.0f;
    launched = true;
}

void ArrowBehaviour::Update() {
    const WorldScreen screen = MainController::worldScreen;
    if (screen == WorldScreen::Upgrade || screen == WorldScreen::Attack || screen == WorldScreen::Defend) {
        // No battle runs: nothing is left flying.
        engine::Destroy(&gameObject());
        return;
    }
    if (isStucked) {
        timeToDestroy -= engine::Time::deltaTime();
        if (timeToDestroy <= 0.0f) engine::Destroy(&gameObject());
        return;
    }
    if (!launched) return;
    flown += engine::Time::deltaTime();
    const float t = std::min(flown / timeMove, 1.0f);
    const Vector3 next = Bezier(startPosition, middlePosition, middlePosition, finalPosition, t);
    const Vector3 heading = next - transform().position();
    transform().SetPosition(next);
    if (heading.sqrMagnitude() > 1e-8f)
        transform().SetRotation(engine::Quaternion::LookRotation(heading) *
                                engine::Quaternion::Euler(0, -90, 0));
    // The curve ends on the ground: a javelin that met nobody lies there.
    if (t >= 1.0f) {
        if (wallArcherTarget) wallArcherTarget->Hitted(arrowATK, false, nullptr);
        Stick(nullptr);
    }
}

void ArrowBehaviour::OnTriggerEnter(engine::Collider* other) {
    if (isStucked || !launched || !other) return;
    engine::GameObject& touched = other->gameObject();
    if (IsProjectile(touched)) return;
    bool counts = touched.CompareTag(kFloorTag);
    for (const HitRule& rule : kHitRules)
        if (gameObject().CompareTag(rule.projectile) && touched.CompareTag(rule.hurts)) counts = true;
    if (!counts) return;
    Stick(&touched.transform());
    if (touched.CompareTag(GateController::kGateTag)) {
        if (auto* gate = touched.GetComponentInParent<GateController>()) gate->Hitted(arrowATK);
        engine::Destroy(&gameObject());
    } else if (auto* receiver = touched.GetComponent<CohortSoldierArrowReceiver>()) {
        receiver->Hitted(arrowATK);
    } else if (touched.CompareTag(kFloorTag) && wallArcherTarget) {
        wallArcherTarget->Hitted(arrowATK, false, nullptr);
    }
}

void ArrowBehaviour::Stick(engine::Transform* into) {
    isStucked = true;
    if (into) transform().SetParent(into, true);
    if (myCollider) engine::Destroy(myCollider);
}

void ArrowBehaviour::RegisterTemplates() {
    for (const char* path : {kJavalinePath, kArrowPath})
        engine::Resources::RegisterTemplate(path, [path](engine::GameObject& root) {
            // Projectiles stay out of the soldiers' obstacle rays.
            root.SetLayer(engine::LayerMask::kIgnoreRaycast);
            if (std::string_view(path) == kJavalinePath)
                BattleEffects::DressJavelin(root);
            else
                BattleEffects::DressArrow(root);
            // Moved by its own curve; the body only lets its contacts be reported.
            root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            auto* box = root.AddComponent<engine::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize({0.6f, 0.08f, 0.08f});
            root.AddComponent<ArrowBehaviour>();
        });
}

}  // namespace game
