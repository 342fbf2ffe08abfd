/*
 * Builds wall archers and elephant riders in code and runs their shooting cycle. While idle,
 * Update searches for a target and then counts the reload down; when that runs out it switches to
 * Attack and waits for the animation. The clip's event arrives at WallArcherArrowSpawn on the
 * sprite, which calls SpawnArrow on the archer, and that launches the arrow and returns to Idle
 * with a full reload. The three target references are set and cleared together, by FindTarget and
 * DropTarget, and the other steps rely on them naming the same soldier.
 */
#include "game/battle/WallArcher.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"
#include "game/battle/UnitFigures.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/cards/CardsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/AudioPrefsController.h"
#include "game/battle/BattleSounds.h"
#include "game/services/GameSounds.h"

namespace game {

namespace {

// These names are part of the template paths and need not match the enum: Gallic gives "Gaul". A
// value outside the enum falls through to the empty string.
const char* PeopleFolder(Faction faction) {
    switch (faction) {
        case Faction::Roman: return "Roman";
        case Faction::Italian: return "Italian";
        case Faction::Gallic: return "Gaul";
        case Faction::Iberian: return "Iberian";
        case Faction::Carthaginian: return "Carthaginian";
    }
    return "";
}

void BuildArcher(engine::GameObject& root, Faction faction, int model) {
    auto* archer = root.AddComponent<WallArcher>();
    archer->faction = faction;
    // Better archers shoot a little faster and straighter.
    archer->rateOfFire = 1.6f - 0.1f * static_cast<float>(model);
    archer->precisionRadiusError = 0.6f - 0.08f * static_cast<float>(model);
    archer->arrowTemplate = engine::Resources::Load(ArrowBehaviour::kArrowPath);
    engine::GameObject& sprite = DressWallArcherFigure(root, faction, model);
    archer->myAnimationController = sprite.GetComponent<engine::Animator>();
    archer->rangedPositionTransform = sprite.transform().Find("Bow");
    // The relay goes on the sprite, beside the animator whose clip raises the event, and needs the
    // link back because the WallArcher sits on the root.
    sprite.AddComponent<WallArcherArrowSpawn>()->wallArcherScript = archer;
    root.AddComponent<engine::AudioSource>()->playOnAwake = false;
    archer->sfxShoot = BattlePoolClips(GameSounds::POOL_WALL_ARROW);
}

}  // namespace

// Gives the rider the same component as a wall archer, but isSiegeArcher switches its attack
// formula, its target tag, the arrow's name and the turning in ChangeAction. The tier is used for
// the figure alone; flight time, scatter and rate are the same for all tiers.
void WallArcher::DressElephantRider(engine::GameObject& rider, int tier, bool trio) {
    auto* archer = rider.AddComponent<WallArcher>();
    archer->isSiegeArcher = true;
    archer->isElephantTrio = trio;
    archer->faction = Faction::Carthaginian;
    // A javelin is heavier than an arrow: it flies slower and scatters more.
    archer->timeArrowPerMeter = 0.06f;
    archer->precisionRadiusError = 0.7f;
    archer->rateOfFire = 2.2f;
    if (engine::Resources::HasTemplate(ArrowBehaviour::kJavalinePath))
        archer->arrowTemplate = engine::Resources::Load(ArrowBehaviour::kJavalinePath);
    engine::GameObject& sprite = DressElephantRiderFigure(rider, tier);
    archer->myAnimationController = sprite.GetComponent<engine::Animator>();
    archer->rangedPositionTransform = sprite.transform().Find("Bow");
    sprite.AddComponent<WallArcherArrowSpawn>()->wallArcherScript = archer;
    rider.AddComponent<engine::AudioSource>()->playOnAwake = false;
    archer->sfxShoot = BattlePoolClips(GameSounds::POOL_ATTACK_RANGED);
}

// The path ends in an underscore because the model number is appended by the caller: Gallic with
// model 1 becomes "Soldiers/Gaul/WallArcher/WallArcher_1".
std::string WallArcher::ArcherPath(Faction faction) {
    return std::string("Soldiers/") + PeopleFolder(faction) + "/WallArcher/WallArcher_";
}

void WallArcher::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    // Depends on the builder having set myAnimationController before Awake runs. Without it
    // mySpriteTransform stays empty, and Start and ChangeAction skip their turning.
    if (myAnimationController) mySpriteTransform = &myAnimationController->transform();
}

