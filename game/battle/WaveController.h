#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/Faction.h"
#include "game/data/UnitType.h"

namespace game {
class TutorialController;
class UIWaveController;
class UpgradesController;

// What attacks in each battle of the main scene and when. A home wave is composed from its number
// (horde, army with mini-waves, elephants); a colony defence lays out the map's enemy army, an
// invasion the player's own army. The countdown hands each cohort whose time has come to the spawner.
// Registered in ZandoltInjector when created, removed when destroyed.
class WaveController : public engine::Behaviour {
  public:
    // The enemy count of the current home wave (0 before the first one): the enemies' stats and kill
    // rewards share the wave's budget among them.
    static inline int amountSoldiers = 0;

    // Seconds between the first and the second line of a mini-wave.
    float timeSeparationLines = 3.0f;
    // Countdown mark of a boss.
    float timeSpawnBoss = 1.0f;
    // Seconds an army lasts beyond its first mark.
    float timeComplement = 5.0f;
    // Seconds per cohort of a horde.
    float timeWaveDurationPerCohort = 3.4f;

    // The schedule, one waiting cohort per index, latest mark first: its countdown mark, faction,
    // soldier count, unit type (for a hero entry the hero's index), lane or column, level, and the
    // hero flag (a hero in an invasion, a war elephant at home).
    std::vector<float> waveCohortTime;
    std::vector<Faction> waveCohortFaction;
    std::vector<int> waveCohortSize;
    std::vector<int> waveCohortType;
    std::vector<int> waveCohortPosition;
    std::vector<int> waveCohortLevel;
    std::vector<bool> waveCohortIsHero;

    // Countdown marks at which the three mini-waves of an army enter.
    const std::array<float, 3>& timeMiniWaves() const { return timeMiniWaves_; }
    const std::vector<Faction>& WaveCohortFaction() const { return waveCohortFaction; }
    bool isWavePlaying() const { return isWavePlaying_; }
    // The countdown's start value and the countdown itself, in seconds of game time.
    float waveTime() const { return waveTime_; }
    float waveTimeActual() const { return waveTimeActual_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // A home wave of the player's wave number.
    void StartWave();
    // The 60 s countdown of a map battle whose army was placed at the scene's start.
    void StartWaveRoman();
    void StartWaveDefend();
    // Lays out the player's invasion army and places its front row.
    void SetWaveRoman();
    // Lays out the colony's attacking army and places its front row.
    void SetWaveBarbarian();
    // Ends a home wave: the countdown stops and every cohort on the field goes.
    void FinishWave();

    void RemoveUnitAtIndex(int index);
    // The type of the first cohort and of the first later one of another type (Archer when all agree).
    std::array<UnitType, 2> GetWaveUnitTypes() const;
    // One type per line of an army, the boss last.
    std::vector<UnitType> GetArmyUnitsTypes() const;
    // The list's elements in random order; the given list is emptied.
    static std::vector<int> Shuffle(std::vector<int>& list);
    // The invasion army's soldiers per cohort at a player level (2 to 8).
    static int RomanCohortSize(int playerLevel);
    // The configured hero list's index of a hero stored with this index by the attack window.
    static int MapHeroIndex(int storedIndex);

    // The compositions.
    void CreateWaveArmy(bool isHorde, bool hasBoss);
    void CreateWaveElephants();

    static void ResetStatics() { amountSoldiers = 0; }

  private:
    void ClearSchedule();
    void AddEntry(float time, Faction faction, int size, int type, int position, int level, bool isHero);
    void SpawnEntry(int index, bool isInitialArmy);
    void SpawnInitialRow();
    UnitType DrawUnitType(bool anyType) const;
    int TutorialIndex() const;

    std::array<float, 3> timeMiniWaves_{48.0f, 28.0f, 8.0f};
    bool isWavePlaying_ = false;
    float waveTime_ = 1.0f;
    float waveTimeActual_ = 1.0f;
    engine::Ref<UpgradesController> upgradesController;
    engine::Ref<UIWaveController> uiWaveController;
    engine::Ref<TutorialController> tutorialController;
};
}  // namespace game
