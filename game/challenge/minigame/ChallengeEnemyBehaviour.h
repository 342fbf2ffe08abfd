#pragma once
// A mini-game enemy: walks left towards the barrier, reacts to hits by zone, carries an optional
// shield with its own health, and on death loses its hit zones, counts as expired and goes shortly
// after. Each enemy expires once, by its death or by the barrier, whichever comes first.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/BoxCollider.h"
#include "game/challenge/minigame/ChallengeEnemyData.h"
#include "game/data/Faction.h"

namespace game {

class ChallengeGameManager;
class SoundPool;

class ChallengeEnemyBehaviour : public engine::Behaviour {
  public:
    static constexpr const char* ANIMATOR_RUN = "Run";
    static constexpr const char* ANIMATOR_DIE = "Die";
    static constexpr const char* ANIMATOR_CHEST_HIT = "ChestHit";
    static constexpr const char* ANIMATOR_FEET_HIT = "FeetHit";
    static constexpr const char* ANIMATOR_HEAD_HIT = "HeadHit";
    static constexpr const char* ANIMATOR_HEADSHOT = "HeadShot";
    static constexpr const char* ANIMATOR_SHIELD_BROKEN = "ShieldBroken";
    static constexpr const char* ANIMATOR_HAS_SHIELD = "HasShield";
    static constexpr const char* ANIMATOR_SHIELD_ITALIAN = "Italian";
    static constexpr const char* ANIMATOR_SHIELD_GALLIC = "Gallic";
    static constexpr const char* ANIMATOR_SHIELD_IBERIAN = "Iberian";
    static constexpr const char* ANIMATOR_SHIELD_CARTHAGINIAN = "Carthaginian";
    static constexpr const char* ANIMATOR_SHIELD_ADVANCED = "Advanced";
    // World x left of the view: an enemy that walked through the barrier is removed past it.
    static constexpr float OUT_OF_VIEW_X = -9.5f;

    std::shared_ptr<ChallengeEnemyData> enemyData;  // set by the spawner
    Faction faction = Faction::Roman;
    ChallengeEnemyLevel enemyLevel = ChallengeEnemyLevel::Basic;
    float dificulty = 1.0f;
    float deathDelay = 0.4f;  // seconds before the death sound
    // Editor references.
    std::vector<engine::Ref<engine::Collider>> bodyColliders;
    engine::Ref<engine::BoxCollider> shieldCollider;  // may be empty
    engine::Ref<engine::GameObject> healthBar;
    // The part of the bar that shrinks with the health (the frame around it keeps its size); empty:
    // the whole bar shrinks.
    engine::Ref<engine::Transform> healthBarFill;
    engine::Vector3 healthBarInitialScale{1, 1, 1};
    engine::Ref<engine::Animator> animator, horseAnimator, shieldAnimator;  // horse and shield may be empty
    float normalStopTime = 0.35f, longStopTime = 0.8f;  // seconds of a short and a long hit reaction
    float deathDestroyTime = 1.0f;
    float deathCounter = 0.0f;
    std::shared_ptr<SoundPool> sfxDeath;
    float currentHealth = 0.0f, shieldHealth = 0.0f;
    bool moving = false;
    float stopCounter = 0.0f, stopTime = 0.0f;
    std::string lastTriggerName;
    engine::Ref<ChallengeGameManager> challengeGameManager;
    engine::Ref<engine::AudioSource> audioSource;
    // The unit has counted for the wave (killed or through the barrier); it cannot count again.
    bool expired = false;
    // Walked through the barrier: no hit zones, removed once out of view.
    bool passedBarrier = false;

    bool alive() const { return currentHealth > 0; }
    float maxHealth() const { return enemyData ? enemyData->maxHealth * dificulty : 0.0f; }
    float shieldMaxHealth() const { return enemyData ? enemyData->shieldMaxHealth * dificulty : 0.0f; }
    bool hasShield() const { return shieldHealth > 0 || lastTriggerName == ANIMATOR_SHIELD_BROKEN; }
    float speed() const;
    bool CheckAdvancedUnit() const { return enemyLevel == ChallengeEnemyLevel::Advanced; }

    void Hit(float damage, ChallengeEnemyPart bodyPart);
    void ShieldHit(float damage);
    void SetAnimationTrigger(const std::string& triggerId);
    void ResetLastAnimationTrigger();
    void HitKnockback(float time, const std::string& boolName);
    // Marks the unit expired; false when it already was.
    bool Expire();
    // The unit walked through the barrier: its zones go, and the arrows stuck in them.
    void PassBarrier();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

  private:
    void ShieldTest(bool startTest);
    void RefreshHasShield();
    void RemoveHitZones();
    // What the health scales: the fill, or the whole bar when it has none; null without a bar.
    engine::Transform* HealthBarShrinking() const;
};

}  // namespace game
