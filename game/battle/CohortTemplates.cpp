// The unit templates: one builder per unit family, with the values an editor would set kept in one
// table per family. The values are chosen for the look of a fight on the camp's field: melee lines walk
// into each other, throwers stop at their range and back away from close enemies, rams and elephants
// plod to the gate.
#include "game/battle/CohortTemplates.h"

#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/ArrowBoulderBehaviour.h"
#include "game/battle/ArrowVoltBehaviour.h"
#include "game/battle/ArrowsShower.h"
#include "game/battle/BouldersShower.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/CohortSoldierAnimationActions.h"
#include "game/battle/CohortSoldierArrowReceiver.h"
#include "game/battle/HeroHealth.h"
#include "game/battle/UnitFigures.h"
#include "game/battle/WallArcher.h"
#include "game/data/ConfigHeroesData.h"
#include "game/data/HeroUnitData.h"
#include "game/services/GameSounds.h"
#include "game/services/SoundPool.h"

namespace game {
namespace {

using engine::Vector3;

// What every soldier of a family shares besides its squad's values. Heights are measured from the
// soldier's feet.
struct Body {
    float capsuleRadius, capsuleHeight;
    Vector3 contactBox;   // the trigger that meets enemies and the gate
    Vector3 receiverBox;  // what projectiles hit
    float throwHeight;
};

// A foot soldier's volumes start a little above the ground and end below 1.8: each then lies within one
// layer of the physics grid's 2-unit cells (room to move included), so that searches, rays and contacts
// over a crowd walk one layer of cells, not three.
constexpr float kVolumeBase = 0.2f;

// One squad kind of the table.
struct UnitRow {
    UnitType line;
    const char* pathPart;  // after the people's folder, before the level
    CohortType type;
    CohortSubType subType;
    int levels;  // 0 .. levels - 1: as many as the line's technology has entries
    int soldiers;
    float moveSpeed;
    float javalineReloadSpeed;
    int javalinesAmount;
    float javalineRange;
    float precisionRadiusError;
    float safeDistance;
    float findTargetDistance;
    float destroyTime;
    bool mounted;
};

constexpr Body kFootBody{0.25f, 1.55f, {0.64f, 1.55f, 0.64f}, {0.4f, 1.3f, 0.4f}, 1.3f};
constexpr Body kRiderBody{0.35f, 1.55f, {1.2f, 1.55f, 0.7f}, {1.0f, 1.3f, 0.5f}, 1.5f};
constexpr Body kSiegeBody{0.5f, 1.4f, {2.0f, 1.4f, 1.2f}, {1.8f, 1.2f, 1.0f}, 1.0f};
constexpr Body kElephantBody{0.6f, 2.0f, {2.2f, 2.0f, 1.4f}, {2.0f, 1.8f, 1.2f}, 1.8f};

// The four lines every people fields. Levels follow the Roman technology arrays, which also bound the
// levels of hired mercenaries.
constexpr std::array<UnitRow, 4> kLines{{
    {UnitType::Archer, "Ranged/Cohort_Ranged_", CohortType::Ranged, CohortSubType::Javaline, 5, 8, 1.5f, 2.2f,
     0, 9.0f, 0.6f, 4.0f, 9.5f, 3.0f, false},
    {UnitType::Spear, "Spear/Cohort_Spear_", CohortType::Mixed, CohortSubType::Spear, 7, 8, 1.4f, 3.0f, 1,
     6.0f, 0.5f, 0.0f, 6.5f, 3.0f, false},
    {UnitType::Sword, "Melee/Cohort_Melee_", CohortType::Mixed, CohortSubType::None, 10, 8, 1.6f, 3.0f, 2,
     6.0f, 0.5f, 0.0f, 6.5f, 3.0f, false},
    {UnitType::Mounted, "Mounted/Cohort_Mounted_", CohortType::Mixed, CohortSubType::Mounted, 4, 8, 3.0f,
     3.0f, 0, 0.0f, 0.0f, 0.0f, 8.0f, 3.0f, true},
}};

// Rams up to the highest siege technology and a wave boss of any people; elephants in two sizes.
constexpr UnitRow kBatteringRam{UnitType::Siege,
                                "Siege/BatteringRam_",
                                CohortType::Siege,
                                CohortSubType::None,
                                4,
                                1,
                                0.8f,
                                0.0f,
                                0,
                                0.0f,
                                0.0f,
                                0.0f,
                                9.0f,
                                3.0f,
                                false};
constexpr UnitRow kWarElephant{UnitType::Siege,
                               "Siege/WarElephant_",
                               CohortType::Siege,
                               CohortSubType::Mounted,
                               2,
                               1,
                               1.0f,
                               0.0f,
                               0,
                               0.0f,
                               0.0f,
                               0.0f,
                               9.0f,
                               4.0f,
                               false};
// The small beast carries two javelin men; the big one a trio, who share the attack of the two.
constexpr int kElephantArchers = 2, kElephantTrio = 3;

struct People {
    Faction faction;
    const char* folder;
};
constexpr std::array<People, 5> kPeoples{{
    {Faction::Roman, "Roman/"},
    {Faction::Italian, "Italian/"},
    {Faction::Gallic, "Gaul/"},
    {Faction::Iberian, "Iberian/"},
    {Faction::Carthaginian, "Carthaginian/"},
}};

constexpr const char* kSoldiersRoot = "Soldiers/";
// Two ranks of four, the second far enough behind that its obstacle rays do not meet the first.
constexpr float kRankSpacing = 1.6f, kFileSpacing = 0.8f;

Vector3 SlotPlace(int slot) {
    const int file = slot % 4, rank = slot / 4;
    return {rank * kRankSpacing, 0, (file - 1.5f) * kFileSpacing};
}

engine::BoxCollider& AddBox(engine::GameObject& g, Vector3 size, float base) {
    auto* box = g.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    box->SetCenter({0, base + size.y * 0.5f, 0});
    return *box;
}

// `javelin` is the soldiers' missile template, looked up once for the whole squad (null where none is
// registered).
void AddSoldier(Cohort& cohort, int slot, const Body& body, const FigureSpec& figure,
                const engine::TemplateRef& javelin) {
    engine::GameObject& root = cohort.gameObject();
    engine::GameObject* g = engine::GameObject::Create("Soldier_" + std::to_string(slot), &root.transform());
    g->transform().SetLocalPosition(SlotPlace(slot));
    g->AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* rigidbody = g->AddComponent<engine::Rigidbody>();
    rigidbody->SetUseGravity(false);
    rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                              engine::RigidbodyConstraints::FreezeRotation);
    auto* capsule = g->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(body.capsuleRadius);
    capsule->SetHeight(body.capsuleHeight);
    capsule->SetCenter({0, kVolumeBase + body.capsuleHeight * 0.5f, 0});
    AddBox(*g, body.contactBox, kVolumeBase);

