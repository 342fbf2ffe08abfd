/*
 * Spawns the Roman and enemy cohorts of a battle, gives them their strength and keeps them in two
 * lists, cohortsFriendArray and cohortsEnemyArray, until they are cleared. A spawn works out a
 * place, builds a template path from faction, line and level, instantiates it through MakeCohort,
 * then sets stats, stance and size before listing the cohort. Awake has to run first, because it
 * settles which attack point the places are measured from. StartWave fills timeSpawn, the meter
 * that some of the spawns draw on. Card multipliers enter with the stats at spawning and are
 * renewed on living Roman cohorts by UpdateTroopsValues.
 */
#include "game/battle/UpgradesController.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "game/battle/Cohort.h"
#include "game/battle/MainController.h"
#include "game/battle/WaveController.h"
#include "game/campaign/cards/CardsController.h"
#include "game/data/ConfigHeroesData.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/HeroUnitData.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/PlayerPrefsManager.h"
#include "game/battle/GateController.h"
#include "game/battle/UIController.h"
#include "engine/audio/AudioSource.h"

namespace game {

namespace {

// Each name ends in a slash, so callers can join it straight to LinePrefix. The folder need not
// match the enumerator: Gallic units lie under "Gaul/".
std::string FactionFolder(Faction faction) {
    switch (faction) {
        case Faction::Roman:
            return "Roman/";
        case Faction::Italian:
            return "Italian/";
        case Faction::Gallic:
            return "Gaul/";
        case Faction::Iberian:
            return "Iberian/";
        case Faction::Carthaginian:
            return "Carthaginian/";
    }
    return "";
}

// The result still lacks its tier number: Spear at level 2 becomes "Spear/Cohort_Spear_2" once the
// caller appends it. Both path builders handle Siege before they come here, so the melee fallback
// is not reached for it.
std::string LinePrefix(UnitType unitType) {
    switch (unitType) {
        case UnitType::Archer:
            return "Ranged/Cohort_Ranged_";
        case UnitType::Spear:
            return "Spear/Cohort_Spear_";
        case UnitType::Sword:
            return "Melee/Cohort_Melee_";
        case UnitType::Mounted:
            return "Mounted/Cohort_Mounted_";
        case UnitType::Siege:
            break;
    }
    return "Melee/Cohort_Melee_";
}

// Gives a view of the player's stored upgrade counts, not a copy, so a caller reads the values as
// they stand now. The index is the tier and the value is how many upgrades of that tier are
// bought.
std::span<const int> TechArray(UnitType unitType) {
    switch (unitType) {
        case UnitType::Archer:
            return PlayerPrefsController::UnitsTechRanged;
        case UnitType::Spear:
            return PlayerPrefsController::UnitsTechSpear;
        case UnitType::Sword:
            return PlayerPrefsController::UnitsTechMelee;
        case UnitType::Mounted:
            return PlayerPrefsController::UnitsTechMounted;
        case UnitType::Siege:
            return PlayerPrefsController::UnitsTechSiege;
    }
    return PlayerPrefsController::UnitsTechMelee;
}


// The card multiplier of a Roman line's attack.
float RomanAttackBonus(UnitType unitType) {
    // This has to agree with CohortBonus, which picks the same multipliers from a cohort's kind
    // instead of its line. Archers take the javelin multiplier because UnitKind makes them Ranged
    // with subtype Javaline. Siege has no card and keeps 1.
    switch (unitType) {
        case UnitType::Archer:
            return CardsController::Power_Attack_DamageJavaline;
        case UnitType::Spear:
            return CardsController::Power_Attack_DamageSpear;
        case UnitType::Sword:
            return CardsController::Power_Attack_DamageMelee;
        case UnitType::Mounted:
            return CardsController::Power_Attack_DamageCavalry;
        case UnitType::Siege:
            break;
    }
    return 1.0f;
}

// A Roman line fights at the highest tier whose three upgrades are all bought.
int RomanLevel(UnitType unitType, int levelPassed) {
    // The search runs from the top tier down and answers with the tier after the first complete
    // one, capped at the last. With counts {3, 3, 1, 0} it stops at i = 1 and gives 2; with {3, 3,
    // 3, 3} it stops at i = 3 and gives 3, not 4. If no tier is complete, the caller's level is
    // passed through.
    std::span<const int> tech = TechArray(unitType);
    const int last = static_cast<int>(tech.size()) - 1;
    for (int i = last; i >= 0; --i) {
        if (tech[static_cast<std::size_t>(i)] >= 3) return std::min(i + 1, last);
    }
    return levelPassed;
}

// The cards' attack multiplier of a cohort already on the field.
float CohortBonus(const Cohort& cohort) {
    // Tested before the kind, because a hero's cohort has a type and subtype too and would
    // otherwise take the multiplier of an ordinary line.
    if (cohort.isHeroe) return CardsController::Power_Attack_DamageHero;
    if (cohort.type == CohortType::Ranged && cohort.subType == CohortSubType::Javaline)
        return CardsController::Power_Attack_DamageJavaline;
    if (cohort.type != CohortType::Mixed) return 1.0f;
    // For a Mixed cohort the subtype None means swordsmen, as UnitKind sets it, so it takes the
    // melee multiplier and not the neutral 1.
    switch (cohort.subType) {
        case CohortSubType::Spear:
            return CardsController::Power_Attack_DamageSpear;
        case CohortSubType::None:
            return CardsController::Power_Attack_DamageMelee;
        case CohortSubType::Mounted:
            return CardsController::Power_Attack_DamageCavalry;
        default:
            return 1.0f;
    }
}

}  // namespace

// Translates a line into the type and subtype pair by which the config tables are asked for stats.
// The elephant flag matters for Siege alone: an elephant is {Siege, Mounted}, a ram {Siege, None}.
// CohortBonus reads these pairs back, so a changed pair must be changed there as well.
UpgradesController::CohortKind UpgradesController::UnitKind(UnitType unitType, bool elephant) {
    switch (unitType) {
        case UnitType::Archer:
            return {CohortType::Ranged, CohortSubType::Javaline};
        case UnitType::Spear:
            return {CohortType::Mixed, CohortSubType::Spear};
        case UnitType::Sword:
            return {CohortType::Mixed, CohortSubType::None};
        case UnitType::Mounted:
            return {CohortType::Mixed, CohortSubType::Mounted};
        case UnitType::Siege:
            return {CohortType::Siege, elephant ? CohortSubType::Mounted : CohortSubType::None};
    }
    return {CohortType::Mixed, CohortSubType::None};
}

// Both attack points must be known before one is dropped, so FindPlaces comes ahead of the choice.
// Whichever screen it is, one point remains, held in attackTransform, and AttackPlace needs no
// test of the screen.
void UpgradesController::Awake() {
    uiController = engine::Ref<UIController>(GetComponent<UIController>());
    audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    FindPlaces();
    // Map battles march in from the invasion spawn point; the camp's own is not used there.
    if (!IsHomeScreen(MainController::worldScreen)) {
        // The two refs may name the same object; destroying it then would take away the very point
        // that the next line keeps.
        if (attackTransform && attackTransform != attackInvasionTransform)
            engine::Destroy(&attackTransform->gameObject());
        attackTransform = attackInvasionTransform;
    } else if (attackInvasionTransform && attackInvasionTransform != attackTransform) {
        engine::Destroy(&attackInvasionTransform->gameObject());
        // The ref is emptied along with its object, so later code sees that there is no invasion
        // point here.
        attackInvasionTransform = {};
    }
    ZandoltInjector::the().SetObject<UpgradesController>(engine::Ref<UpgradesController>(this));
}

void UpgradesController::Start() {
    // Left to Start and not done in Awake, where uiController is only just being looked up.
    // Without a UIController on the same object, nothing is set.
    if (uiController) uiController->SetUpgradeButtonsDependingWallHeight(wallLvl);
}

void UpgradesController::OnDestroy() {
    // The cry belongs to its battle: a battle left mid-cry (the exit window, a scene change) must not
    // hand its bonus to every Roman blow of the battles after it.
    isWarcryActive = false;
    // Another controller may have registered itself before this one is destroyed. The comparison
    // keeps this one from removing its successor's entry.
    if (ZandoltInjector::the().InjectInstance<UpgradesController>().get() == this)
        ZandoltInjector::the().RemoveObject<UpgradesController>(false);
}

void UpgradesController::StartWave() {
    // The meter starts from the player's value on the upgrade and defend screens, where
    // SpawnUnitRoman charges it, and from the barbarian value on the attack screens.
    switch (MainController::worldScreen) {
        case WorldScreen::Upgrade:
        case WorldScreen::UpgradeStarted:
        case WorldScreen::Defend:
        case WorldScreen::DefendStarted:
            timeSpawn = ConfigPrefsController::spawnTimeStartPlayer;
            break;
        case WorldScreen::Attack:
        case WorldScreen::AttackStarted:
            timeSpawn = ConfigPrefsController::spawnTimeStartBarbarian;
            break;
    }
}

namespace {

// A unit's path is made once for each set of the values it is made of, and kept: a squad's spawning
// builds no string. `key` holds every value `make` reads.
template <class Make>
const std::string& KeptUnitPath(const std::array<int, 5>& key, Make&& make) {
    // The map is static inside a template, so each lambda type passed as `make` has a map of its
    // own. Map nodes do not move when others are added, so a returned reference stays good after
    // later insertions.
    static std::map<std::array<int, 5>, std::string> kept;
    auto it = kept.find(key);
    if (it == kept.end()) it = kept.emplace(key, make()).first;
    return it->second;
}

}  // namespace

const std::string& UpgradesController::RomanUnitPath(Faction faction, UnitType unitType, int level) {
    // The leading 0 marks Roman paths and the trailing 0 fills an unused place. Sword at level 2
    // for the Roman faction gives "Soldiers/Roman/Melee/Cohort_Melee_2"; Siege at level 2 ignores
    // the faction and gives "Soldiers/Siege/BatteringRam_2".
    return KeptUnitPath({0, static_cast<int>(faction), static_cast<int>(unitType), level, 0}, [&] {
        if (unitType == UnitType::Siege) return "Soldiers/Siege/BatteringRam_" + std::to_string(level);
        return "Soldiers/" + FactionFolder(faction) + LinePrefix(unitType) + std::to_string(level);
    });
}

const std::string& UpgradesController::BarbarianUnitPath(Faction faction, UnitType unitType, int level,
                                                         bool isHero) {
    const bool siege = unitType == UnitType::Siege;
    // On a defend screen a siege unit is chosen by the city's difficulty and the given level is
    // ignored. Other lines use their level on every screen.
    const bool defend = siege && IsDefendScreen(MainController::worldScreen);
    const int difficulty = defend ? EnemyPrefsController::CityDifficultyIndex : 0;
    // Whatever the lambda below reads must show up here, or two different units would share one
    // kept path. The first value is 2 for siege on a defend screen and 1 otherwise, so a
    // difficulty of 2 is not mistaken for a level of 2.
    const std::array<int, 5> key{1 + (defend ? 1 : 0), static_cast<int>(faction), static_cast<int>(unitType),
                                 defend ? difficulty : level, siege && isHero ? 1 : 0};
    return KeptUnitPath(key, [&] {
        if (siege) {
            if (!defend) {
                return std::string("Soldiers/Siege/") + (isHero ? "WarElephant_" : "BatteringRam_") +
                       std::to_string(level);
            }
            // Difficulties 0 and 1 give WarElephant_0 and higher ones WarElephant_1, while rams
            // count from 1: difficulty 2 gives BatteringRam_3.
            if (faction == Faction::Carthaginian)
                return "Soldiers/Siege/WarElephant_" + std::to_string(difficulty > 1 ? 1 : 0);
            return "Soldiers/Siege/BatteringRam_" + std::to_string(difficulty + 1);
        }
        // Roman troops fighting on the enemy side come from a path without a faction folder, such
        // as "Soldiers/Melee/Cohort_Melee_2", unlike the player's own under "Soldiers/Roman/".
        const bool enemyPeople = faction != Faction::Roman;
        return "Soldiers/" + (enemyPeople ? FactionFolder(faction) : std::string()) + LinePrefix(unitType) +
               std::to_string(level);
    });
}

// Lays positions out in rows of three lanes, 4 apart on z, around the attack point. Roman position
// 3 with a second row gets x + 4 for the row and z - 4 for lane 0; enemy position 3 gets x + 4 and
// stays on the middle lane. An initial army is moved 10 towards minus x. Without an attack point
// the world origin is the base.
engine::Vector3 UpgradesController::AttackPlace(int attackPosition, bool romanLanes, bool secondRow,
                                                bool isInitialArmy) const {
    engine::Vector3 place = attackTransform ? attackTransform->position() : engine::Vector3{};
    if (secondRow && attackPosition >= 3) place = place + engine::Vector3{4, 0, 0};
    const int lane = attackPosition % 3;
    // The Roman army keeps its middle lane second, the enemy keeps it first.
    const int towardsMinusZ = romanLanes ? 0 : 1;
    if (lane == towardsMinusZ) place = place - engine::Vector3{0, 0, 4};
    if (lane == 2) place = place + engine::Vector3{0, 0, 4};
    if (isInitialArmy) place = place - engine::Vector3{10, 0, 0};
    return place;
}

engine::Ref<Cohort> UpgradesController::MakeCohort(const std::string& path, engine::Vector3 position,
                                                   float yaw) {
    // A missing template is an ordinary outcome that yields an empty ref, and the spawning methods
    // stop on it before they touch stats or lists.
    if (!engine::Resources::HasTemplate(path)) {
        engine::Log::Warning("UpgradesController: no unit template " + path);
        return {};
    }
    engine::GameObject* unit =
        engine::Instantiate(engine::Resources::Load(path), position, engine::Quaternion::Euler(0, yaw, 0));
    if (!unit) return {};
    engine::Ref<Cohort> cohort(unit->GetComponent<Cohort>());
    if (!cohort) engine::Log::Error("UpgradesController: the unit template " + path + " has no Cohort");
    return cohort;
}

// Serves ordinary troops and the squad that follows a hero; heroData tells them apart. A hero's
// squad costs no meter time, takes its size from his level, carries his type as perk and does not
// open the gate.
void UpgradesController::SpawnUnitRoman(bool isInitialArmy, int attackPosition, CohortStance stance,
                                        Faction faction, UnitType unitType, int level,
                                        std::shared_ptr<HeroUnitData> heroData) {
    const WorldScreen screen = MainController::worldScreen;
    engine::Vector3 place;
    if (stance == CohortStance::Attacker)
        place = AttackPlace(attackPosition, true, true, isInitialArmy);
    else if (heroData)
        place = HeroSlot(attackPosition) + engine::Vector3{2.5f, 0, 0};
    else
        place = defenceTransform ? defenceTransform->position() : engine::Vector3{};
    // Only the Roman faction is raised by the player's upgrades; other peoples keep the level the
    // caller asked for.
    const int pathLevel = faction == Faction::Roman ? RomanLevel(unitType, level) : level;
    engine::Ref<Cohort> cohort = MakeCohort(RomanUnitPath(faction, unitType, pathLevel), place,
                                            stance == CohortStance::Attacker ? 180.0f : 0.0f);
    if (!cohort) return;
    // The meter pays for a soldier that was made: a line without a template costs nothing.
    if ((screen == WorldScreen::UpgradeStarted || screen == WorldScreen::DefendStarted) && !heroData &&
        !PlayerPrefsManager::isAdsSummon)
        timeSpawn -= ConfigPrefsController::spawnTimeRequiredPerUnit;
    // The elephant flag is fixed at false, so Roman siege always reads the stats of {Siege, None}.
    const CohortKind kind = UnitKind(unitType, false);
    std::span<const int> tech = TechArray(unitType);
    // A level outside the line's tech array (a mercenary's from outside data) reads its nearest tier.
    const int tier = std::clamp(pathLevel, 0, static_cast<int>(tech.size()) - 1);
    // The path above was built from the unclamped level, so only the stats fall back. With four
    // tiers, level 6 loads template 6 but reads the numbers of tier 3.
    if (tier != pathLevel)
        engine::Log::Error("UpgradesController: level " + std::to_string(pathLevel) +
                           " is outside its line's tiers; tier " + std::to_string(tier) + " is used");
    const int bought = tech[static_cast<std::size_t>(tier)];
    cohort->SetCohortData(
        ConfigPrefsController::GetUnitsRomanHealth(kind.type, kind.subType, tier, bought),
        ConfigPrefsController::GetUnitsRomanAttack(kind.type, kind.subType, tier, bought),
        ConfigPrefsController::GetUnitsRomanRangedAttack(kind.type, kind.subType, tier, bought),
        ConfigPrefsController::GetUnitsRomanDefence(kind.type, kind.subType, tier, bought),
        RomanAttackBonus(unitType));
    cohort->stance = stance;
    cohort->perk = heroData ? heroData->heroType : HeroeType::None;
    cohort->InitializeCohort(GetSoldierAmmount(heroData ? heroData->currentLevel() : -1));
    cohortsFriendArray.push_back(cohort);
    if (stance == CohortStance::Defender && !heroData) OpenGate();
}

void UpgradesController::SpawnUnitBarbarian(bool isInitialArmy, CohortStance stance, Faction faction,
                                            UnitType unitType, int level, int soldierCount,
                                            int attackPosition, bool isHero) {
    // Attackers start around the attack point and are turned by 180 degrees; defenders start at
    // the defence point unturned.
    engine::Vector3 place;
    float yaw = 0.0f;
    if (stance == CohortStance::Attacker) {
        place =
            AttackPlace(attackPosition, false, IsDefendScreen(MainController::worldScreen), isInitialArmy);
        yaw = 180.0f;
    } else {
        place = defenceTransform ? defenceTransform->position() : engine::Vector3{};
        // Only a defending enemy unit draws on the meter; attacking ones leave timeSpawn as it is.
        timeSpawn -= ConfigPrefsController::spawnTimeRequiredPerUnit;
    }
    engine::Ref<Cohort> cohort = MakeCohort(BarbarianUnitPath(faction, unitType, level, isHero), place, yaw);
    if (!cohort) return;
    const WorldScreen screen = MainController::worldScreen;
    // The hero flag stands for an elephant, except on a defend screen, where it is ignored here
    // just as in BarbarianUnitPath.
    const CohortKind kind = UnitKind(unitType, isHero && !IsDefendScreen(screen));
    if (IsHomeScreen(screen)) {
        // Home waves grow with the player's wave number and the number of soldiers in the wave.
        // Map battles use one strength index for all soldiers instead. Both pass a defence of 0
        // and a neutral multiplier of 1, since cards do not strengthen the enemy.
        const int wave = PlayerPrefsController::playerWave();
        const int enemies = WaveController::amountSoldiers;
        cohort->SetCohortData(
            ConfigPrefsController::GetUnitsBarbarianHealth(kind.type, kind.subType, wave, enemies),
            ConfigPrefsController::GetUnitsBarbarianAttack(kind.type, kind.subType, wave, enemies),
            ConfigPrefsController::GetUnitBarbarianRangedAttack(kind.type, kind.subType, wave, enemies), 0.0f,
            1.0f);
    } else {
        const int strength = EnemyPrefsController::AllSoldiersStrengthIndex;
        cohort->SetCohortData(
            ConfigPrefsController::GetUnitsScenarioBarbarianHealth(kind.type, kind.subType, strength),
            ConfigPrefsController::GetUnitsScenarioBarbarianAttack(kind.type, kind.subType, strength),
            ConfigPrefsController::GetUnitsScenarioBarbarianRangedAttack(kind.type, kind.subType, strength),
            0.0f, 1.0f);
    }
    cohort->stance = stance;
    // A siege unit is a single engine or animal, whatever soldier count was asked for.
    cohort->InitializeCohort(unitType == UnitType::Siege ? 1 : soldierCount);
    cohortsEnemyArray.push_back(cohort);
    if (stance == CohortStance::Defender) OpenGate();
}

// Places the hero as a cohort of one and then his squad through SpawnUnitRoman at the same
// position number. When defending, the squad stands 2.5 along x from his slot; when attacking, he
// stands 1 towards minus x from the squad.
void UpgradesController::SpawnHeroAndUnits(bool isInitialArmy, int heroIndex, int heroPosition,
                                           CohortStance stance) {
    auto config = engine::Resources::LoadAsset<ConfigHeroesData>(ConfigHeroesData::ASSET_PATH);
    if (!config || heroIndex < 0 || heroIndex >= static_cast<int>(config->heroes.size())) {
        engine::Log::Error("UpgradesController: no hero of index " + std::to_string(heroIndex));
        return;
    }
    std::shared_ptr<HeroUnitData> hero = config->heroes[static_cast<std::size_t>(heroIndex)];
    const bool attacker = stance == CohortStance::Attacker;
    const engine::Vector3 place =
        attacker ? AttackPlace(heroPosition, true, true, isInitialArmy) - engine::Vector3{1, 0, 0}
                 : HeroSlot(heroPosition);
    engine::TemplateRef model = hero->LoadHeroTemplate();
    engine::GameObject* unit =
        model ? engine::Instantiate(model, place, engine::Quaternion::Euler(0, attacker ? 180.0f : 0.0f, 0))
              : nullptr;
    engine::Ref<Cohort> cohort{unit ? unit->GetComponent<Cohort>() : nullptr};
    if (!cohort) {
        // A hero without a usable model is logged and his half-made object removed, but his squad
        // is still spawned below.
        engine::Log::Error("UpgradesController: the hero of index " + std::to_string(heroIndex) + " has no model");
        if (unit) engine::Destroy(unit);
    } else {
        cohort->SetCohortData(hero->GetHeroHealth(-1), hero->GetHeroAttack(-1), hero->GetHeroRangedAttack(-1),
                              hero->GetHeroDefence(-1), CardsController::Power_Attack_DamageHero);
        cohort->stance = stance;
        cohort->InitializeCohort(1);
        cohortsFriendArray.push_back(cohort);
        heroesObject.emplace_back(unit);
    }
    // Level 0 is only a starting value: the squad is Roman, so RomanLevel replaces it as soon as a
    // tier of its line is complete.
    SpawnUnitRoman(isInitialArmy, heroPosition, stance, Faction::Roman, hero->cohortType, 0, hero);
}

// A slot index out of range or a slot without a transform falls back to the defence point, and
// without that to the origin, so callers need not check the index.
engine::Vector3 UpgradesController::HeroSlot(int index) const {
    if (index >= 0 && index < static_cast<int>(heroesTransform.size()) && heroesTransform[static_cast<std::size_t>(index)])
        return heroesTransform[static_cast<std::size_t>(index)]->position();
    return defenceTransform ? defenceTransform->position() : engine::Vector3{};
}

void UpgradesController::OpenGate() {
    if (gateController_) gateController_->OpenGate();
}

// Fills empty hero slots, then removes the present friendly cohorts and hero objects and spawns
// the chosen heroes anew as defenders. Ordinary troops in cohortsFriendArray go as well, not only
// the heroes' squads.
void UpgradesController::SetHeroes() {
    auto config = engine::Resources::LoadAsset<ConfigHeroesData>(ConfigHeroesData::ASSET_PATH);
    auto& slots = PlayerPrefsController::heroeSelected;
    for (std::size_t slot = 0; slot < slots.size() && config; ++slot) {
        if (slots[slot] != HeroeType::None) continue;
        // The index 1 - slot relies on there being exactly two slots: 0 looks at 1 and 1 looks at
        // 0, which keeps one hero out of both.
        const HeroeType other = slots[1 - slot];
        for (const auto& hero : config->heroes) {
            // The loop runs on after a match, so the last fitting hero wins. If three heroes A, B
            // and C are owned in that order and both slots are empty, slot 0 gets C and slot 1
            // gets B. With one owned hero, slot 1 stays None.
            if (hero && hero->currentLevel() > 0 && hero->heroType != other) slots[slot] = hero->heroType;
        }
    }
    // Asked after the slots are filled, so that a hero who was just put into one can count.
    isExtraMoneyActive = PlayerPrefsController::CheckHeroSelected(HeroeType::Arcani);
    for (const engine::Ref<Cohort>& cohort : cohortsFriendArray)
        if (cohort) engine::Destroy(&cohort->gameObject());
    cohortsFriendArray.clear();
    for (const auto& object : heroesObject)
        if (object) engine::Destroy(object.get());
    heroesObject.clear();
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot] == HeroeType::None) continue;
        // The enumerator less one is used as the index into the config's list, so that list must
        // stand in the order of HeroeType, without an entry for None.
        SpawnHeroAndUnits(false, static_cast<int>(slots[slot]) - 1, static_cast<int>(slot), CohortStance::Defender);
    }
    // Raised last, when the new cohorts are already listed, so listeners find the finished
    // line-up.
    onHeroesSetted.Dispatch();
}

