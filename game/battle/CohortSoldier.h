#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"
#include "engine/resources/Resources.h"
#include "game/battle/CohortSoldierState.h"

namespace engine {
class Animator;
class AnimatorController;
class Texture;
class AudioSource;
class BoxCollider;
class CapsuleCollider;
class Collider;
class GameObject;
class Rigidbody;
class SpriteRenderer;
class Transform;
class Tween;
}  // namespace engine

namespace game {

class Cohort;
class GateController;
class MainController;

// One soldier of a cohort: it decides every 0.4 s what to do (advance, fight, throw, retreat), finds
// the nearest enemy through the physics grid, steers around its comrades with short rays, and reacts to
// touching enemies and the gate. Its throws and blows come from the events of its animation clips.
class CohortSoldier : public engine::Behaviour {
  public:
    static constexpr const char* kTagAttack = "CohortAttack";
    static constexpr const char* kTagDefence = "CohortDefence";
    static constexpr const char* kReceiverTagAttack = "ArrowReceiverAttack";
    static constexpr const char* kReceiverTagDefence = "ArrowReceiverDefence";
    static constexpr const char* kWallBoundarieTag = "WallBoundarie";
    // The figure's animation triggers.
    static inline const std::string kRun{"Run"}, kIdle{"Idle"}, kDie{"Die"}, kAttack{"Attack"},
        kAttackB{"AttackB"}, kJavaline{"Javaline"};
    // What blocks a soldier's way: its own side and the walls.
    static const std::vector<std::string> attackHitTags;
    static const std::vector<std::string> defenceHitTags;

    // Editor fields.
    engine::TemplateRef javalineTemplate;
    engine::Ref<engine::BoxCollider> arrowReceiverColider;
    std::vector<engine::Ref<engine::BoxCollider>> extraArrowReceiverColider;
    engine::Ref<engine::Transform> rangedPositionTransform;  // where throws start
    engine::Ref<Cohort> cohortParent;                        // linked in the template, set again by the squad
    // Alternative horses of a mounted squad, one picked at creation: a picture and its clips each.
    std::vector<std::shared_ptr<const engine::AnimatorController>> animatorHorseRandom;
    std::vector<std::shared_ptr<engine::Texture>> spriteHorseRandom;

    int unitIndex = 0;
    float statsHP = 1.0f;
    float statsATK = 0.0f;
    float statsRATK = 0.0f;
    float moveSpeed = 1.5f;
    int javalinesAmount = 0;
    float precisionRadiusError = 0.0f;
    float javalineReloadCounter = 0.0f;  // 0 = ready to throw
    engine::Ref<engine::GameObject> targetObject;
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<CohortSoldier> targetScript;
    engine::Ref<GateController> gateScript;
    CohortSoldierState state = CohortSoldierState::Idle;
    CohortSoldierStatusEffect statusEffect = CohortSoldierStatusEffect::None;
    bool siegeAlreadyAdvancing = false;
    // What the last look ahead found; each side is looked at only when the way before it is blocked
    // (ahead, then left, then right), and counts as clear when it was not.
    bool obstacleFront = false, obstacleLeft = false, obstacleRight = false;
    float checkSituationTimeCounter = 0.0f;
    engine::Vector3 fowardVector{-1, 0, 0};  // against the facing
    engine::Ref<engine::GameObject> bleedParticles;
    // Set once the kill reward for this soldier went out: fear and death each try to give it.
    bool rewardGiven = false;

    // The small health bar: its holder turns to stay readable, the fill shrinks from the left.
    engine::Ref<engine::Transform> transformMainHealth;
    engine::Ref<engine::SpriteRenderer> healthBarFront, healthBarBack;

    // Components taken at creation.
    engine::Ref<engine::SpriteRenderer> renderer, horseRenderer;
    engine::Ref<engine::Animator> animator, horseAnimationController;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::BoxCollider> colliderBox;          // contacts with enemies and the gate
    engine::Ref<engine::CapsuleCollider> colliderCapsule;  // the body; takes area damage
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<MainController> mainController;