    engine::GameObject* receiver = engine::GameObject::Create("ArrowReceiver", &g->transform());
    // Only projectiles look for it: searches and obstacle rays pass it by.
    receiver->SetLayer(engine::LayerMask::kIgnoreRaycast);
    engine::BoxCollider& receiverBox = AddBox(*receiver, body.receiverBox, kVolumeBase + 0.05f);
    auto* catcher = receiver->AddComponent<CohortSoldierArrowReceiver>();
    engine::GameObject* hand = engine::GameObject::Create("RangedPosition", &g->transform());
    hand->transform().SetLocalPosition({0.2f, body.throwHeight, 0});

    engine::Animator& figureAnimator = DressSoldierFigure(*g, figure);
    auto* soldier = g->AddComponent<CohortSoldier>();
    soldier->cohortParent = &cohort;
    soldier->arrowReceiverColider = &receiverBox;
    soldier->rangedPositionTransform = &hand->transform();
    soldier->javalineTemplate = javelin;
    catcher->soldierScript = soldier;
    // A hero's bar belongs to its squad and follows it about; the others carry their own.
    if (cohort.isHeroe)
        HeroHealth::AddTo(root, *soldier, body.contactBox.y + kVolumeBase + 0.25f);
    else
        CohortSoldier::AddHealthBar(*soldier, body.contactBox.y + kVolumeBase + 0.25f);
    figureAnimator.gameObject().AddComponent<CohortSoldierAnimationActions>()->cohortSoldierScript = soldier;
    cohort.soldiersArray[slot] = soldier;
}

engine::TemplateRef JavelinTemplate() {
    static const std::string path = ArrowBehaviour::kJavalinePath;
    return engine::Resources::HasTemplate(path) ? engine::Resources::Load(path) : nullptr;
}

// The pool's list, held through the pool: squads share it instead of copying it.
Cohort::ClipList Pool(const std::string& path) {
    auto pool = engine::Resources::LoadAsset<SoundPool>(path);
    return pool ? Cohort::ClipList(pool, &pool->audios) : nullptr;
}

// The squad's own values; the soldiers follow at the squad's creation.
Cohort& AddCohort(engine::GameObject& root, const UnitRow& row, Faction faction) {
    auto* cohort = root.AddComponent<Cohort>();
    // The pools' paths, made once.
    static const std::string melee = GameSounds::POOL_ATTACK_MELEE, ranged = GameSounds::POOL_ATTACK_RANGED,
                             die = GameSounds::POOL_DIE;
    if (row.type == CohortType::Siege) {
        if (auto blow = GameSounds::Clip(GameSounds::SIEGE_ATTACK))
            cohort->sfxAttackMelee = std::make_shared<const std::vector<std::shared_ptr<engine::AudioClip>>>(
                std::vector<std::shared_ptr<engine::AudioClip>>{blow});
    } else {
        cohort->sfxAttackMelee = Pool(melee);
        cohort->sfxAttackRanged = Pool(ranged);
    }
    cohort->sfxDie = Pool(die);
    cohort->faction = faction;
    cohort->type = row.type;
    cohort->subType = row.subType;
    cohort->isMounted = row.mounted;
    cohort->moveSpeed = row.moveSpeed;
    cohort->javalineReloadSpeed = row.javalineReloadSpeed;
    cohort->javalinesAmount = row.javalinesAmount;
    cohort->javalineRange = row.javalineRange;
    cohort->precisionRadiusError = row.precisionRadiusError;
    cohort->safeDistance = row.safeDistance;
    cohort->findTargetDistance = row.findTargetDistance;
    cohort->destroyTime = row.destroyTime;
    return *cohort;
}

void BuildLineCohort(engine::GameObject& root, const UnitRow& row, Faction faction, int level,
                     HeroeType hero) {
    Cohort& cohort = AddCohort(root, row, faction);
    const bool isHero = hero != HeroeType::None;
    cohort.isHeroe = isHero;
    cohort.perk = hero;
    const FigureSpec figure{faction, row.line, level, row.mounted, hero, false};
    const int soldiers = isHero ? 1 : row.soldiers;
    const engine::TemplateRef javelin = JavelinTemplate();
    for (int slot = 0; slot < soldiers; ++slot)
        AddSoldier(cohort, slot, row.mounted ? kRiderBody : kFootBody, figure, javelin);
}

void BuildSiege(engine::GameObject& root, const UnitRow& row, int level) {
    const bool elephant = row.subType == CohortSubType::Mounted;
    // A ram serves every people, the player's too; it is not marked Roman, so that the general's war cry
    // never strengthens a ram battering the player's gate.
    Cohort& cohort = AddCohort(root, row, elephant ? Faction::Carthaginian : Faction::Italian);
    const FigureSpec figure{cohort.faction, UnitType::Siege, level, false, HeroeType::None, elephant};
    AddSoldier(cohort, 0, elephant ? kElephantBody : kSiegeBody, figure, JavelinTemplate());
    if (!elephant) return;
    // The archers ride on the beast's back and go with it.
    engine::Transform& beast = cohort.soldiersArray[0]->transform();
    const bool trio = level > 0;
    const int riders = trio ? kElephantTrio : kElephantArchers;
    const float spacing = trio ? 0.6f : 0.8f;
    for (int i = 0; i < riders; ++i) {
        engine::GameObject* archer =
            engine::GameObject::Create("ElephantArcher_" + std::to_string(i), &beast);
        archer->transform().SetLocalPosition({spacing * (static_cast<float>(i) - 0.5f * static_cast<float>(riders - 1)), 2.0f, 0});
        WallArcher::DressElephantRider(*archer, level, trio);
        cohort.elephantArchers.emplace_back(archer);
    }
}

const UnitRow* LineRow(UnitType line) {
    for (const UnitRow& row : kLines)
        if (row.line == line) return &row;
    return nullptr;
}

void RegisterFamily(const std::string& prefix, const UnitRow& row, Faction faction) {
    for (int level = 0; level < row.levels; ++level)
        engine::Resources::RegisterTemplate(prefix + row.pathPart + std::to_string(level),
                                            [&row, faction, level](engine::GameObject& root) {
                                                BuildLineCohort(root, row, faction, level, HeroeType::None);
                                            });
}

}  // namespace

