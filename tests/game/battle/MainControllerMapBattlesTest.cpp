// The map's battles headless, with the game's own unit templates: what the set-up screen of an
// invasion and of a colony defence shows before the player presses start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/CohortTemplates.h"
#include "game/battle/MainController.h"
#include "game/battle/WaveRoman.h"
#include "game/campaign/map/CitiesTable.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"

namespace {

using game::WorldScreen;
using Enemy = game::EnemyPrefsController;

// The name is both the printed parameter and, unchanged, the test's suffix, so it has to be unique
// and made of letters, digits or underscores, as GoogleTest requires.
struct SetUpCase {
    const char* name;
    WorldScreen screen;
    int seed;
};
void PrintTo(const SetUpCase& c, std::ostream* os) {
    *os << c.name;
}

class MapBattleSetUpTest : public battletest::BattleSceneTest,
                           public ::testing::WithParamInterface<SetUpCase> {
  protected:
    // An invaded city as the map's tap hands it over.
    static void SetUpCity(int index) {
        // `city` and `c` are references into this table, so it has to outlive the configuration
        // call below. The index is used as it is for the table but less one for the colony cost:
        // city 12 reads record 12 and cost entry 11, so index 0 must not be passed.
        const auto table = game::CitiesTable::Load();
        ASSERT_TRUE(table);
        const game::CityRecord& city = (*table)[static_cast<std::size_t>(index)];
        const game::CityDefenceData& c = city.defence;
        Enemy::SetConfigurationInvasion(
            index, game::ConfigPrefsController::colonyCostIndex_hardcoded[static_cast<std::size_t>(index - 1)],
            city.cityTerrain, city.cityFaction, c.wallsLvl, c.wallSkinIndex, c.towerLvl, c.towerAmmoBigLvl,
            c.towerAmmoSmallLvl, c.towerAmmo, c.catapultLvl, c.catapultAmmoBigLvl, c.catapultAmmoSmallLvl,
            c.catapultAmmo, c.areArchersSecondLevel, c.archersAmount, c.archersLvl, c.allSoldiersStrengthIndex,
            c.arePreSoldiersSecondLevel, c.preSoldiersPerCohort, c.preSoldiersPreSpawn, c.areSoldiersSecondLevel,
            c.soldiersPerCohort, c.soldiersSpawnTime);
    }
    // The attack window's army: every slot a soldier line, archers behind.
    static void SetUpArmy() {
        std::vector<int> lines;
        for (int row : {2, 1, 0})
            for (int i = 0; i < game::WaveRoman::kSlotsPerRow; ++i) lines.push_back(row == 0 ? 0 : 1 + i % 3);
        game::WaveRoman::EnsureHolder()->SetData(
            std::vector<game::Faction>(lines.size(), game::Faction::Roman),
            std::vector<game::ArmyType>(lines.size(), game::ArmyType::Soldier), lines,
            std::vector<int>(lines.size(), 0));
    }
    // The army that marches on a colony, as its map icon sets it up.
    static void SetUpColonyArmy() {
        Enemy::LevelIndex = 5;
        Enemy::FactionSelected = game::Faction::Gallic;
        Enemy::ArmySoldiers.clear();
        for (int i = 0; i < game::WaveRoman::kSlots; ++i)
            Enemy::ArmySoldiers.push_back(static_cast<game::UnitType>(i % 4));
        // Both lists take their length from ArmySoldiers and run parallel to it, so they have to
        // be assigned after it is filled.
        Enemy::ArmySoldiersPerCohort.assign(Enemy::ArmySoldiers.size(), 8);
        Enemy::AreArmySoldiersSecondLevel.assign(Enemy::ArmySoldiers.size(), false);
    }
};

// Both sides stand where they were put until the start button: nobody walks off and the gate is whole.
TEST_P(MapBattleSetUpTest, ThePlacedArmiesStandUntilTheStart) {
    const SetUpCase& c = GetParam();
    game::RegisterCohortTemplates();
    engine::PlayerPrefs::SetInt("playerLevel", 17);  // full cohorts
    if (c.screen == WorldScreen::Attack) {
        SetUpCity(12);
        SetUpArmy();
    } else {
        SetUpColonyArmy();
    }
    // Seeded before the load, so that random draws made while the scene is built repeat for the
    // same case.
    engine::Random::InitState(c.seed);
    LoadMainScene(c.screen);
    Step(10);
    struct Placed {
        // The Ref turns false once its soldier is destroyed, so a loss during the wait can be
        // noticed without touching a dead object.
        engine::Ref<game::CohortSoldier> soldier;
        engine::Vector3 at;
    };
    std::vector<Placed> placed;
    for (game::CohortSoldier* s : engine::FindObjectsOfType<game::CohortSoldier>())
        placed.push_back({engine::Ref<game::CohortSoldier>(s), s->transform().position()});
    // With nobody placed, the count of walkers below would be 0 and prove nothing; the gate's life
    // is checked against 0 for the same reason.
    ASSERT_GT(placed.size(), 40u) << "both sides are on the field";
    const float gateLife = Main().gateLifeActual;
    ASSERT_GT(gateLife, 0.0f);

    // 1800 steps of 1/30 s make 60 s of game time.
    Step(60 * 30, 1.0f / 30.0f);

    ASSERT_EQ(game::MainController::worldScreen, c.screen) << "still the set-up screen";
    int walked = 0;
    // A destroyed soldier counts as walked, and is tested first so that its position is not read.
    // Up to 0.5 units of drift is allowed.
    for (const Placed& p : placed)
        if (!p.soldier || engine::Vector3::Distance(p.soldier->transform().position(), p.at) > 0.5f) ++walked;
    EXPECT_EQ(walked, 0) << "of " << placed.size() << " placed soldiers";
    // Compared exactly: even a scratch on the gate would mean that fighting had begun.
    EXPECT_EQ(Main().gateLifeActual, gateLife);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MapBattleSetUpTest,
                         ::testing::Values(SetUpCase{"Invasion1", WorldScreen::Attack, 1},
                                           SetUpCase{"Invasion2", WorldScreen::Attack, 22},
                                           SetUpCase{"Invasion3", WorldScreen::Attack, 333},
                                           SetUpCase{"ColonyDefence1", WorldScreen::Defend, 1},
                                           SetUpCase{"ColonyDefence2", WorldScreen::Defend, 22},
                                           SetUpCase{"ColonyDefence3", WorldScreen::Defend, 333}),
                         [](const ::testing::TestParamInfo<SetUpCase>& info) { return info.param.name; });

}  // namespace
