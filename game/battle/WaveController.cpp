/*
 * Composes the schedule of a battle's cohorts and releases them as a countdown falls. StartWave
 * composes and starts a home wave in one call; a map battle needs SetWaveRoman or SetWaveBarbarian
 * first, which place the front row, and StartWaveRoman or StartWaveDefend afterwards to start the
 * clock. The schedule is seven parallel vectors joined by index, so they must grow, shrink and be
 * reordered together. Update looks only at the front entry, so the marks have to stand in falling
 * order. SpawnEntry then chooses the spawner by the current screen.
 */
#include "game/battle/WaveController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "game/battle/BarType.h"
#include "game/battle/CohortStance.h"
#include "game/battle/MainController.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UIWaveController.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveRoman.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

namespace {

using Config = ConfigPrefsController;

// Countdown mark of each row of a map army: the front row is placed before the start.
float RowTime(int slot) {
    // Rows count from the front while the table is read from its far end: row 0 takes entry 2, row
    // 1 entry 1, and row 2 or anything beyond it entry 0.
    const int row = slot / WaveRoman::kSlotsPerRow;
    return Config::waveRomanEachTime[static_cast<std::size_t>(2 - std::clamp(row, 0, 2))];
}

// A map army's soldier count comes from the map's tables: more than a cohort holds is cut to a full
// cohort. A negative count is refused by the caller.
int ClampArmyCount(int count) {
    return std::clamp(count, 0, UpgradesController::kMaxSoldiers);
}

}  // namespace

void WaveController::Awake() {
    upgradesController = engine::Ref<UpgradesController>(GetComponent<UpgradesController>());
    uiWaveController = engine::Ref<UIWaveController>(GetComponent<UIWaveController>());
    tutorialController = engine::Ref<TutorialController>(GetComponent<TutorialController>());
    ZandoltInjector::the().SetObject<WaveController>(engine::Ref<WaveController>(this));
}

void WaveController::OnDestroy() {
    // Another controller may have registered itself meanwhile; only this one's own registration is
    // removed.
    if (ZandoltInjector::the().InjectInstance<WaveController>().get() == this)
        ZandoltInjector::the().RemoveObject<WaveController>(false);
}

int WaveController::TutorialIndex() const {
    return tutorialController ? tutorialController->GetActualIndex() : TutorialController::kStepsCount;
}

void WaveController::ClearSchedule() {
    waveCohortTime.clear();
    waveCohortFaction.clear();
    waveCohortSize.clear();
    waveCohortType.clear();
    waveCohortPosition.clear();
    waveCohortLevel.clear();
    waveCohortIsHero.clear();
}

void WaveController::AddEntry(float time, Faction faction, int size, int type, int position, int level,
                              bool isHero) {
    // Entries are appended, not sorted: the caller must add them with the latest mark first.
    waveCohortTime.push_back(time);
    waveCohortFaction.push_back(faction);
    waveCohortSize.push_back(size);
    waveCohortType.push_back(type);
    waveCohortPosition.push_back(position);
    waveCohortLevel.push_back(level);
    waveCohortIsHero.push_back(isHero);
}

void WaveController::RemoveUnitAtIndex(int index) {
    // The bounds are tested on the marks alone, which is enough because the seven vectors have
    // equal length. An index outside them is ignored.
    if (index < 0 || index >= static_cast<int>(waveCohortTime.size())) return;
    const auto at = static_cast<std::ptrdiff_t>(index);
    waveCohortTime.erase(waveCohortTime.begin() + at);
    waveCohortFaction.erase(waveCohortFaction.begin() + at);
    waveCohortSize.erase(waveCohortSize.begin() + at);
    waveCohortType.erase(waveCohortType.begin() + at);
    waveCohortPosition.erase(waveCohortPosition.begin() + at);
    waveCohortLevel.erase(waveCohortLevel.begin() + at);
    waveCohortIsHero.erase(waveCohortIsHero.begin() + at);
}