void RegisterCohortTemplates() {
    // Projectiles first: the soldiers' templates take their javelin by path.
    ArrowBehaviour::RegisterTemplates();
    ArrowBoulderBehaviour::RegisterTemplates();
    ArrowVoltBehaviour::RegisterTemplates();
    ArrowsShower::RegisterTemplates();
    BouldersShower::RegisterTemplates();
    for (const People& people : kPeoples)
        for (const UnitRow& row : kLines)
            RegisterFamily(std::string(kSoldiersRoot) + people.folder, row, people.faction);
    for (const UnitRow* row : {&kBatteringRam, &kWarElephant})
        for (int level = 0; level < row->levels; ++level)
            engine::Resources::RegisterTemplate(
                std::string(kSoldiersRoot) + row->pathPart + std::to_string(level),
                [row, level](engine::GameObject& root) { BuildSiege(root, *row, level); });
    auto heroes = engine::Resources::LoadAsset<ConfigHeroesData>(ConfigHeroesData::ASSET_PATH);
    if (!heroes) return;
    for (const auto& hero : heroes->heroes) {
        const UnitRow* row = hero ? LineRow(hero->cohortType) : nullptr;
        if (!row) continue;
        const HeroeType type = hero->heroType;
        engine::Resources::RegisterTemplate(
            HeroUnitData::HEROES_PREFIX + hero->nameHeroTemplate,
            [row, type](engine::GameObject& root) { BuildLineCohort(root, *row, Faction::Roman, 0, type); });
    }
}

}  // namespace game
