/*
 * Builds a hero's health bar and keeps it above the hero. AddTo lays out two placement objects, a
 * background and a fill, and hands their transforms to the component. Awake turns the placement
 * that fits the current screen into an offset, Start settles the colour and the full measure, and
 * LateUpdate applies both to the hero's position and hit points. The static worldScreen is read
 * afresh at each of these steps, so the offset and the way it is applied must belong to the same
 * kind of screen.
 */
#include "game/battle/HeroHealth.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"

namespace game {
namespace {

using engine::Vector3;

// The fill's scale at full health, as on the soldiers' own bars.
constexpr float kHeroFillWidth = 0.94f, kHeroFillHeight = 0.6f;
// The background is drawn at 20 and the fill at 21, so the fill covers it.
constexpr int kHeroBarSortingOrder = 20;
const engine::Color kPlayerGreen{0.30f, 0.80f, 0.25f, 1.0f};
const engine::Color kEnemyRed{0.85f, 0.18f, 0.15f, 1.0f};
const engine::Color kHeroBarBack{0.10f, 0.08f, 0.06f, 0.85f};

bool HomeScreen() {
    const WorldScreen s = MainController::worldScreen;
    return s == WorldScreen::Upgrade || s == WorldScreen::UpgradeStarted;
}

bool MapBattleScreen() {
    const WorldScreen s = MainController::worldScreen;
    return s == WorldScreen::Attack || s == WorldScreen::AttackStarted || s == WorldScreen::Defend ||
           s == WorldScreen::DefendStarted;
}

}  // namespace

// The same stance changes sides with the screen: an attacker is the player's on the two attack
// screens, while any other stance is the player's in the camp and on the two defend screens.
engine::Color HealthBarFillColour(CohortStance stance) {
    const WorldScreen s = MainController::worldScreen;
    const bool playerSide = stance == CohortStance::Attacker
                                ? (s == WorldScreen::Attack || s == WorldScreen::AttackStarted)
                                : (HomeScreen() || s == WorldScreen::Defend || s == WorldScreen::DefendStarted);
    return playerSide ? kPlayerGreen : kEnemyRed;
}

void HeroHealth::Awake() {
    healthBarBackgroundTransform = &transform();
    if (healthBarFrontTransform)
        healthBarFrontRenderer = healthBarFrontTransform->gameObject().GetComponent<engine::SpriteRenderer>();
    if (mySoldier) initialHP = mySoldier->statsHP;
    const Cohort* squad = mySoldier ? mySoldier->cohortParent.get() : nullptr;
    const bool siege = squad && squad->type == CohortType::Siege;
    // The placement objects only lend their position; the angle is set here, and in the camp it
    // depends on whether the squad is a siege one.
    if (HomeScreen() && transformHealthExample[0]) {
        transform().SetLocalPosition(transformHealthExample[0]->localPosition());
        transform().SetLocalEulerAngles({0, siege ? 180.0f : 340.0f, 0});
    } else if (MapBattleScreen() && transformHealthExample[1]) {
        transform().SetLocalPosition(transformHealthExample[1]->localPosition());
        transform().SetLocalEulerAngles({0, 20, 0});
    }
    initialPosition = transform().localPosition();
}

void HeroHealth::Start() {
    const Cohort* squad = mySoldier ? mySoldier->cohortParent.get() : nullptr;
    if (healthBarFrontRenderer && squad) healthBarFrontRenderer->color = HealthBarFillColour(squad->stance);
    // The squad has given the hero its hit points by now.
    if (mySoldier) initialHP = mySoldier->statsHP;
}

void HeroHealth::LateUpdate() {
    // The bar switches itself off here, and nothing in this class switches it on again.
    if (!mySoldier || mySoldier->statsHP <= 0.0f) {
        gameObject().SetActive(false);
        return;
    }
    // With hero x at 10 and an offset of -0.05, the bar stands at 9.95 in the camp and at 10.05 in
    // a map battle. The inner minus sign on y cancels the subtraction, so the height is added on
    // both.
    if (heroTransform) {
        const Vector3 hero = heroTransform->position();
        if (HomeScreen())
            transform().SetPosition(hero + initialPosition);
        else if (MapBattleScreen())
            // The map battles are fought the other way round: the offset is mirrored in x and z.
            transform().SetPosition(hero - Vector3(initialPosition.x, -initialPosition.y, initialPosition.z));
    }
    if (healthBarFrontTransform) {
        // The clamp keeps a hero healed above the starting value at a full bar, and a starting
        // value of 0 gives an empty bar instead of a division by zero. With 50 of 200 points q is
        // 0.25 and the scale 0.235.
        const float q = initialHP > 0.0f ? std::clamp(mySoldier->statsHP / initialHP, 0.0f, 1.0f) : 0.0f;
        healthBarFrontTransform->SetLocalScale({kHeroFillWidth * q, kHeroFillHeight, 1});
    }
}

HeroHealth& HeroHealth::AddTo(engine::GameObject& squadRoot, CohortSoldier& hero, float height) {
    // The two placements, as laid out for the camp and for the map battles.
    engine::GameObject* home = engine::GameObject::Create("HeroHealthPlaceHome", &squadRoot.transform());
    home->transform().SetLocalPosition({0.05f, height, 0});
    engine::GameObject* map = engine::GameObject::Create("HeroHealthPlaceMap", &squadRoot.transform());
    map->transform().SetLocalPosition({-0.05f, height, 0});

    engine::GameObject* bar = engine::GameObject::Create("HeroHealth", &squadRoot.transform());
    auto* back = bar->AddComponent<engine::SpriteRenderer>();
    back->size = {0.7f, 0.09f};
    back->color = kHeroBarBack;
    back->sortingOrder = kHeroBarSortingOrder;
    engine::GameObject* fill = engine::GameObject::Create("Fill", &bar->transform());
    // Drawn from its left end, so that the bar empties towards the left.
    fill->transform().SetLocalPosition({-0.329f, 0, -0.001f});
    fill->transform().SetLocalScale({kHeroFillWidth, kHeroFillHeight, 1});
    auto* fillSprite = fill->AddComponent<engine::SpriteRenderer>();
    fillSprite->size = {0.7f, 0.09f};
    // The pivot on the left edge goes with the fill's x of -0.329, which is half of 0.7 * 0.94: at
    // full health the fill is centred on the background. Change the size or the fill width and
    // that offset has to follow.
    fillSprite->pivot = {0.0f, 0.5f};
    fillSprite->sortingOrder = kHeroBarSortingOrder + 1;

    auto* health = bar->AddComponent<HeroHealth>();
    health->healthBarFrontTransform = &fill->transform();
    health->heroTransform = &hero.transform();
    health->mySoldier = &hero;
    health->transformHealthExample = {&home->transform(), &map->transform()};
    return *health;
}

}  // namespace game
