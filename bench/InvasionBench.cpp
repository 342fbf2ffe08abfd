// The real game's heaviest invasion, headless: all eighteen army slots filled with soldiers at their
// top tier, against the strongest city of the campaign (its walls, towers, catapults, wall archers,
// standing cohorts and the cohorts it keeps sending), set up as the map's city tap and the attack
// window do (EnemyPrefsController, then WaveRoman::SetData) and started with the battle's own button.
// Each frame of the fight once every row of the army has entered is timed with its heap allocations.
// Run: castra_bench --benchmark_filter=Invasion
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/app/GameSetup.h"
#include "game/app/StaticState.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/battle/WaveRoman.h"
#include "game/campaign/map/CitiesTable.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/data/RomanUnitLine.h"
#include "tools/autoplayer/AutoPlayer.h"

namespace {

using Player = game::PlayerPrefsController;
using game::ArmyType;
using game::WorldScreen;
constexpr float kFrame = 1.0f / 30.0f;

using benchsupport::EndGame;
using benchsupport::PeakResidentMb;

// The city a tap on the map sets up: the strongest of the table, as CityIcon hands it over.
int SetUpStrongestCity() {
    const auto table = game::CitiesTable::Load();
    if (!table) return -1;
    int best = -1;
    for (int i = 1; i < static_cast<int>(table->size()); ++i)
        if (best < 0 || (*table)[static_cast<std::size_t>(i)].cityStrength >
                            (*table)[static_cast<std::size_t>(best)].cityStrength)
            best = i;
    if (best < 1 ||
        best > static_cast<int>(game::ConfigPrefsController::colonyCostIndex_hardcoded.size()))
        return -1;
    const game::CityRecord& city = (*table)[static_cast<std::size_t>(best)];
    const game::CityDefenceData& c = city.defence;
    game::EnemyPrefsController::SetConfigurationInvasion(
        best, game::ConfigPrefsController::colonyCostIndex_hardcoded[static_cast<std::size_t>(best - 1)],
        city.cityTerrain, city.cityFaction, c.wallsLvl, c.wallSkinIndex, c.towerLvl, c.towerAmmoBigLvl,
        c.towerAmmoSmallLvl, c.towerAmmo, c.catapultLvl, c.catapultAmmoBigLvl, c.catapultAmmoSmallLvl,
        c.catapultAmmo, c.areArchersSecondLevel, c.archersAmount, c.archersLvl, c.allSoldiersStrengthIndex,
        c.arePreSoldiersSecondLevel, c.preSoldiersPerCohort, c.preSoldiersPreSpawn, c.areSoldiersSecondLevel,
        c.soldiersPerCohort, c.soldiersSpawnTime);
    return best;
}

// Eighteen soldier slots, each line at its top tier: melee and spears in front, horse and melee in
// the middle, archers and siege behind. The army index of a soldier line is its UnitType value.
void SetUpFullArmy() {
    constexpr int kRows[3][6] = {{2, 2, 2, 1, 1, 1}, {3, 3, 2, 2, 1, 1}, {0, 0, 0, 0, 4, 4}};
    auto tierOf = [](int index) {
        const game::RomanUnitLine lines[] = {game::RomanUnitLine::Ranged, game::RomanUnitLine::Spear,
                                             game::RomanUnitLine::Melee, game::RomanUnitLine::Mounted,
                                             game::RomanUnitLine::Siege};
        return game::RomanUnitTierCount(lines[index]) - 1;
    };
    std::vector<game::Faction> factions(game::WaveRoman::kSlots, game::Faction::Roman);
    std::vector<ArmyType> types(game::WaveRoman::kSlots, ArmyType::Soldier);
    std::vector<int> indexes, levels;
    for (const auto& row : kRows)
        for (int index : row) {
            indexes.push_back(index);
            levels.push_back(tierOf(index));
        }
    game::WaveRoman::EnsureHolder()->SetData(factions, types, indexes, levels);
}

game::UIController* Display() {
    auto* root = engine::GameObject::Find("MainController");
    return root ? root->GetComponent<game::UIController>() : nullptr;
}

bool Press(engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

template <class T>
double Count() {
    return static_cast<double>(engine::FindObjectsOfType<T>().size());
}

void BM_InvasionFullArmyStrongestCity(benchmark::State& state) {
    benchsupport::FreshGame("invasion", 120);
    game::RegisterGame();
    Player::forceTutorialDone = true;
    engine::PlayerPrefs::SetInt("IsOverTutorial", 1);
    // A general of the late game: full cohorts and every power of the attack learned.
    Player::playerLevel = 90;
    Player::GeneralTechPowers_WarCry = 1;
    Player::GeneralTechPowers_CatapultsShower = 1;
    Player::GeneralTechPowers_ArchersShower = 1;
    const int city = SetUpStrongestCity();
    SetUpFullArmy();
    game::MainController::worldScreen = WorldScreen::Attack;
    engine::SceneManager::LoadScene("MainScene");
    for (int i = 0; i < 10; ++i) engine::Engine::Get().Frame(kFrame);
    game::UIController* display = Display();
    if (display) {
        if (auto* camp = display->GetComponent<game::UICampPanel>()) camp->ButtonPressStartInvasion();
        Press(display->buttonSpeed.get());
    }
    auto fight = [&] {
        if (game::UIController* d = Display())
            for (const auto& power : d->buttonAttackPowers) Press(power.get());
    };
    // Until the last row has entered (two rows' delays of game time at the fast speed) and met the city.
    for (int i = 0; i < 30 * 40; ++i) {
        fight();
        engine::Engine::Get().Frame(kFrame);
    }
    benchsupport::TimeFrames(state, fight);
    state.counters["city"] = city;
    state.counters["objects"] = static_cast<double>(engine::Engine::Get().objectCount());
    state.counters["soldiers"] = Count<game::CohortSoldier>();
    state.counters["projectiles"] = Count<game::ArrowBehaviour>();
    state.counters["rss_peak_mb"] = PeakResidentMb();
    state.SetLabel(game::MainController::worldScreen == WorldScreen::AttackStarted ? "battle running"
                                                                                   : "battle ended early");
    EndGame();
}
BENCHMARK(BM_InvasionFullArmyStrongestCity)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