    void SetSoldierTags(std::string_view tagName, std::string_view tagNameReciever);
    // Enters a state; the entry actions run again when the state does not change.
    void UpdateSituation(CohortSoldierState newState);
    void SetMeeleeAttack(engine::GameObject& target);
    void SetGateAttack(engine::GameObject& gateObject);
    void ClearObjective();
    static bool CheckHitTag(const engine::Transform& transform, const std::vector<std::string>& list);
    // The object's soldier, the one GetComponent<CohortSoldier>() finds, without casting each of the
    // object's components: the target searches ask it of every enemy they weigh.
    static CohortSoldier* Of(const engine::GameObject& object);
    ~CohortSoldier() override;
    void SearchEnemies();
    void CheckSituation();
    void CheckObstacles(engine::Vector3 direction);
    void TryToMove(engine::Vector3 direction, bool& couldMove);
    void SetAnimationTriggers(const std::string& unitTriggerName, const std::string& horseTriggerName = "");
    void ResetAnimationTriggers(const std::string& unitTriggerName, const std::string& horseTriggerName = "");

    // Combat, driven by the clips' events.
    void ShootJavaline();
    void HitEnemyMeelee();
    void Hitted(float damage, bool isMelee, engine::GameObject* meleeTarget);
    // Hero perks acting on the soldier struck.
    void TryFlee(float fleeChance);
    void TryBleed(float bleedChance);
    // The Ripper's blow: every enemy within range that is not far behind the hero's front.
    void AttackEnemyGroup(float damage, float range, float dotRadius);
    void Surrender();
    // Coins and experience for this soldier, before the main controller's own rules.
    float CalculateKillReward() const;
    float CalculateKillExp() const;
    // Called by the squad once it is ready.
    void InitializeCohort();

    // The health bar.
    float healthPercentage() const;
    void RefreshHealthbar();
    void ShowDamage();
    void FinishedShowingDamage();
    void RotateDamageBar();
    // Gives a soldier of a unit template its (hidden) health bar above the figure.
    static void AddHealthBar(CohortSoldier& soldier, float height);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

  private:
    void EnterIdle();
    void EnterAdvancing();
    void EnterAttackAnimation();
    void EnterShootingAnimation();
    void EnterDead();
    void EnterRetreating();
    void EnterPredating();
    void EnterFlee();
    void FaceTarget();
    void SteerAndMove(engine::Vector3 direction);
    void SiegeFixedStep();
    bool ElephantAhead() const;
    void CheckUnitDead();
    void KilledSoldier();
    void TryToGiveReward();
    void DestroyColliders();
    void StartBleedEffect();
    void StopBleedEffect();
    void UpdateStatusEffects();
    void Flash();
    // Not yet out of the fight, and neither a hero nor a siege unit: what fear and wounds can reach.
    bool CanBeAffected() const;
    // The general's war cry and the video boost add to a Roman squad's blows and throws.
    float WarCryShare(float gathered) const;
    float VideoBoostShare(float base) const;
    bool IsAttacker() const;
    // Whether a touch of the gate would start a battering now (OnTriggerStay acts only then), as far as
    // the soldier's state and squad tell: a living Mixed attacker not already fighting or battering.
    bool MayBatterOnTouch() const;
    // Tells the physics whether this soldier wants stay calls: only while it touches the gate and
    // MayBatterOnTouch holds. Its touches of everything else (its comrades in a crowd) would be called in
    // vain at every physics step.
    void ShowStayWish();
    float GateLife() const;
    // One obstacle ray: true when the first thing it meets is another object of the stance's obstacles.
    bool RayBlocked(engine::Vector3 origin, engine::Vector3 direction);
    // The trigger of that id off on the figure and on a rider's horse.
    void ResetAnimationTriggers(int triggerId);

    // Only the blows' flashes tween the figures and only ShowDamage tweens the bar's fill, so their own
    // handles stop them: a stop by target walks every tween of the battle, three times a blow.
    static void StopTween(std::weak_ptr<engine::Tween>& tween);
    std::array<std::weak_ptr<engine::Tween>, 2> flashTweens_;  // the figure's, the horse's
    std::weak_ptr<engine::Tween> fillTween_;

    std::array<engine::RaycastHit, 4> hitResults;
    // The touches of gate colliders begun and not yet ended. A touch dropped without its end (a collider
    // switched off or gone) leaves it high, which only keeps the stay calls coming as before; it never
    // falls below the touches there are.
    int gateTouches_ = 0;
    // The object this soldier is listed for in Of's table, until the soldier goes.
    const engine::GameObject* listedOn_ = nullptr;
};

}  // namespace game
