#pragma once
// Loads the wave of the current quest, tells the manager how many units must expire, and creates
// the enemies at their moments, at most one a frame, as children of its object.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/resources/Resources.h"
#include "game/challenge/minigame/ChallengeWaveConfig.h"

namespace game {

class ChallengeGameManager;

class ChallengeConfigurableSpawner : public engine::Behaviour {
  public:
    static constexpr const char* WAVE_CONFIGURATION_PREFIX = ChallengeWaveConfig::WAVE_CONFIGURATION_PREFIX;
    static constexpr const char* SOLDIER_BASE_PATH = "Challenge/ChallengeEnemySoldierBase";
    static constexpr const char* MOUNTED_BASE_PATH = "Challenge/ChallengeEnemyMountedBase";
    static constexpr const char* SIEGE_PREFIX_PATH = "Challenge/ChallengeEnemySiege";
    static constexpr const char* SOLDIER_DATA_PREFIX = ChallengeEnemyData::SOLDIER_DATA_PREFIX;
    static constexpr const char* ITALIAN_FOLDER = "Italian/";
    static constexpr const char* GALLIC_FOLDER = "Gaul/";
    static constexpr const char* IBERIAN_FOLDER = "Iberian/";
    static constexpr const char* CARTHAGINIAN_FOLDER = "Carthaginian/";
    static constexpr const char* BASIC_FOLDER = "Basic/";
    static constexpr const char* ADVANCED_FOLDER = "Advanced/";
    static constexpr const char* SOLDIER_NAME = "Soldier";
    static constexpr const char* SOLDIER_SHIELDED_NAME = "ShieldedSoldier";
    static constexpr const char* MOUNTED_NAME = "Mounted";
    static constexpr const char* SIEGE_NAME = "Siege";

    std::shared_ptr<ChallengeWaveConfig> waveConfiguration;
    engine::Ref<ChallengeGameManager> challengeGameManager;
    std::string factionPrefix;
    engine::TemplateRef meleePrefab, mountedPrefab, siegePrefab;
    int lastSpawnIndex = 0;
    float waveSpawnCounter = 0.0f;  // seconds of game time since the wave started
    float zOffset = 0.5f;  // half-width of the random depth offset of each unit

    std::shared_ptr<ChallengeWaveConfig> GetWaveConfiguration() const;
    std::string GetFactionPrefix() const;
    float GetNextSpawnTime() const;
    ChallengeEnemyType GetSpawnType() const;
    ChallengeEnemyLevel GetSpawnLevel() const;
    std::string GetUnitLevelPath() const;
    std::string GetUnitNamePath() const;
    std::shared_ptr<ChallengeEnemyData> GetEnemyFactionData() const;
    engine::TemplateRef GetInstancePrefab(ChallengeEnemyType type) const;
    bool waveSpawnOver() const { return waveConfiguration && waveSpawnCounter > waveConfiguration->duration; }
    void ResetWave();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SpawnNext();
};

}  // namespace game