void WaveController::StartWave() {
    const int wave = PlayerPrefsController::playerWave();
    // Waves below 5 are hordes whatever divides them. From wave 5 on, a multiple of
    // waveElephantPerWave brings elephants, even when waveArmyPerWave divides it too; a multiple
    // of waveArmyPerWave alone brings an army.
    const bool horde =
        wave < 5 || (wave % Config::waveElephantPerWave != 0 && wave % Config::waveArmyPerWave != 0);
    const bool elephants = !horde && wave % Config::waveElephantPerWave == 0;
    const int kind = horde       ? Config::waveTypeNormal
                     : elephants ? Config::waveTypeElephants
                                 : Config::waveTypeArmy;
    amountSoldiers = Config::GetUnitsBarbarianAmount(wave, kind);

    if (elephants) {
        CreateWaveElephants();
        if (uiWaveController) uiWaveController->UpdateTopBar(BarType::Elephants, Faction::Carthaginian, {});
    } else if (!horde) {
        const bool boss = wave % Config::waveSiegePerWave == 0;
        CreateWaveArmy(false, boss);
        const std::vector<UnitType> types = GetArmyUnitsTypes();
        // Cuts one mini-wave's types out of the list and stops at its end, so a short list gives
        // shorter or empty parts. With a boss the last part takes up to three types, indexes 4 to
        // 6.
        auto part = [&types](std::size_t from, std::size_t count) {
            std::vector<UnitType> out;
            for (std::size_t i = from; i < from + count && i < types.size(); ++i) out.push_back(types[i]);
            return out;
        };
        if (uiWaveController && !waveCohortFaction.empty())
            uiWaveController->UpdateTopBar(BarType::Army, waveCohortFaction.front(), part(0, 2), part(2, 2),
                                           part(4, boss ? 3 : 2));
    } else {
        CreateWaveArmy(true, false);
        const std::array<UnitType, 2> types = GetWaveUnitTypes();
        if (uiWaveController && !waveCohortFaction.empty())
            uiWaveController->UpdateTopBar(BarType::Horde, waveCohortFaction.front(), {types[0], types[1]});
    }
    if (upgradesController) upgradesController->ReserveForWave(waveCohortPosition.size());
    isWavePlaying_ = true;
}

UnitType WaveController::DrawUnitType(bool anyType) const {
    const int r = engine::Random::Range(0, 4);
    if (anyType) {
        static constexpr std::array<UnitType, 4> kAny{UnitType::Archer, UnitType::Mounted, UnitType::Spear,
                                                      UnitType::Sword};
        return kAny[static_cast<std::size_t>(r)];
    }
    // The tutorial's first waves keep to the two kinds it has explained.
    return r < 2 ? UnitType::Archer : UnitType::Spear;
}