// Renews the multiplier on cohorts already fielded, which otherwise keep the one given at
// spawning. Enemy cohorts are left alone.
void UpgradesController::UpdateTroopsValues() {
    for (const engine::Ref<Cohort>& cohort : cohortsFriendArray)
        if (cohort) cohort->SetBonusData(CohortBonus(*cohort));
}

int UpgradesController::GetSoldierAmmount(int heroLevel) {
    // A hero's squad gains one soldier per twelve full levels up to kMaxSoldiers: level 30 gives
    // 30 / 12 = 2. Ordinary troops pass -1 and go on to the player's level below.
    if (heroLevel > 0) return std::clamp(heroLevel / 12, 0, kMaxSoldiers);
    int soldiers = 2;
    // Stopping at the first mark not yet reached needs the marks in rising order. With marks 5, 10
    // and 20, a player of level 12 passes two and gets 2 + 2 = 4 soldiers.
    for (int mark : ConfigPrefsController::upgradeLvlCohort) {
        if (PlayerPrefsController::playerLevel < mark) break;
        ++soldiers;
    }
    return soldiers;
}

// An empty list counts as not alive, and so does a list that holds only empty refs or cohorts
// without living soldiers.
bool UpgradesController::IsAnyCohortAlive(const std::vector<engine::Ref<Cohort>>& cohorts) {
    return std::any_of(cohorts.begin(), cohorts.end(),
                       [](const engine::Ref<Cohort>& c) { return c && c->IsAnySoldierAlive(); });
}