void WallArcher::Start() {
    const WorldScreen s = MainController::worldScreen;
    if (mySpriteTransform) {
        // 340 degrees is the same as -20, so the figure leans the opposite way to the one on the
        // Attack and Defend screens. On other screens the angle is left as built.
        if (s == WorldScreen::Upgrade) mySpriteTransform->SetLocalEulerAngles({0, 340, 0});
        if (s == WorldScreen::Attack || s == WorldScreen::Defend) mySpriteTransform->SetLocalEulerAngles({0, 20, 0});
    }
    // Archers side by side do not draw in step.
    if (myAnimationController) myAnimationController->SetFloat("RandomFrame", engine::Random::Range(0.0f, 1.0f));
    // Set directly instead of through ChangeAction, which would fill the reload. The counter
    // therefore stays at zero and the first shot follows as soon as a target is found.
    actualAction = Action::Idle;
    timeToCheckSituationCounter = timeToCheckSituationFlag;
    UpdateStats();
}

void WallArcher::UpdateStats() {
    using Config = ConfigPrefsController;
    using Player = PlayerPrefsController;
    const WorldScreen s = MainController::worldScreen;
    // Range and attack are computed afresh from their bases, so calling this again after a level
    // change does not stack the bonuses.
    maxRange = kBaseRange;
    if (isSiegeArcher) {
        archerATK = Config::GetUnitsBarbarianAttack(CohortType::Siege, CohortSubType::Javaline, Player::playerWave(),
                                                    isElephantTrio ? 3 : 1);
    } else if (IsHomeScreen(s)) {
        archerATK = Config::unitStats_Roman_Archer_AttackBase +
                    Config::unitStats_Roman_Archer_AttackPerLevel * static_cast<float>(Player::ArchersLvl);
        // With 0.05 per level and level 2, for example, the range would grow from 14 to 15.4. The
        // other two branches keep the plain base range.
        maxRange = kBaseRange * (1.0f + Config::generalBaseArchersRangePerLevel *
                                            static_cast<float>(Player::GeneralTechBase_ArchersRange));
    } else {
        archerATK = Config::unitStats_Roman_Archer_AttackBase +
                    Config::unitStats_Roman_Archer_AttackPerLevel * static_cast<float>(EnemyPrefsController::ArchersLvl);
    }
    // This bonus goes by faction and not by screen, and it multiplies whatever the branch above
    // has set, so it must come last.
    if (faction == Faction::Roman)
        archerATK *= 1.0f + Config::generalBaseArchersDamagePerLevel *
                                static_cast<float>(Player::GeneralTechBase_ArchersDamage);
}

void WallArcher::FindTarget() {
    const engine::Vector3 bow = rangedPositionTransform ? rangedPositionTransform->position() : transform().position();
    CohortSoldier* best = nullptr;
    float bestDistance = 0.0f;
    const char* tag = isSiegeArcher ? CohortSoldier::kTagDefence : CohortSoldier::kTagAttack;
    engine::GameObject::ForEachWithTag(tag, [&](engine::GameObject* g) {
        // With a range of 14 and living soldiers at 9, 7 and 7, the first is taken, the second
        // replaces it and the third is refused. bestDistance means nothing until best is set,
        // hence the test of best before it.
        const float d = engine::Vector3::Distance(bow, g->transform().position());
        // Strictly nearer: of two at the same distance the first found stays. The place first: only a
        // soldier that would be the nearest yet is looked up.
        if (!(d <= maxRange && (!best || d < bestDistance))) return;
        auto* soldier = CohortSoldier::Of(*g);
        // A dead soldier leaves best and bestDistance untouched, so a living one farther away can
        // still be chosen.
        if (!soldier || !IsLiving(soldier->state)) return;
        best = soldier;
        bestDistance = d;
    });
    // All three are written even when nobody was found, which also clears an earlier target.
    targetScript = engine::Ref<CohortSoldier>(best);
    targetObject = best ? engine::Ref<engine::GameObject>(&best->gameObject()) : engine::Ref<engine::GameObject>();
    targetTransform = best ? engine::Ref<engine::Transform>(&best->transform()) : engine::Ref<engine::Transform>();
}

void WallArcher::DropTarget() {
    targetObject = {};
    targetTransform = {};
    targetScript = {};
}

