// The soldier's small health bar: shown for a few seconds after each wound, always for heroes and
// siege units, turned to stay readable whichever way the soldier faces.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/HeroHealth.h"
#include "game/battle/MainController.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kFillWidth = 0.94f, kFillHeight = 0.6f;
constexpr float kShowTime = 0.5f, kKeepShownAlive = 3.0f, kKeepShownDead = 0.5f;
constexpr int kBarSortingOrder = 20;
// Wide and tall enough to read over a soldier at 1280×720 from the battle cameras' distance (the whole
// field in view puts about 22 pixels to a unit there); the fill
// keeps its share of the back, so a ring of back shows round it.
constexpr float kBarWidth = 1.7f, kBarHeight = 0.38f;
const engine::Color kBarBack{0.10f, 0.08f, 0.06f, 0.9f};

bool Near(float angle, float to) {
    return std::fabs(angle - to) < 0.5f;
}

// A write of the value a transform already holds still counts as a move: the physics layer looks
// through every collider again at its next query. The soldiers' periodic checks fall between one
// another's searches and rays, so such writes made each of those pay for the whole field; only a
// real change is written.
void SetLocalRotationIfChanged(engine::Transform& t, engine::Quaternion q) {
    if (!(t.localRotation() == q)) t.SetLocalRotation(q);
}
void SetLocalScaleIfChanged(engine::Transform& t, Vector3 s) {
    if (!(t.localScale() == s)) t.SetLocalScale(s);
}

}  // namespace

float CohortSoldier::healthPercentage() const {
    if (!cohortParent || cohortParent->statsMaxHP() <= 0.0f) return 0.0f;
    return std::max(statsHP / cohortParent->statsMaxHP(), 0.0f);
}

void CohortSoldier::RefreshHealthbar() {
    if (!healthBarFront) return;
    const float p = std::clamp(healthPercentage(), 0.0f, 1.0f);
    SetLocalScaleIfChanged(healthBarFront->transform(), {kFillWidth * p, kFillHeight, 1});
}

void CohortSoldier::ShowDamage() {
    if (!healthBarFront) return;
    healthBarFront->SetEnabled(true);
    if (healthBarBack) healthBarBack->SetEnabled(true);
    engine::Transform& fill = healthBarFront->transform();
    StopTween(fillTween_);
    const float p = std::clamp(healthPercentage(), 0.0f, 1.0f);
    fillTween_ = engine::Tweens::Scale(fill, Vector3(kFillWidth * p, kFillHeight, 1), kShowTime)
                     ->SetEase(engine::Ease::InOutSine);
    engine::Ref<CohortSoldier> self(this);
    engine::Tweens::DelayedCall(
        p <= 0.0f ? kKeepShownDead : kKeepShownAlive,
        [self] {
            if (self) self->FinishedShowingDamage();
        },
        false, self);
}

void CohortSoldier::FinishedShowingDamage() {
    // A living hero keeps its bar in sight.
    if (cohortParent && cohortParent->isHeroe && statsHP > 0.0f) return;
    if (healthBarFront) healthBarFront->SetEnabled(false);
    if (healthBarBack) healthBarBack->SetEnabled(false);
}

void CohortSoldier::RotateDamageBar() {
    if (!transformMainHealth || !cohortParent) return;
    const WorldScreen s = MainController::worldScreen;
    const bool home = s == WorldScreen::Upgrade || s == WorldScreen::UpgradeStarted;
    const bool map = s == WorldScreen::Attack || s == WorldScreen::AttackStarted ||
                     s == WorldScreen::Defend || s == WorldScreen::DefendStarted;
    if (!home && !map) return;
    float y = transform().localEulerAngles().y;
    const bool facingOut = Near(y, 0.0f) || Near(y, 360.0f);
    const bool facingIn = Near(y, 180.0f) || Near(y, -180.0f);
    if (!facingOut && !facingIn) return;
    const bool attacker = cohortParent->stance == CohortStance::Attacker;
    float r;
    if (home)
        r = (attacker == facingOut) ? 180.0f : 0.0f;
    else
        r = (attacker == facingOut) ? 35.0f : 220.0f;
    SetLocalRotationIfChanged(*transformMainHealth, engine::Quaternion::Euler({0, r, 0}));
}

void CohortSoldier::InitializeCohort() {
    if (!healthBarFront || !cohortParent) return;
    RefreshHealthbar();
    const bool shown = cohortParent->isHeroe || cohortParent->type == CohortType::Siege;
    healthBarFront->SetEnabled(shown);
    if (healthBarBack) healthBarBack->SetEnabled(shown);
    RotateDamageBar();
    healthBarFront->color = HealthBarFillColour(cohortParent->stance);
}

void CohortSoldier::AddHealthBar(CohortSoldier& soldier, float height) {
    engine::GameObject& soldierObject = soldier.gameObject();
    engine::GameObject* holder = engine::GameObject::Create("HealthBar", &soldierObject.transform());
    holder->transform().SetLocalPosition({0, height, 0});
    engine::GameObject* back = engine::GameObject::Create("Back", &holder->transform());
    auto* backSprite = back->AddComponent<engine::SpriteRenderer>();
    backSprite->size = {kBarWidth, kBarHeight};
    backSprite->color = kBarBack;
    backSprite->sortingOrder = kBarSortingOrder;
    engine::GameObject* fill = engine::GameObject::Create("Fill", &holder->transform());
    // Drawn from its left end, so that the bar empties towards the left.
    fill->transform().SetLocalPosition({-kFillWidth * kBarWidth / 2, 0, -0.001f});
    auto* fillSprite = fill->AddComponent<engine::SpriteRenderer>();
    fillSprite->size = {kBarWidth, kBarHeight};
    fillSprite->pivot = {0.0f, 0.5f};
    fillSprite->sortingOrder = kBarSortingOrder + 1;
    fill->transform().SetLocalScale({kFillWidth, kFillHeight, 1});
    backSprite->SetEnabled(false);
    fillSprite->SetEnabled(false);
    soldier.transformMainHealth = &holder->transform();
    soldier.healthBarFront = fillSprite;
    soldier.healthBarBack = backSprite;
}

}  // namespace game
