/*
 * Runs one enemy from its start to its removal. Start fills both health values from enemyData, so
 * the data, difficulty and faction must be set before it. Hit and ShieldHit lower the health and
 * stop the unit through HitKnockback; Update counts the stop down and sets it running again.
 * lastTriggerName is more than an animation record: hasShield and the head-shot death read it, so
 * the order in which it is written and cleared matters.
 */
#include "game/challenge/minigame/ChallengeEnemyBehaviour.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/challenge/minigame/ChallengeTemplates.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AudioPrefsController.h"
#include "game/services/SoundPool.h"

namespace game {

namespace {
const char* ShieldTriggerOf(Faction faction) {
    switch (faction) {
        case Faction::Italian: return ChallengeEnemyBehaviour::ANIMATOR_SHIELD_ITALIAN;
        case Faction::Gallic: return ChallengeEnemyBehaviour::ANIMATOR_SHIELD_GALLIC;
        case Faction::Iberian: return ChallengeEnemyBehaviour::ANIMATOR_SHIELD_IBERIAN;
        case Faction::Carthaginian: return ChallengeEnemyBehaviour::ANIMATOR_SHIELD_CARTHAGINIAN;
        default: return "";
    }
}
}  // namespace

// With speed 2 and a modifier of 0.5 a shielded unit walks at 1. hasShield stays true through the
// shield-broken reaction, so full speed comes only once Update has cleared that trigger.
float ChallengeEnemyBehaviour::speed() const {
    if (!enemyData) return 0.0f;
    return hasShield() ? enemyData->speed * enemyData->shieldSpeedModifier : enemyData->speed;
}

void ChallengeEnemyBehaviour::Awake() {
    audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void ChallengeEnemyBehaviour::Start() {
    PaintPeople(gameObject(), faction);
    currentHealth = maxHealth();
    shieldHealth = shieldMaxHealth();
    // Has to run before the resize: it clears shieldCollider for a unit with no shield health,
    // which includes one without enemyData, so the block below can read enemyData unchecked.
    ShieldTest(true);
    if (shieldCollider) {
        const engine::Vector3 size = shieldCollider->size();
        shieldCollider->SetSize({enemyData->shieldSize.x, enemyData->shieldSize.y, size.z});
    }
    moving = true;
    stopCounter = 0.0f;
    stopTime = 0.0f;
    SetAnimationTrigger(ANIMATOR_RUN);
    if (engine::Transform* shrinking = HealthBarShrinking()) healthBarInitialScale = shrinking->localScale();
    challengeGameManager = ZandoltInjector::the().InjectInstance<ChallengeGameManager>();
}

engine::Transform* ChallengeEnemyBehaviour::HealthBarShrinking() const {
    if (!healthBar) return nullptr;
    return healthBarFill ? healthBarFill.get() : &healthBar->transform();
}

void ChallengeEnemyBehaviour::FixedUpdate() {
    if (currentHealth > 0 && moving)
        transform().Translate(engine::Vector3{-speed() * engine::Time::deltaTime(), 0, 0}, true);
}

void ChallengeEnemyBehaviour::Update() {
    const float dt = engine::Time::deltaTime();
    if (!alive()) {
        deathCounter += dt;
        if (deathCounter > deathDestroyTime) engine::Destroy(&gameObject());
        return;
    }
    if (passedBarrier && transform().position().x < OUT_OF_VIEW_X) {
        engine::Destroy(&gameObject());
        return;
    }
    if (!moving) {
        stopCounter += dt;
        if (stopCounter > stopTime) {
            moving = true;
            // Cleared before the refresh: while it still reads ShieldBroken, hasShield is true and
            // the animator's flag would stay set after the shield is gone.
            lastTriggerName.clear();
            RefreshHasShield();
            if (shieldCollider) shieldCollider->gameObject().SetActive(true);
            SetAnimationTrigger(ANIMATOR_RUN);
        }
    }
}

void ChallengeEnemyBehaviour::SetAnimationTrigger(const std::string& triggerId) {
    lastTriggerName = triggerId;
    if (animator) animator->SetTrigger(triggerId);
    if (horseAnimator) horseAnimator->SetTrigger(triggerId);
}

void ChallengeEnemyBehaviour::ResetLastAnimationTrigger() {
    if (animator) animator->ResetTrigger(lastTriggerName);
    if (horseAnimator) horseAnimator->ResetTrigger(lastTriggerName);
}

// Restarts the countdown, so stops don't add up: a leg hit (0.8 s) followed 0.1 s later by a chest
// hit (0.35 s) ends 0.45 s after the first. The shield's collider is off until Update ends the
// stop.
void ChallengeEnemyBehaviour::HitKnockback(float time, const std::string& boolName) {
    moving = false;
    stopCounter = 0.0f;
    stopTime = time;
    SetAnimationTrigger(boolName);
    if (shieldCollider) shieldCollider->gameObject().SetActive(false);
}

void ChallengeEnemyBehaviour::RefreshHasShield() {
    if (shieldMaxHealth() > 0 && animator) animator->SetBool(ANIMATOR_HAS_SHIELD, hasShield());
}

// startTest marks the call from Start: a unit that never had a shield loses the collider without
// the breaking animation or the stop.
void ChallengeEnemyBehaviour::ShieldTest(bool startTest) {
    if (shieldHealth <= 0) {
        if (!startTest) {
            if (shieldAnimator) {
                engine::GameObject& broken = shieldAnimator->gameObject();
                broken.SetActive(true);
                broken.transform().SetParent(nullptr, true);
                shieldAnimator->SetTrigger(ShieldTriggerOf(faction));
                shieldAnimator->SetBool(ANIMATOR_SHIELD_ADVANCED, CheckAdvancedUnit());
            }
            HitKnockback(normalStopTime, ANIMATOR_SHIELD_BROKEN);
        }
        if (shieldCollider) {
            engine::Destroy(&shieldCollider->gameObject());
            shieldCollider = {};
        }
    }
    RefreshHasShield();
}

void ChallengeEnemyBehaviour::ShieldHit(float damage) {
    if (!alive() || expired) return;
    shieldHealth = std::clamp(shieldHealth - damage, 0.0f, shieldMaxHealth());
    ShieldTest(false);
}

// Only marks the unit; counting is left to the caller, which can use the true of the first call to
// count it once.
bool ChallengeEnemyBehaviour::Expire() {
    if (expired) return false;
    expired = true;
    return true;
}

void ChallengeEnemyBehaviour::RemoveHitZones() {
    if (healthBar) engine::Destroy(healthBar.get());
    for (auto& zone : bodyColliders)
        if (zone) engine::Destroy(&zone->gameObject());
    if (shieldCollider) engine::Destroy(&shieldCollider->gameObject());
}

// Health is left alone, so the unit still counts as alive and keeps walking until Update removes
// it past OUT_OF_VIEW_X.
void ChallengeEnemyBehaviour::PassBarrier() {
    passedBarrier = true;
    RemoveHitZones();
}

void ChallengeEnemyBehaviour::Hit(float damage, ChallengeEnemyPart bodyPart) {
    // A dead or expired unit has counted already: a leftover critical point must not kill it twice.
    if (!alive() || expired) return;
    currentHealth = std::clamp(currentHealth - damage, 0.0f, maxHealth());
    // Shares that add up to the whole health exactly (four critical points of 0.25) can leave a
    // rounding crumb, and an engine nothing is left to hit.
    if (currentHealth <= maxHealth() * 1e-5f) currentHealth = 0.0f;
    if (engine::Transform* shrinking = HealthBarShrinking()) {
        // With 30 of 120 health left the bar is a quarter of its initial width; scaling from the
        // stored initial value keeps repeated hits from compounding.
        const float fraction = maxHealth() > 0 ? currentHealth / maxHealth() : 0.0f;
        shrinking->SetLocalScale(
            {fraction * healthBarInitialScale.x, healthBarInitialScale.y, healthBarInitialScale.z});
    }
    if (currentHealth <= 0) {
        if (PlayerPrefsController::isSfx && sfxDeath) {
            // Local copies keep the delayed call from reading this component, and the sound
            // setting is tested again because it may change during the delay.
            std::shared_ptr<SoundPool> pool = sfxDeath;
            engine::Ref<engine::AudioSource> source = audioSource;
            engine::Engine::Get().Schedule(deathDelay, false, [pool, source] {
                if (!PlayerPrefsController::isSfx || !source) return;
                pool->PlayRandomSound(source, AudioPrefsController::volumeBattle * AudioPrefsController::volumeMaster);
            }, engine::Ref<engine::Object>(this));
        }
        // Saved first, because HitKnockback overwrites it. A head hit counts here only during its
        // stop, as Update replaces the trigger with Run afterwards.
        const std::string lastBeforeDeath = lastTriggerName;
        ResetLastAnimationTrigger();
        HitKnockback(0.0f, ANIMATOR_DIE);
        RemoveHitZones();
        // Killed while still reeling from a head hit: the head-shot death.
        if (lastBeforeDeath == ANIMATOR_HEAD_HIT) HitKnockback(0.0f, ANIMATOR_HEADSHOT);
        // Set before the count, since the manager's setter runs its listeners and the victory test
        // at once.
        expired = true;
        if (challengeGameManager) challengeGameManager->unitsExpired(challengeGameManager->unitsExpired() + 1);
        return;
    }
    // The other parts, a critical point among them, cost health but don't stop the unit.
    switch (bodyPart) {
        case ChallengeEnemyPart::Body: HitKnockback(normalStopTime, ANIMATOR_CHEST_HIT); break;
        case ChallengeEnemyPart::Legs: HitKnockback(longStopTime, ANIMATOR_FEET_HIT); break;
        case ChallengeEnemyPart::Head: HitKnockback(normalStopTime, ANIMATOR_HEAD_HIT); break;
        default: break;
    }
}

}  // namespace game