void WaveController::CreateWaveArmy(bool isHorde, bool hasBoss) {
    ClearSchedule();
    const int wave = PlayerPrefsController::playerWave();
    const Faction faction = Config::GetFaction(wave);

    std::array<UnitType, 6> t{};
    const bool anyType = TutorialIndex() > 10;
    for (UnitType& type : t) type = DrawUnitType(anyType);
    // The two lines of a mini-wave must differ in kind, so the first is redrawn until it does. A
    // horde relies on this too, as it draws its cohorts from t[0] and t[1].
    for (std::size_t pair = 0; pair < 6; pair += 2) {
        while (t[pair] == t[pair + 1]) t[pair] = DrawUnitType(true);
    }

    // The enemies are shared out over three mini-waves, two lines each and three lanes per line;
    // what a share cannot fill is carried on to the next one.
    std::array<float, 3> m;
    m.fill(static_cast<float>(amountSoldiers) / 3.0f);
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && m[i - 1] > 0.0f) m[i] += m[i - 1];
        std::array<float, 2> l{m[i] * 0.5f, m[i] * 0.5f};
        for (int j = 0; j < 2; ++j) {
            // With 3 enemies the first line has a share of 0.5 and places nobody. That raises the
            // second line to 1, and its third lane then holds one soldier.
            if (j == 1 && l[0] > 0.0f) l[1] += l[0];
            std::array<float, 3> p;
            p.fill(l[j] / 3.0f);
            for (int k = 0; k < 3; ++k) {
                if (k > 0 && p[k - 1] > 0.0f) {
                    p[k] += p[k - 1];
                    // Makes up for rounding in the sums: the third lane of a line of 5 has to
                    // reach 2, and 1.9999 would be cut to a single soldier.
                    p[k] += 0.0001f;
                }
                if (p[k] < 1.0f) continue;
                const int size = std::min(static_cast<int>(p[k]), UpgradesController::kMaxSoldiers);
                m[i] -= static_cast<float>(size);
                l[j] -= static_cast<float>(size);
                p[k] -= static_cast<float>(size);
                // A horde picks one of its two kinds for each cohort, while an army gives each
                // line its own: the second line of the second mini-wave takes t[3].
                const UnitType type = isHorde ? t[static_cast<std::size_t>(engine::Random::Range(0, 2))]
                                              : t[static_cast<std::size_t>(2 * i + j)];
                // The marks fall as the lines are added: with the default values 48, 45, 28, 25, 8
                // and 5.
                AddEntry(
                    timeMiniWaves_[static_cast<std::size_t>(i)] - timeSeparationLines * static_cast<float>(j),
                    faction, size, static_cast<int>(type), k, 0, false);
            }
        }
    }
    if (hasBoss) {
        // Added last because its default mark of 1 lies below the last line's 5. The boss is a
        // single siege unit whose level is the faction's number less one.
        AddEntry(timeSpawnBoss, faction, 1, static_cast<int>(UnitType::Siege), 0,
                 static_cast<int>(faction) - 1, false);
    }
    for (int i = static_cast<int>(waveCohortSize.size()) - 1; i >= 0; --i) {
        if (waveCohortSize[static_cast<std::size_t>(i)] < 1) RemoveUnitAtIndex(i);
    }

    if (!isHorde) {
        waveTime_ = waveTimeActual_ = timeMiniWaves_[0] + timeComplement;
        return;
    }
    // A horde: one cohort every few seconds, in random order, the lanes taken in turn.
    std::vector<int> indexes(waveCohortTime.size());
    for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<int>(i);
    const std::vector<int> order = Shuffle(indexes);
    const int n = static_cast<int>(order.size());
    // One order is applied to all five lists, so a cohort keeps its own faction, size, type, level
    // and flag. Marks and lanes are left out because the loop below writes them anew.
    auto reorder = [&order](auto& list) {
        const auto copy = list;
        for (std::size_t i = 0; i < order.size(); ++i) list[i] = copy[static_cast<std::size_t>(order[i])];
    };
    reorder(waveCohortFaction);
    reorder(waveCohortSize);
    reorder(waveCohortType);
    reorder(waveCohortLevel);
    reorder(waveCohortIsHero);
    for (int idx = 0; idx < n; ++idx) {
        // With 3.4 seconds per cohort, six cohorts start the countdown at 20.4 and get the marks
        // 17, 13.6, 10.2, 6.8, 3.4 and 0: the first enters 3.4 seconds in, the last as the
        // countdown ends.
        waveCohortTime[static_cast<std::size_t>(idx)] =
            timeWaveDurationPerCohort * static_cast<float>(n - 1 - idx);
        waveCohortPosition[static_cast<std::size_t>(idx)] = idx % 3;
    }
    waveTime_ = waveTimeActual_ = timeWaveDurationPerCohort * static_cast<float>(n);
}

void WaveController::CreateWaveElephants() {
    ClearSchedule();
    const int n = amountSoldiers;
    // Three elephants give 38 seconds and the marks 38, 26 and 14. The first enters as soon as the
    // countdown runs, and the last has 14 seconds left before it ends.
    waveTimeActual_ = static_cast<float>(n) * 12.0f + 2.0f;
    // The counter is a budget: a level 1 elephant costs 4 and a level 0 one costs 1. A counter of
    // 9 gives four elephants the levels 1, 1, 0 and 0; once it is used up the level stays 0.
    int counter = PlayerPrefsController::playerWave() / Config::waveElephantPerWave;
    for (int i = 0; i < n; ++i) {
        int level = 0;
        if (counter > 3) {
            level = 1;
            counter -= 4;
        } else {
            counter -= 1;
        }
        AddEntry(waveTimeActual_ - 12.0f * static_cast<float>(i), Faction::Carthaginian, 1,
                 static_cast<int>(UnitType::Siege), i % 3, level, true);
    }
    waveTime_ = waveTimeActual_;
}

