/*
 * Loads the main scene, sets wall, archer or enemy levels, lets the upgrades controller build, and
 * compares the pieces found in the scene with the ones expected. Built() yields a map from
 * resource path to count, for exact sets, while CountBuilt sums over a family of paths. The camp
 * tests start from a loaded Upgrade screen and rebuild through Purchase or SetInitialStructure.
 * The map tests write the enemy preferences first and load the Attack or Defend screen afterwards,
 * because the city is built during that load. Levels live in static preference classes, so
 * whatever a test writes there must be in place before the build that reads it.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "CampSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortTemplates.h"
#include "game/battle/GateController.h"
#include "game/battle/MainController.h"
#include "game/battle/UpgradesController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"

namespace battletest {
namespace {

using Paths = std::map<std::string, int>;
using game::EnemyPrefsController;
using game::PlayerPrefsController;

class UpgradesControllerCampTest : public CampSceneTest {
  protected:
    // The player level is written after the scene has loaded, so it applies to the rebuilds the
    // tests ask for and not to the load itself.
    void SetUp() override {
        CampSceneTest::SetUp();
        LoadMainScene(game::WorldScreen::Upgrade);
        PlayerPrefsController::playerLevel = 1;
    }
};

// One row of the camp table. The expected map has to be complete, because it is compared for
// equality: an extra path, an absent path or a wrong count fails the row.
struct HomeBuild {
    const char* name;
    int wallLevel;
    float cameraAltitude;
    Paths expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in
// failures instead of the raw bytes of the struct.
void PrintTo(const HomeBuild& c, std::ostream* os) {
    *os << c.name;
}

class HomeBuildTable : public UpgradesControllerCampTest, public testing::WithParamInterface<HomeBuild> {};

// The whole camp at a wall level: every piece the builder placed, and nothing else.
TEST_P(HomeBuildTable, BuildsExactlyThePiecesOfTheWallLevel) {
    const HomeBuild& c = GetParam();
    // The rebuild happens inside Purchase, so the piece map, the camera altitude and the gate can
    // be read directly after it.
    Purchase(c.wallLevel);
    EXPECT_EQ(Built(), c.expected);
    EXPECT_FLOAT_EQ(Upgrades().cameraAltitude, c.cameraAltitude);
    // A gate is required at the lowest wall level too, since the NewGame row runs through the same
    // check with level 0.
    ASSERT_TRUE(Upgrades().gateController());
}

// The pieces shared by the rows for levels 0, 3 and 8. From level 21 the background and the tavern
// use other models, so those rows spell out their whole map.
const Paths kCommon0{{"Scenarios/Back_Roman_0", 1}, {"Scenarios/tavern_0", 1}, {"Soldiers/General/General_0", 1}};

// The base is taken by value, so kCommon0 stays as it is for the next row. Counts are added: a
// path missing from the base starts at 0, and one present in both maps would get the sum of the
// two counts.
Paths With(Paths base, const Paths& more) {
    for (const auto& [p, n] : more) base[p] += n;
    return base;
}

// Rows are chosen around changes. Level 3 adds a tower to the level 0 camp; level 8 moves wall,
// trench and tower to their next model and lifts the camera from 18.5 to 18.75. Level 22 differs
// from 21 in just two ways: Trench_1 becomes Trench_2 and Bridge_0 appears. Level 170 checks six
// towers and two catapults, each kind counted under a single path.
INSTANTIATE_TEST_SUITE_P(
    WallLevels, HomeBuildTable,
    testing::Values(
        HomeBuild{"NewGame", 0, 18.5f, With(kCommon0, {{"Walls/WallLvl0", 1}, {"Pitch/Trench_0", 1}})},
        HomeBuild{"Level3FirstTower", 3, 18.5f,
                  With(kCommon0, {{"Walls/WallLvl0", 1}, {"Pitch/Trench_0", 1}, {"Towers/Tower_0", 1}})},
        HomeBuild{"Level8TowerRaised", 8, 18.75f,
                  With(kCommon0, {{"Walls/WallLvl1", 1}, {"Pitch/Trench_1", 1}, {"Towers/Tower_1", 1}})},
        HomeBuild{"Level21FirstCatapult", 21, 18.75f,
                  {{"Scenarios/Back_Roman_2", 1},
                   {"Scenarios/tavern_1", 1},
                   {"Soldiers/General/General_0", 1},
                   {"Walls/WallLvl1", 1},
                   {"Pitch/Trench_1", 1},
                   {"Towers/Tower_1", 2},
                   {"Pitch/Torch_0", 1},
                   {"Catapults/Catapult_0", 1},
                   {"Pitch/Stake_0", 1},
                   {"Tavern/Tavern", 1}}},
        HomeBuild{"Level22BridgeAndTrench2", 22, 18.75f,
                  {{"Scenarios/Back_Roman_2", 1},
                   {"Scenarios/tavern_1", 1},
                   {"Soldiers/General/General_0", 1},
                   {"Walls/WallLvl1", 1},
                   {"Pitch/Trench_2", 1},
                   {"Pitch/Bridge_0", 1},
                   {"Towers/Tower_1", 2},
                   {"Pitch/Torch_0", 1},
                   {"Catapults/Catapult_0", 1},
                   {"Pitch/Stake_0", 1},
                   {"Tavern/Tavern", 1}}},
        HomeBuild{"Level170Everything", 170, 19.65f,
                  {{"Scenarios/Back_Roman_19", 1},
                   {"Scenarios/tavern_5", 1},
                   {"Soldiers/General/General_0", 1},
                   {"Walls/WallLvl3", 1},
                   {"Pitch/Trench_2", 1},
                   {"Pitch/Bridge_2", 1},
                   {"Pitch/Bridge_2_Complement", 1},
                   {"Towers/Tower_3", 6},
                   {"Pitch/Torch_0", 1},
                   {"Pitch/Torch_1", 1},
                   {"Catapults/Catapult_0", 2},
                   {"Pitch/Stake_0", 1},
                   {"Pitch/Stake_1", 1},
                   {"Pitch/Stake_2", 1},
                   {"Tavern/Tavern", 1}}}),
    [](const testing::TestParamInfo<HomeBuild>& info) { return std::string(info.param.name); });

// With 20 slots, archer level 20 puts WallArcher_0 in each one. Level 21 has no free slot left, so
// it wraps round to slot 0 and raises its model to WallArcher_1, leaving 19 of the old model and
// still 20 archers in total.
TEST_F(UpgradesControllerCampTest, AnArcherLevelPastTheSlotsRaisesOnlyTheFirstSlotsModel) {
    const int slots = static_cast<int>(Upgrades().wallArchersTransform.size());
    ASSERT_EQ(slots, 20);
    Purchase(40, 20);
    EXPECT_EQ(CountBuilt("Soldiers/Roman/WallArcher/WallArcher_0"), 20);
    Purchase(40, 21);
    const Paths built = Built();
    EXPECT_EQ(built.at("Soldiers/Roman/WallArcher/WallArcher_1"), 1);
    EXPECT_EQ(built.at("Soldiers/Roman/WallArcher/WallArcher_0"), 19);
    // Slot 0 holds the new model, as a child of its slot, on the walkway of the wall model.
    const auto& slot0 = Upgrades().wallArchersObject[0].object;
    ASSERT_TRUE(slot0);
    EXPECT_EQ(slot0->GetComponent<CampPiece>()->path, "Soldiers/Roman/WallArcher/WallArcher_1");
    // The parent is compared by address, so an archer standing at the right place but attached to
    // another object would fail.
    EXPECT_EQ(slot0->transform().parent(), Upgrades().wallArchersTransform[0].get());
    EXPECT_FLOAT_EQ(Upgrades().wallArchersLeftParentTransform->position().y, 1.22f);
}

TEST_F(UpgradesControllerCampTest, AnUnchangedRebuildReplacesNothingAndStandsTheGateAgain) {
    Purchase(170, 30);
    // These addresses are just compared later, not followed, so the list stays usable even if a
    // rebuild had destroyed some of the objects.
    std::vector<engine::GameObject*> before;
    for (CampPiece* piece : engine::FindObjectsOfType<CampPiece>()) before.push_back(&piece->gameObject());
    engine::Ref<game::GateController> gate = Upgrades().gateController();
    // With one point of life left, a hit of 5 is enough to bring the gate down, so the second
    // purchase meets a destroyed gate.
    Main().gateLifeActual = 1.0f;
    gate->Hitted(5.0f);
    ASSERT_TRUE(gate->isDestroyed);
    Step();
    // The same levels as before: nothing needs replacing, so the gate has to be restored in place
    // rather than through a new wall.
    Purchase(170, 30);
    EXPECT_TRUE(gate);  // the same wall stands
    EXPECT_EQ(Upgrades().gateController().get(), gate.get());
    EXPECT_FALSE(gate->isDestroyed);
    EXPECT_TRUE(gate->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(Main().gateLifeActual, Main().gateLife);  // the life is refilled with the rebuild
    EXPECT_EQ(CountBuilt("Walls/BrokenDoor"), 0);
    std::vector<engine::GameObject*> after;
    for (CampPiece* piece : engine::FindObjectsOfType<CampPiece>()) after.push_back(&piece->gameObject());
    // Vector equality covers the order as well as the addresses, so a piece destroyed and built
    // again under the same path would show up here.
    EXPECT_EQ(after, before);
}

TEST_F(UpgradesControllerCampTest, ANewWallGoesAtOnceAndItsGateTakesTheOldOnesPlace) {
    Purchase(5);
    // A Ref tests false once its object is destroyed, which is how the test sees the old wall
    // disappear.
    engine::Ref<game::GateController> old = Upgrades().gateController();
    game::PlayerPrefsController::WallLvl = 6;
    // Called directly and with no Step before the checks, so an old wall that waited for the end
    // of the frame would still be counted. Going from level 5 to 6 changes the model to WallLvl1,
    // which forces the replacement.
    Upgrades().SetInitialStructure(false);
    // Not at the end of the frame: the old wall is gone before anything else is built.
    EXPECT_FALSE(old);
    EXPECT_EQ(CountBuilt("Walls/WallLvl"), 1);
    EXPECT_EQ(Upgrades().gateController()->gameObject().GetComponent<CampPiece>()->path, "Walls/WallLvl1");
}

// Every purchase and wave rebuilds; what a rebuild replaces is gone, so the scene only grows by what
// was bought.
TEST_F(UpgradesControllerCampTest, ManyPurchasesAndRebuildsLeaveOnlyThePiecesBought) {
    Purchase(0);
    // The baseline is taken after a purchase at level 0, so it already holds the starting camp and
    // the objects that are not pieces.
    const std::size_t start = engine::Engine::Get().objectCount();
    const int startPieces = static_cast<int>(engine::FindObjectsOfType<CampPiece>().size());
    int wall = 0;
    int archers = 0;
    // Even passes buy and odd passes rebuild, giving 100 of each. Wall and archers both end at
    // 100: the cap of 170 is not reached, and the archers arrive exactly at theirs.
    for (int i = 0; i < 200; ++i) {
        if (i % 2 == 0) {
            wall = std::min(wall + 1, 170);
            archers = std::min(archers + 1, 100);
            Purchase(wall, archers);
        } else {
            Upgrades().SetInitialStructure(true);  // a wave's end
            Step();
        }
    }
    const Paths built = Built();
    int pieces = 0;
    for (const auto& [path, n] : built) {
        pieces += n;
        // One object per built piece: walls, backgrounds, ditches and bridges are single.
        if (path.starts_with("Walls/") || path.starts_with("Scenarios/") || path.starts_with("Pitch/Trench") ||
            path.starts_with("Pitch/Bridge") || path.starts_with("Soldiers/General")) {
            EXPECT_EQ(n, 1) << path;
        }
    }
    EXPECT_EQ(CountBuilt("Walls/WallLvl"), 1);
    EXPECT_EQ(CountBuilt("Scenarios/Back_Roman_"), 1);
    EXPECT_EQ(CountBuilt("Towers/"), 5);         // wall level 100: slots 0 to 4
    // Archer level 100 still means 20 soldiers, one per slot; the levels beyond 20 go into better
    // models.
    EXPECT_EQ(CountBuilt("Soldiers/Roman/WallArcher/"), 20);
    EXPECT_EQ(CountBuilt("Pitch/Torch_"), 2);
    EXPECT_EQ(CountBuilt("Catapults/"), 2);
    // The objects beyond the start are exactly the pieces added since (each a single object).
    EXPECT_EQ(engine::Engine::Get().objectCount() - start,
              static_cast<std::size_t>(pieces - startPieces));
}

TEST_F(UpgradesControllerCampTest, ABankIsBuiltOnlyOnceItHasALevel) {
    Purchase(10);
    EXPECT_EQ(CountBuilt("Bank/"), 0);
    // The bank level is written straight to the preference store. The wall level stays at 10 in
    // both purchases, so the bank is the one thing that changes.
    engine::PlayerPrefs::SetInt("bankLvl", 2);
    Purchase(10);
    EXPECT_EQ(Built().count("Bank/bank_2"), 1u);
}

// Loads no scene in its setup, which lets each test choose the faction, levels and terrain before
// the build happens.
class UpgradesControllerMapBuildTest : public CampSceneTest {};

TEST_F(UpgradesControllerMapBuildTest, AGallicCityOfSkin1HasItsWallHeightsAndTowers) {
    EnemyPrefsController::FactionSelected = game::Faction::Gallic;
    EnemyPrefsController::WallSkin = 1;
    EnemyPrefsController::WallLvl = 40;
    // One entry per tower: two entries here give the two Tower_Gaul_1 pieces checked below.
    EnemyPrefsController::TowerAmmo = {game::TowerAmmoType::Big, game::TowerAmmoType::Big};
    LoadMainScene(game::WorldScreen::Attack);
    EXPECT_EQ(Built().count("WallsEnemy/WallGaLvl1"), 1u);
    EXPECT_FLOAT_EQ(Upgrades().wallAltitude, 1.22f);
    EXPECT_FLOAT_EQ(Upgrades().cameraAltitude, 19.25f);
    EXPECT_EQ(Built().at("TowersEnemy/Tower_Gaul_1"), 2);
    EXPECT_EQ(CountBuilt("Scenarios/"), 0);  // no camp background in a city
}

// The terrain selects the trench variant, and the bridge comes with a complement piece. In the
// home camp at wall level 22, Bridge_0 stands without one.
TEST_F(UpgradesControllerMapBuildTest, ACascadeColonyAtWallLevel30HasTheInvertedTrenchOfItsTerrain) {
    EnemyPrefsController::FactionSelected = game::Faction::Italian;
    EnemyPrefsController::TerrainSelected = game::CityTerrain::Cascade;
    EnemyPrefsController::WallLvl = 30;
    LoadMainScene(game::WorldScreen::Defend);
    EXPECT_EQ(Built().count("Pitch/Trench_2_Inverted_3"), 1u);
    EXPECT_EQ(Built().count("Pitch/Bridge_0"), 1u);
    EXPECT_EQ(Built().count("Pitch/Bridge_0_Complement"), 1u);
}

TEST_F(UpgradesControllerMapBuildTest, AnInvadedCitysStandingDefendersHoldTheirPlacesWithoutOpeningTheGate) {
    EnemyPrefsController::FactionSelected = game::Faction::Iberian;
    // These three lists are read together by index: entry 0 is a second-level spear cohort asking
    // for 12 soldiers, entry 1 a first-level archer cohort asking for none.
    EnemyPrefsController::PreSoldiersPreSpawn = {game::UnitType::Spear, game::UnitType::Archer};
    EnemyPrefsController::PreSoldiersPerCohort = {12, 0};
    EnemyPrefsController::ArePreSoldiersSecondLevel = {true, false};
    // Has to come before the load, because the defenders are spawned while the scene loads and
    // take their soldiers from these templates.
    game::RegisterCohortTemplates();  // squads with their soldiers and kinds
    LoadMainScene(game::WorldScreen::Attack);
    auto& enemies = Upgrades().cohortsEnemyArray;
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0]->stance, game::CohortStance::Defender);
    EXPECT_EQ(enemies[0]->subType, game::CohortSubType::Spear);
    EXPECT_EQ(enemies[1]->type, game::CohortType::Ranged);
    // The suffix is added when a template is instantiated. The 1 in the name comes from the
    // second-level flag of entry 0.
    EXPECT_EQ(enemies[0]->gameObject().name(), "Cohort_Spear_1(Clone)");
    EXPECT_EQ(enemies[0]->transform().position(), Upgrades().preSpawnTransform[0]->position());
    // Soldiers limited to 1 to 8.
    EXPECT_EQ(std::count(enemies[0]->deadSoldier.begin(), enemies[0]->deadSoldier.end(), false), 8);
    // The count of 0 is raised to 1, just as the 12 of the first cohort was cut to 8.
    EXPECT_EQ(std::count(enemies[1]->deadSoldier.begin(), enemies[1]->deadSoldier.end(), false), 1);
    ASSERT_TRUE(Upgrades().gateController());
    EXPECT_FALSE(Upgrades().gateController()->isOpen);
}

}  // namespace
}  // namespace battletest