void WallArcher::Update() {
    const float dt = engine::Time::deltaTime();
    if (actualAction == Action::Attack) {
        // Attack normally ends in SpawnArrow. If the target object vanishes first, the archer goes
        // back to Idle here and does not wait for the clip's event.
        if (!targetObject) ChangeAction(Action::Idle);
        return;
    }
    if (targetObject && targetScript) {
        // The reload runs down only while there is a target; without one the remaining time is
        // kept and continues with the next target.
        rateOfFireCounter -= dt;
        if (rateOfFireCounter > 0.0f) return;
        const engine::Vector3 bow = rangedPositionTransform ? rangedPositionTransform->position() : transform().position();
        // The soldier may have moved or died during the reload, so state and distance are tested
        // again just before the draw.
        if (IsLiving(targetScript->state) && engine::Vector3::Distance(bow, targetTransform->position()) <= maxRange) {
            ChangeAction(Action::Attack);
            return;
        }
        // Dead, fled or walked out of range since the search: look again at once.
        DropTarget();
        // Going through Idle refills the reload, so a new target found on the next line waits a
        // full rateOfFire before it is shot at.
        ChangeAction(Action::Idle);
        FindTarget();
        return;
    }
    timeToCheckSituationCounter -= dt;
    if (timeToCheckSituationCounter <= 0.0f) {
        timeToCheckSituationCounter = timeToCheckSituationFlag;
        FindTarget();
    }
}

void WallArcher::ChangeAction(Action action) {
    actualAction = action;
    if (action == Action::Idle) {
        // Every entry into Idle restarts the reload, whether after a shot or after a lost target.
        rateOfFireCounter = rateOfFire;
        if (myAnimationController) myAnimationController->SetTrigger("Idle");
        return;
    }
    if (myAnimationController) myAnimationController->SetTrigger("Attack");
    if (isSiegeArcher && targetTransform && mySpriteTransform) {
        const float bowX = rangedPositionTransform ? rangedPositionTransform->position().x : transform().position().x;
        // Our figures are flat pictures that face along x: the thrower turns round on the beast's back,
        // as a soldier does, keeping the lean towards the camera that every figure of the screen has.
        const float lean = IsHomeScreen(MainController::worldScreen) ? 340.0f : 20.0f;
        // A target to the right gives 340 on the home screens and 20 elsewhere; one to the left
        // gives 520, which equals 160, or 200. World angles are set here, not local ones as in
        // Start, so the elephant's own rotation is not added.
        const float facing = targetTransform->position().x > bowX ? 0.0f : 180.0f;
        mySpriteTransform->SetEulerAngles({0, facing + lean, 0});
    }
}

void WallArcher::SpawnArrow() {
    // The bonuses go into a local copy, since archerATK must stay the plain value for the next
    // shot. For a Roman with 10 attack, an extra of 0.5 and a card factor of 1.2 would give 10 *
    // 1.5 * 1.2 = 18.
    float damage = archerATK;
    if (faction == Faction::Roman) {
        if (UpgradesController::isExtraDamageActive) damage *= 1.0f + UpgradesController::extraDamageAmount;
        damage *= CardsController::Power_Defence_DamageArcher;
    }
    const engine::Vector3 bow = rangedPositionTransform ? rangedPositionTransform->position() : transform().position();
    ArrowBehaviour::SpawnArrow(arrowTemplate, bow, targetScript.get(), precisionRadiusError, timeArrowPerMeter, damage,
                               isSiegeArcher ? "JavalineAttack" : "ArrowDefence");
    // The empty test must come first, because the clip is picked by an index into the list.
    if (!sfxShoot.empty() && PlayerPrefsController::isSfx && audioSource && engine::Random::Value() < probSound)
        audioSource->PlayOneShot(sfxShoot[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sfxShoot.size())))],
                                 AudioPrefsController::Battle(AudioPrefsController::volumeBattleWallArrow));
    // The reload starts at the release, so the time between two shots is rateOfFire plus the draw
    // of the clip. The target is kept, and Update checks it again before the next shot.
    ChangeAction(Action::Idle);
}

// Returns false for other messages, leaving them unhandled; the arrow event counts as handled even
// when the link to the archer is empty.
bool WallArcherArrowSpawn::OnMessage(const std::string& method, const std::string&) {
    if (method != kEventSpawnArrow) return false;
    if (wallArcherScript) wallArcherScript->SpawnArrow();
    return true;
}

void WallArcher::RegisterTemplates() {
    for (Faction f : {Faction::Roman, Faction::Italian, Faction::Gallic, Faction::Iberian, Faction::Carthaginian})
        for (int model = 0; model < (f == Faction::Roman ? kRomanModels : kEnemyModels); ++model)
            engine::Resources::RegisterTemplate(ArcherPath(f) + std::to_string(model),
                                                [f, model](engine::GameObject& root) { BuildArcher(root, f, model); });
}

}  // namespace game