std::vector<int> WaveController::Shuffle(std::vector<int>& list) {
    std::vector<int> out;
    out.reserve(list.size());
    while (!list.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(list.size()));
        out.push_back(list[static_cast<std::size_t>(pick)]);
        list.erase(list.begin() + pick);
    }
    return out;
}

std::array<UnitType, 2> WaveController::GetWaveUnitTypes() const {
    std::array<UnitType, 2> types{UnitType::Archer, UnitType::Archer};
    if (waveCohortType.empty()) return types;
    types[0] = static_cast<UnitType>(waveCohortType.front());
    for (int type : waveCohortType) {
        if (static_cast<UnitType>(type) != types[0]) {
            types[1] = static_cast<UnitType>(type);
            break;
        }
    }
    return types;
}

std::vector<UnitType> WaveController::GetArmyUnitsTypes() const {
    std::vector<UnitType> types;
    for (std::size_t i = 0; i < waveCohortTime.size(); ++i) {
        // Lanes of one line share a mark, so a change of mark begins a new line: 48, 48, 45, 45,
        // 28 gives three types. Exact comparison works because the lanes compute their mark from
        // the same expression.
        if (i == 0 || waveCohortTime[i] != waveCohortTime[i - 1])
            types.push_back(static_cast<UnitType>(waveCohortType[i]));
    }
    return types;
}

int WaveController::RomanCohortSize(int playerLevel) {
    const auto& marks = Config::upgradeLvlCohort;
    // The level marks must rise. Below the last one, the highest mark reached, at index k, gives 3
    // + k, so reaching marks[2] but not marks[3] gives 5. Below the first mark the size is 2.
    if (playerLevel >= marks.back()) return 8;
    for (int k = static_cast<int>(marks.size()) - 2; k >= 0; --k) {
        if (playerLevel >= marks[static_cast<std::size_t>(k)]) return 3 + k;
    }
    return 2;
}

int WaveController::MapHeroIndex(int storedIndex) {
    static constexpr std::array<int, 4> kMapped{1, 3, 2, 0};
    // An index outside the table is returned unchanged.
    if (storedIndex < 0 || storedIndex >= static_cast<int>(kMapped.size())) return storedIndex;
    return kMapped[static_cast<std::size_t>(storedIndex)];
}

void WaveController::SetWaveBarbarian() {
    ClearSchedule();
    const auto& types = EnemyPrefsController::ArmySoldiers;
    const auto& counts = EnemyPrefsController::ArmySoldiersPerCohort;
    const auto& secondLevel = EnemyPrefsController::AreArmySoldiersSecondLevel;
    const Faction faction = EnemyPrefsController::FactionSelected;
    const int slots = std::min(static_cast<int>(types.size()), WaveRoman::kSlots);
    for (int i = 0; i < slots; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The loop is bounded by the types alone, so the two other lists are checked for each
        // slot. A refused slot leaves its place in the row empty.
        if (at >= counts.size() || at >= secondLevel.size() || counts[at] < 0) {
            engine::Log::Error("WaveController: colony army slot " + std::to_string(i) +
                               " refused: no valid soldier count");
            continue;
        }
        const bool siege = types[at] == UnitType::Siege;
        // For a siege unit the stored count serves as its level, and the second-level flag becomes
        // the hero flag instead of the level.
        const int level = siege ? counts[at] : (secondLevel[at] ? 1 : 0);
        AddEntry(RowTime(i), faction, ClampArmyCount(counts[at]), static_cast<int>(types[at]),
                 i % WaveRoman::kSlotsPerRow, level, siege && secondLevel[at]);
    }
    SpawnInitialRow();
    if (uiWaveController) uiWaveController->UpdateTopBar(BarType::Invasion, faction, {});
}

