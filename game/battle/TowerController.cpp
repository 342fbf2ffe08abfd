/*
 * Builds the ballista towers in code and runs them in battle. RegisterTemplates ties resource
 * paths to BuildTower, which assembles the boxes and pivots and hands the moving parts,
 * decorations, sounds and bolt templates to the TowerController it adds. In play, Update searches
 * for a target at intervals but aims every frame, and ShootVolt, called from outside, looses bolts
 * from wherever the ballista then points. Levels and damage come from shared preference classes,
 * chosen by the current screen as the player's or the enemy's.
 */
#include "game/battle/TowerController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/art/SceneryKit.h"
#include "game/art/SceneryPainter.h"
#include "game/battle/ArrowVoltBehaviour.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"
#include "game/campaign/cards/CardsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/AudioPrefsController.h"
#include "game/battle/BattleSounds.h"
#include "game/services/GameSounds.h"

namespace game {

namespace {

using art::AddBox;
using art::AddPicture;
using art::AddPivot;
namespace pal = art::pal;

// These names are parts of the enemy towers' resource paths, so changing one moves its templates.
// The empty string marks a people without an enemy tower.
const char* PeopleName(Faction faction) {
    switch (faction) {
        case Faction::Italian: return "Italian";
        case Faction::Gallic: return "Gaul";
        case Faction::Iberian: return "Iberian";
        case Faction::Carthaginian: return "Carthaginian";
        case Faction::Roman: break;
    }
    return "";
}

// The ballista kicks back when it looses, then settles.
std::shared_ptr<engine::AnimatorController> BallistaController() {
    // The clip finds its parts by name path from the tower's root, so the paths must match the
    // pivots BuildTower makes.
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Ballista";
    engine::AnimationClip idle;
    idle.name = "Idle";
    c->AddState("Idle", idle);
    engine::AnimationClip attack;
    attack.name = "Attack";
    attack.length = 0.5f;
    attack.loop = false;
    const std::string stock = "PivotY/PivotX/Stock", bow = "PivotY/PivotX/Bow";
    // The ballista shoots along local -y, so the stock's 0.25 along +y is a recoil: reached at
    // 0.08 s and gone by 0.5 s, while the bow draws in to 0.8 of its width.
    attack.pose = {{0.0f, stock, {}, {}, {1, 1, 1}},        {0.08f, stock, {0, 0.25f, 0}, {}, {1, 1, 1}},
                   {0.5f, stock, {}, {}, {1, 1, 1}},        {0.0f, bow, {}, {}, {1, 1, 1}},
                   {0.08f, bow, {}, {}, {0.8f, 1, 1}},      {0.5f, bow, {}, {}, {1, 1, 1}}};
    // The trigger set in ShootVolt starts the kick from whatever state is playing; the exit
    // transition then leads back to Idle.
    c->AddState("Attack", attack);
    c->AddAnyStateTrigger("Attack", "Attack");
    c->AddExitTransition("Attack", "Idle");
    return c;
}

void BuildTower(engine::GameObject& root, Faction faction, int level) {
    // The root lies at the tower's foot and the other heights build on h. Level 2 gives h = 4.8:
    // the body reaches from 0 to 4.8, the platform to 5.1 and the crenels to 5.5.
    const float h = 3.2f + 0.8f * static_cast<float>(level);
    const bool timber = faction == Faction::Gallic;
    auto body = timber ? art::TimberTexture(pal::Wood) : art::StoneTexture(art::PeopleStone(faction), 4 + level);
    AddBox(root, "Body", {0, h / 2, 0}, {1.8f, h, 1.8f}, body);
    AddBox(root, "Platform", {0, h + 0.15f, 0}, {2.2f, 0.3f, 2.2f}, body);
    for (float x : {-0.9f, 0.9f})
        for (float z : {-0.9f, 0.9f}) AddBox(root, "Crenel", {x, h + 0.5f, z}, {0.4f, 0.4f, 0.4f}, body);

    auto* tower = root.AddComponent<TowerController>();
    // The yaw pivot is posed as the aiming turns it: its local up is +z and the ballista looks along
    // its local -y. At rest it faces the field (+x) once the tower stands turned by -90° as placed.
    engine::GameObject& yaw = AddPivot(root, "PivotY", {0, h + 0.35f, 0}, {-90, 180, 0});
    // Under the tilted pivot local z is height: the post ends at 0.15 + 0.2 = 0.35, just below the
    // pitch pivot at 0.4.
    AddBox(yaw, "Post", {0, 0, 0.15f}, {0.25f, 0.25f, 0.4f}, nullptr, pal::WoodDark);
    engine::GameObject& pitch = AddPivot(yaw, "PivotX", {0, 0, 0.4f});
    AddBox(pitch, "Stock", {0, -0.2f, 0}, {0.25f, 1.4f, 0.2f}, art::TimberTexture(pal::Wood));
    AddBox(pitch, "Bow", {0, -0.75f, 0.05f}, {1.5f, 0.12f, 0.12f}, nullptr, pal::WoodDark);
    // Turned so that a bolt's right axis, along which it is pushed, runs down the stock.
    engine::GameObject& volt = AddPivot(pitch, "VoltPosition", {0, -0.95f, 0.12f}, {0, 0, -90});
    tower->pivotYTransform = &yaw.transform();
    tower->pivotXTransform = &pitch.transform();
    tower->voltPosition = &volt.transform();

    // Decorations the tower level brings: shields on its sides, a banner, a brazier, iron-shod teeth.
    const art::Rgba cloth = art::PeopleCloth(faction);
    // Each decoration hangs under a pivot of its own, so SetInitialStatus can remove it whole with
    // one destroy.
    engine::GameObject& u0 = AddPivot(root, "Upgrade_0", {});
    for (float z : {-0.95f, 0.95f}) AddBox(u0, "Shield", {0, h * 0.6f, z}, {0.6f, 0.6f, 0.08f}, nullptr, cloth);
    engine::GameObject& u1 = AddPivot(root, "Upgrade_1", {});
    AddPicture(u1, "Flag", {-0.8f, h + 0.3f, -0.8f}, {0.5f, 1.0f}, art::BannerTexture(faction));
    engine::GameObject& u2 = AddPivot(root, "Upgrade_2", {0.8f, h + 0.45f, 0.8f}, {-90, 0, 0});
    AddBox(u2, "Bowl", {}, {0.3f, 0.3f, 0.2f}, nullptr, pal::IronDark);
    art::AddParticles(u2, pal::Fire, 0.3f, 0.7f, 0.6f, 0, 12);
    engine::GameObject& u3 = AddPivot(root, "Upgrade_3", {});
    for (float x : {-0.9f, 0.9f}) AddBox(u3, "Band", {x, h * 0.35f, 0}, {0.06f, 0.2f, 1.85f}, nullptr, pal::IronDark);
    // The order counts: a decoration's index selects its level bound in SetInitialStatus.
    for (auto* u : {&u0, &u1, &u2, &u3}) tower->upgradesObject.push_back(u);

    root.AddComponent<engine::Animator>()->SetController(BallistaController());
    root.AddComponent<engine::AudioSource>()->playOnAwake = false;
    tower->sfxShoot = BattlePoolClips(GameSounds::POOL_TOWER_SHOOT);
    tower->voltBigTemplate = engine::Resources::Load(ArrowVoltBehaviour::kVoltBigPath);
    tower->voltSmallTemplate = engine::Resources::Load(ArrowVoltBehaviour::kVoltSmallPath);
}

// Yaw and pitch, in degrees, of a look along a direction: yaw 0 looks along +z, positive pitch down.
float YawOf(engine::Vector3 d) {
    // Brought into 0 to 360 for the short-way test in AimAt: a look along +x gives 90, along -x
    // gives -90 and so 270.
    float yaw = std::atan2(d.x, d.z) * 180.0f / 3.14159265f;
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}
float PitchOf(engine::Vector3 d) {
    return -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 180.0f / 3.14159265f;
}
// Lands exactly on the goal once it is within one step, so the value doesn't swing around it: with
// a step of 3, 10 toward 20 gives 13, and 10 toward 11 gives 11.
float StepToward(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

}  // namespace

std::string TowerController::EnemyTowerPath(Faction faction) {
    const char* name = PeopleName(faction);
    return *name ? std::string(TOWER_ENEMY_PATH) + name + "_" : std::string();
}

void TowerController::Awake() {
    myAnimationController = GetComponent<engine::Animator>();
    audioSource = GetComponent<engine::AudioSource>();
}

float TowerController::ReloadPerSecond() {
    const int level = MainController::worldScreen == WorldScreen::AttackStarted ? EnemyPrefsController::TowerLvl
                                                                               : PlayerPrefsController::TowerLvl;
    using Config = ConfigPrefsController;
    // Grows linearly with the level: with 0.1 per level, level 5 gains 1.5 times what level 0
    // does.
    return Config::cooldownTowerBase * (1.0f + Config::cooldownTowerPerLevel * static_cast<float>(level));
}

float TowerController::VoltDamage(TowerAmmoType ammo) {
    using Config = ConfigPrefsController;
    using Player = PlayerPrefsController;
    const bool invasion = IsAttackScreen(MainController::worldScreen);
    // Stays 0 for an ammunition that is neither Big nor Small.
    float damage = 0.0f;
    if (ammo == TowerAmmoType::Big) {
        const int level = invasion ? EnemyPrefsController::TowerAmmoBigLvl : Player::TowerAmmoBigLvl;
        damage = Config::damageTowerAmmoBigBase + Config::damageTowerAmmoBigPerLevel * static_cast<float>(level);
    } else if (ammo == TowerAmmoType::Small) {
        const int level = invasion ? EnemyPrefsController::TowerAmmoSmallLvl : Player::TowerAmmoSmallLvl;
        damage = Config::damageTowerAmmoSmallBase + Config::damageTowerAmmoSmallPerLevel * static_cast<float>(level);
    }
    if (!invasion)
        damage *= 1.0f + Config::generalBaseTowerDamagePerLevel * static_cast<float>(Player::GeneralTechBase_TowerDamage);
    // The cards' factor applies on both sides, the general tower bonus only outside an invasion.
    // With a base of 20, 2 per level and level 5 the bolt has 30; a bonus of 0.1 at level 2 makes
    // it 36, and a card factor of 1.5 makes it 54.
    return damage * CardsController::Power_Defence_DamageTower;
}

void TowerController::SetInitialStatus() {
    const WorldScreen s = MainController::worldScreen;
    const int level = IsHomeScreen(s) ? PlayerPrefsController::TowerLvl : EnemyPrefsController::TowerLvl;
    // The lowest tower level at which each decoration stays: level 30 keeps the first two and
    // loses the last two.
    static constexpr int kBounds[kTowerLevels] = {10, 25, 50, 75};
    for (std::size_t i = 0; i < upgradesObject.size() && i < kTowerLevels; ++i)
        if (level < kBounds[i] && upgradesObject[i]) {
            engine::Destroy(upgradesObject[i].get());
            // The slot is emptied, not erased, so the others keep their index and a repeated call
            // passes over it. A removed decoration doesn't return when the level rises later.
            upgradesObject[i] = {};
        }
}

void TowerController::FindTarget() {
    const engine::Vector3 at = transform().position();
    engine::GameObject* best = nullptr;
    // Starts at the range itself, which is why the test below also asks for !best: a first soldier
    // at exactly 22 units would fail d < bestDistance alone.
    float bestDistance = findTargetDistance;
    engine::GameObject::ForEachWithTag(CohortSoldier::kTagAttack, [&](engine::GameObject* g) {
        const float d = engine::Vector3::Distance(at, g->transform().position());
        // Strictly nearer: of two at the same distance the first found stays. The place first: only a
        // soldier that would be the nearest yet is looked up.
        if (!(d <= findTargetDistance && (!best || d < bestDistance))) return;
        auto* soldier = CohortSoldier::Of(*g);
        if (!soldier || !IsLiving(soldier->state)) return;
        best = g;
        bestDistance = d;
    });
    // Both handles are replaced even when nobody was found, so a target that died or left the
    // range is dropped at the next search.
    targetObject = engine::Ref<engine::GameObject>(best);
    targetTransform = best ? engine::Ref<engine::Transform>(&best->transform()) : engine::Ref<engine::Transform>();
}

void TowerController::Update() {
    const float dt = engine::Time::deltaTime();
    checkSituationTimeCounter += dt;
    if (checkSituationTimeCounter >= syncTime) {
        // Back to zero rather than less syncTime, so a long frame brings one search and no
        // catching up.
        checkSituationTimeCounter = 0.0f;
        FindTarget();
    }
    // A target destroyed between two searches empties its transform handle; clearing the object as
    // well keeps TargetObject in step.
    if (!targetTransform) targetObject = {};
    // With no target the tower turns back to a point 5 units along +x and half a unit below its
    // own position.
    const engine::Vector3 rest = transform().position() + engine::Vector3{1, -0.1f, 0} * 5.0f;
    AimAt(targetTransform ? targetTransform->position() : rest, dt);
}

void TowerController::AimAt(engine::Vector3 point, float dt) {
    if (!pivotYTransform || !pivotXTransform) return;
    const engine::Vector3 aim = point + engine::Vector3{0, 0.1f, 0};
    const engine::Vector3 fromYaw = aim - pivotYTransform->position();
    const float current = pivotYTransform->eulerAngles().y;
    float wanted = YawOf(fromYaw);
    // Turn the short way round.
    if (current < 180.0f && wanted > current + 180.0f) wanted -= 360.0f;
    // At 350 degrees with 10 wanted the goal becomes 370, so the tower turns 20 degrees up instead
    // of 340 down. The line above mirrors this for a turn down through 0.
    if (current > 180.0f && wanted < current - 180.0f) wanted += 360.0f;
    // The same turn under an unchanged chain would store the very rotation the pivot holds: it is
    // written only when the turn or the chain changed.
    const engine::Vector3 yaw{-90, StepToward(current, wanted, speedRotationY * dt), 0};
    if (!(yaw == yawWritten_) || pivotYTransform->version() != yawWrittenStamp_) {
        pivotYTransform->SetEulerAngles(yaw);
        yawWritten_ = yaw;
        // Read after the write, so that the tower's own change isn't taken for a foreign one in
        // the next frame.
        yawWrittenStamp_ = pivotYTransform->version();
    }
    const float pitch = StepToward(PitchOf(fromYaw), PitchOf(aim - pivotXTransform->position()), speedRotationX * dt);
    const engine::Quaternion tilt = engine::Quaternion::Euler(pitch, 0, 0);
    // Skipped when equal for the same reason as the yaw: a needless write would count as a move.
    if (!(pivotXTransform->localRotation() == tilt)) pivotXTransform->SetLocalRotation(tilt);
}

// Checks neither the reload nor a target; deciding when to shoot is the caller's part.
void TowerController::ShootVolt() {
    if (!voltPosition) return;
    const bool small = ballistaSelected == TowerAmmoType::Small;
    const engine::TemplateRef& model = small ? voltSmallTemplate : voltBigTemplate;
    // Worked out once per shot, but every bolt carries it in full: five light bolts of 10 can deal
    // 50 together.
    const float damage = VoltDamage(ballistaSelected);
    for (int i = 0; i < (small ? kSmallVolley : 1); ++i) {
        engine::GameObject* bolt = engine::Instantiate(model, voltPosition.get());
        // A failed bolt ends the volley, though the kick and the sound still follow.
        if (!bolt) break;
        bolt->transform().SetLocalPosition({});
        // Light bolts scatter by up to 3 degrees about two axes; the heavy one keeps the exact
        // direction of its start pivot.
        bolt->transform().SetLocalEulerAngles(
            small ? engine::Vector3{0, engine::Random::Range(-3.0f, 3.0f), engine::Random::Range(-3.0f, 3.0f)}
                  : engine::Vector3{});
        if (auto* volt = bolt->GetComponent<ArrowVoltBehaviour>()) {
            // The damage is handed over before the launch, so the bolt never flies without it.
            volt->ArrowATK(damage);
            volt->StartShoot(ballistaSelected);
        }
    }
    if (myAnimationController) myAnimationController->SetTrigger("Attack");
    // The emptiness test must come first, as the pick needs at least one clip. The index relies on
    // the integer Range leaving out its upper end: three clips give 0 to 2.
    if (PlayerPrefsController::isSfx && audioSource && !sfxShoot.empty())
        audioSource->PlayOneShot(sfxShoot[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sfxShoot.size())))],
                                 AudioPrefsController::Battle(AudioPrefsController::volumeBattleTowerShoot));
}

void TowerController::RegisterTemplates() {
    for (int level = 0; level < kTowerLevels; ++level) {
        // The builders capture level and people by value, since they can run long after these
        // loops have ended. Romans are registered under the home path only, because EnemyTowerPath
        // is empty for them.
        engine::Resources::RegisterTemplate(TOWER_PATH + std::to_string(level),
                                            [level](engine::GameObject& root) { BuildTower(root, Faction::Roman, level); });
        for (Faction f : {Faction::Italian, Faction::Gallic, Faction::Iberian, Faction::Carthaginian})
            engine::Resources::RegisterTemplate(EnemyTowerPath(f) + std::to_string(level),
                                                [f, level](engine::GameObject& root) { BuildTower(root, f, level); });
    }
}

}  // namespace game
