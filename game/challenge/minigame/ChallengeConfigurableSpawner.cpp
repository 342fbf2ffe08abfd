/*
 * Spawns the units of the wave chosen in the tavern, at the times its configuration lists. Start
 * loads the configuration and prefabs and checks that every unit can be made, or sends the player
 * back to camp; Update then runs a clock and releases the next unit when its time comes. The
 * getters for time, type, level and data all read the entry at lastSpawnIndex, so that index must
 * be in range and the configuration loaded before they are called.
 */
#include "game/challenge/minigame/ChallengeConfigurableSpawner.h"

#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/challenge/minigame/ChallengeEnemyBehaviour.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void ChallengeConfigurableSpawner::Awake() {
    ZandoltInjector::the().SetObject<ChallengeConfigurableSpawner>(engine::Ref<ChallengeConfigurableSpawner>(this));
}

void ChallengeConfigurableSpawner::OnDestroy() {
    auto& injector = ZandoltInjector::the();
    // Removes the entry only while it still points here, so a spawner registered later by another
    // scene object keeps its place.
    if (injector.InjectInstance<ChallengeConfigurableSpawner>().get() == this)
        injector.RemoveObject<ChallengeConfigurableSpawner>(false);
}

std::shared_ptr<ChallengeWaveConfig> ChallengeConfigurableSpawner::GetWaveConfiguration() const {
    const int index = TavernController::challengeWaveIndex();
    // An index outside the range yields null, which Start treats like a file that failed to load.
    if (index < 0 || index >= ChallengeWaveConfig::WAVE_COUNT) return nullptr;
    return engine::Resources::LoadAsset<ChallengeWaveConfig>(WAVE_CONFIGURATION_PREFIX + std::to_string(index));
}

std::string ChallengeConfigurableSpawner::GetFactionPrefix() const {
    if (!waveConfiguration) return "";
    switch (waveConfiguration->faction) {
        case Faction::Italian: return ITALIAN_FOLDER;
        case Faction::Gallic: return GALLIC_FOLDER;
        case Faction::Iberian: return IBERIAN_FOLDER;
        case Faction::Carthaginian: return CARTHAGINIAN_FOLDER;
        default: return "";
    }
}

float ChallengeConfigurableSpawner::GetNextSpawnTime() const {
    // Positions are percentages of the wave's duration: 25 in a wave of 60 seconds means second
    // 15.
    return waveConfiguration->positions[lastSpawnIndex] / 100.0f * waveConfiguration->duration;
}

ChallengeEnemyType ChallengeConfigurableSpawner::GetSpawnType() const {
    return waveConfiguration->enemyType[lastSpawnIndex];
}

ChallengeEnemyLevel ChallengeConfigurableSpawner::GetSpawnLevel() const {
    return waveConfiguration->enemyLevel[lastSpawnIndex];
}

std::string ChallengeConfigurableSpawner::GetUnitLevelPath() const {
    switch (GetSpawnLevel()) {
        case ChallengeEnemyLevel::Basic: return BASIC_FOLDER;
        case ChallengeEnemyLevel::Advanced: return ADVANCED_FOLDER;
    }
    return "";
}

std::string ChallengeConfigurableSpawner::GetUnitNamePath() const {
    switch (GetSpawnType()) {
        case ChallengeEnemyType::Soldier: return SOLDIER_NAME;
        case ChallengeEnemyType::SoldierShield: return SOLDIER_SHIELDED_NAME;
        case ChallengeEnemyType::Mounted: return MOUNTED_NAME;
        case ChallengeEnemyType::Siege: return SIEGE_NAME;
    }
    return "";
}

std::shared_ptr<ChallengeEnemyData> ChallengeConfigurableSpawner::GetEnemyFactionData() const {
    // The path is joined from faction, level and unit name, so a new value in one of those enums
    // needs its folder or name in the matching getter.
    return engine::Resources::LoadAsset<ChallengeEnemyData>(SOLDIER_DATA_PREFIX + factionPrefix +
                                                            GetUnitLevelPath() + GetUnitNamePath());
}

engine::TemplateRef ChallengeConfigurableSpawner::GetInstancePrefab(ChallengeEnemyType type) const {
    switch (type) {
        case ChallengeEnemyType::Soldier:
        // Both foot soldiers share one prefab and differ in the data loaded for them.
        case ChallengeEnemyType::SoldierShield: return meleePrefab;
        case ChallengeEnemyType::Mounted: return mountedPrefab;
        case ChallengeEnemyType::Siege: return siegePrefab;
    }
    return nullptr;
}