void WaveController::SetWaveRoman() {
    ClearSchedule();
    engine::Ref<WaveRoman> army = ZandoltInjector::the().InjectInstance<WaveRoman>();
    if (army) {
        const int size = RomanCohortSize(PlayerPrefsController::playerLevel);
        const int slots = std::min({static_cast<int>(army->UnitTypeSelected().size()),
                                    static_cast<int>(army->UnitsFactionSelected().size()),
                                    static_cast<int>(army->UnitIndexSelected().size()),
                                    static_cast<int>(army->UnitLevelSelected().size()), WaveRoman::kSlots});
        for (int i = 0; i < slots; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const ArmyType kind = army->UnitTypeSelected()[at];
            if (kind == ArmyType::None) continue;
            AddEntry(RowTime(i), army->UnitsFactionSelected()[at], size, army->UnitIndexSelected()[at],
                     i % WaveRoman::kSlotsPerRow, army->UnitLevelSelected()[at], kind == ArmyType::Heroe);
        }
    } else {
        engine::Log::Error("WaveController: no invasion army registered");
    }
    SpawnInitialRow();
    if (uiWaveController) uiWaveController->UpdateTopBar(BarType::Invasion, Faction::Roman, {});
}

void WaveController::SpawnInitialRow() {
    // Takes the entries whose mark is at or above the value the countdown will start from. Update
    // would otherwise release them in its first frame, no longer flagged as the initial army.
    while (!waveCohortTime.empty() && waveCohortTime.front() >= Config::waveRomanTime) {
        SpawnEntry(0, true);
        RemoveUnitAtIndex(0);
    }
}

void WaveController::StartWaveRoman() {
    // The front row has already left the schedule, so only the cohorts still waiting are counted.
    if (upgradesController) upgradesController->ReserveForWave(waveCohortPosition.size());
    isWavePlaying_ = true;
    waveTime_ = waveTimeActual_ = Config::waveRomanTime;
}

void WaveController::StartWaveDefend() {
    StartWaveRoman();
}

void WaveController::SpawnEntry(int index, bool isInitialArmy) {
    // Both callers remove the entry after this call, so their loops end even when nothing is
    // spawned.
    if (!upgradesController) return;
    const auto at = static_cast<std::size_t>(index);
    const WorldScreen screen = MainController::worldScreen;
    const int position = waveCohortPosition[at];
    if (IsAttackScreen(screen)) {
        if (waveCohortIsHero[at]) {
            upgradesController->SpawnHeroAndUnits(isInitialArmy, MapHeroIndex(waveCohortType[at]), position,
                                                  CohortStance::Attacker);
            return;
        }
        if (!isInitialArmy) engine::Log::Info("bbbbbbbbbbbbbbbbbbbbbbb");
        upgradesController->SpawnUnitRoman(isInitialArmy, position, CohortStance::Attacker,
                                           waveCohortFaction[at], static_cast<UnitType>(waveCohortType[at]),
                                           waveCohortLevel[at], nullptr);
        return;
    }
    upgradesController->SpawnUnitBarbarian(isInitialArmy, CohortStance::Attacker, waveCohortFaction[at],
                                           static_cast<UnitType>(waveCohortType[at]), waveCohortLevel[at],
                                           waveCohortSize[at], position, waveCohortIsHero[at]);
}

void WaveController::Update() {
    if (!isWavePlaying_) return;
    waveTimeActual_ -= engine::Time::deltaTime();
    // Every cohort of one line shares its mark and enters in the same frame.
    while (!waveCohortTime.empty() && waveTimeActual_ <= waveCohortTime.front()) {
        SpawnEntry(0, false);
        RemoveUnitAtIndex(0);
    }
    // Tested after the loop, so a cohort with the mark 0, such as the last of a horde, still
    // enters in the frame that ends the countdown.
    if (waveTimeActual_ <= 0.0f) {
        waveTimeActual_ = 0.0f;
        isWavePlaying_ = false;
    }
}

void WaveController::FinishWave() {
    isWavePlaying_ = false;
    if (upgradesController) upgradesController->DestroyAllCohorts();
    waveTime_ = waveTimeActual_ = 1.0f;
}

}  // namespace game