void UpgradesController::ReserveForWave(std::size_t enemyCohorts) {
    constexpr std::size_t kPlayersCohorts = 64;  // a long wave's spawns from a meter kept full
    cohortsEnemyArray.reserve(cohortsEnemyArray.size() + enemyCohorts);
    const std::size_t friends = cohortsFriendArray.size();
    // Makes room ahead of the wave so that spawning need not reallocate the list in the middle of
    // a fight. With 10 friends and 20 enemy cohorts the room is 10 + 64 = 74; with 100 friends it
    // doubles to 200.
    cohortsFriendArray.reserve(friends + std::max({friends, enemyCohorts, kPlayersCohorts}));
    engine::Engine::Get().ReserveForGrowth();
}

void UpgradesController::DestroyAllCohorts() {
    // A home wave that ends mid-cry takes the cry with it; the next wave starts without the bonus.
    if (isWarcryActive || timeWarcryActual > 0.0f) {
        // Zeroed before the call, so no cry time is left over when FinishWarCry runs, even if only
        // the flag was set.
        timeWarcryActual = 0.0f;
        FinishWarCry();
    }
    for (auto* list : {&cohortsFriendArray, &cohortsEnemyArray}) {
        for (const engine::Ref<Cohort>& cohort : *list) {
            if (cohort) engine::Destroy(&cohort->gameObject());
        }
        // Cleared after the loop has gone through it, so the next wave does not begin with refs to
        // destroyed cohorts.
        list->clear();
    }
}

// These flags outlive a single controller. OnDestroy drops the cry alone, so the money and damage
// bonuses last from battle to battle until they are set again or reset here.
void UpgradesController::ResetStatics() {
    isWarcryActive = false;
    isExtraMoneyActive = false;
    isExtraDamageActive = false;
    extraDamageAmount = 0.0f;
}

}  // namespace game