void ChallengeConfigurableSpawner::Start() {
    challengeGameManager = ZandoltInjector::the().InjectInstance<ChallengeGameManager>();
    const int index = TavernController::challengeWaveIndex();
    waveConfiguration = GetWaveConfiguration();
    lastSpawnIndex = 0;
    waveSpawnCounter = 0.0f;
    factionPrefix = GetFactionPrefix();
    if (!waveConfiguration) {
        // The quest index is outside the fifteen waves or its file was refused (logged with the
        // field): a wave without units would never end, so the player goes back to the camp.
        if (challengeGameManager)
            challengeGameManager->AbortToCamp("no wave configuration for quest index " + std::to_string(index));
        return;
    }
    if (challengeGameManager) {
        challengeGameManager->_unitsExpired = 0;
        challengeGameManager->waveTotalUnits = waveConfiguration->unitCount();
    }
    // Loaded before the check below, because GetInstancePrefab merely hands out these members.
    meleePrefab = engine::Resources::Load(SOLDIER_BASE_PATH);
    mountedPrefab = engine::Resources::Load(MOUNTED_BASE_PATH);
    siegePrefab = engine::Resources::Load(SIEGE_PREFIX_PATH +
                                          std::to_string(static_cast<int>(waveConfiguration->faction)));
    // Every unit's numbers must exist before the first spawns: a unit that cannot be made never
    // expires, and the wave would not end.
    for (lastSpawnIndex = 0; lastSpawnIndex < waveConfiguration->unitCount(); ++lastSpawnIndex) {
        if (!GetEnemyFactionData() || !GetInstancePrefab(GetSpawnType())) {
            // Built before the configuration is dropped, since the path getters dereference it.
            const std::string what = SOLDIER_DATA_PREFIX + factionPrefix + GetUnitLevelPath() + GetUnitNamePath();
            // With no configuration Update returns at once, so nothing spawns while the abort
            // takes effect.
            waveConfiguration = nullptr;
            if (challengeGameManager)
                challengeGameManager->AbortToCamp("quest index " + std::to_string(index) + " needs '" + what + "'");
            return;
        }
    }
    lastSpawnIndex = 0;
}

void ChallengeConfigurableSpawner::Update() {
    if (!waveConfiguration || !challengeGameManager || challengeGameManager->waveFinished) return;
    waveSpawnCounter += engine::Time::deltaTime();
    // At most one unit leaves per frame, so two with the same position appear one frame apart.
    // Only the next entry is tested: a unit listed after a later one waits for it.
    if (lastSpawnIndex < waveConfiguration->unitCount() && waveSpawnCounter > GetNextSpawnTime()) SpawnNext();
}

void ChallengeConfigurableSpawner::SpawnNext() {
    const ChallengeEnemyType type = GetSpawnType();
    auto data = GetEnemyFactionData();
    engine::GameObject* unit = engine::Instantiate(GetInstancePrefab(type), &transform());
    if (unit) {
        // The prefab is generic; its data, faction, level and difficulty come from the current
        // entry and the wave.
        if (auto* enemy = unit->GetComponent<ChallengeEnemyBehaviour>()) {
            enemy->enemyData = data;
            enemy->faction = waveConfiguration->faction;
            enemy->enemyLevel = GetSpawnLevel();
            enemy->dificulty = waveConfiguration->dificulty;
            // Siege engines die without delay, other units after 0.4.
            enemy->deathDelay = type == ChallengeEnemyType::Siege ? 0.0f : 0.4f;
        }
        // A random depth keeps units from walking in exactly the same plane.
        unit->transform().Translate(engine::Vector3{0, 0, engine::Random::Range(-zOffset, zOffset)}, false);
    }
    // Advances even when no unit could be created, so one failure does not hold up the rest. It
    // must come last, as the getters above still need the old index.
    ++lastSpawnIndex;
}

void ChallengeConfigurableSpawner::ResetWave() {
    lastSpawnIndex = 0;
    waveSpawnCounter = 0.0f;
    // Units are created as children of this spawner, so clearing the children removes those still
    // on the field. The manager's counts are not touched here.
    for (engine::Transform* child : transform().children()) engine::Destroy(&child->gameObject());
}

}  // namespace game
