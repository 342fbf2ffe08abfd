/*
 * Flies one arrow of the shower until a trigger contact that Counts accepts, then leaves it stuck
 * for a short while before destroying it. The flag isStucked_ separates the two phases:
 * OnTriggerEnter sets it, and Update then stops moving the arrow and runs down timeToDestroy
 * instead. Damage is worked out once in Start and handed to the receiver on impact.
 */
#include "game/battle/PowerArrowBehaviour.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/CohortSoldierArrowReceiver.h"
#include "game/battle/MainController.h"
#include "game/battle/ProjectileFlight.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/AudioPrefsController.h"

namespace game {

void PowerArrowBehaviour::Awake() {
    myCollider = GetComponent<engine::BoxCollider>();
    myBody = GetComponent<engine::Rigidbody>();
    audioSource = GetComponent<engine::AudioSource>();
}

void PowerArrowBehaviour::Start() {
    // Damage grows linearly with the tech level: a base of 10 with 2 per level would give 16 at
    // level 3.
    arrowATK = ConfigPrefsController::generalPowerArrowsDamageBase +
               ConfigPrefsController::generalPowerArrowsDamagePerLevel *
                   static_cast<float>(PlayerPrefsController::GeneralTechPowers_ArchersShower);
}

void PowerArrowBehaviour::Update() {
    const float dt = engine::Time::deltaTime();
    if (isStucked_) {
        timeToDestroy -= dt;
        if (timeToDestroy <= 0.0f) engine::Destroy(&gameObject());
        return;
    }
    // The arrow's rotation alone sets its course. At speed 15, a frame of 0.02 s moves it 0.3
    // units.
    transform().SetPosition(transform().position() + transform().up() * (speedMove * dt));
}

bool PowerArrowBehaviour::Counts(const engine::GameObject& other) const {
    if (other.CompareTag(ProjectileTags::kFloor)) return true;
    const WorldScreen s = MainController::worldScreen;
    // In an invasion the shower falls on the city's defenders; at home and in a colony on the attackers.
    if (s == WorldScreen::AttackStarted) return other.CompareTag(CohortSoldier::kReceiverTagDefence);
    if (s == WorldScreen::UpgradeStarted || s == WorldScreen::DefendStarted)
        return other.CompareTag(CohortSoldier::kReceiverTagAttack);
    // On other screens only the floor stops an arrow.
    return false;
}

void PowerArrowBehaviour::OnTriggerEnter(engine::Collider* other) {
    // Once stuck, an arrow ignores further contacts, so it deals its damage at most once.
    if (isStucked_ || !other) return;
    engine::GameObject& touched = other->gameObject();
    if (ProjectileTags::IsProjectile(touched) || !Counts(touched)) return;
    // An empty clip list is ruled out before a random index is drawn from it.
    if (PlayerPrefsController::isSfx && !sfxHitSomething.empty() && audioSource)
        audioSource->PlayOneShot(
            sfxHitSomething[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(sfxHitSomething.size())))],
            AudioPrefsController::Battle(AudioPrefsController::volumeBattlePowerArrowHit));
    isStucked_ = true;
    // As a child of what it struck, the arrow moves along with a walking soldier.
    transform().SetParent(&touched.transform(), true);
    if (myCollider) engine::Destroy(myCollider);
    if (myBody) engine::Destroy(myBody);
    // The floor, or a target without a receiver, still holds the arrow but takes no damage here.
    if (auto* receiver = touched.GetComponent<CohortSoldierArrowReceiver>()) receiver->Hitted(arrowATK);
}

}  // namespace game
