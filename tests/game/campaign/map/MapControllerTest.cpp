// The map's cities: who is shown in each mode, how a colony is dressed, and what a tapped city hands
// on, through the real scene and its shipped city table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "MapSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/campaign/map/CityConfigurationDefence.h"
#include "game/campaign/map/CityIcon.h"
#include "game/campaign/map/MapController.h"
#include "game/campaign/map/Touch_Map.h"
#include "game/campaign/map/UIDefendColonyMenu.h"
#include "game/campaign/map/UIMapController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UILayersController.h"

namespace maptest {
namespace {

using game::CityIcon;
using game::MapController;
using game::MapMode;
using Enemy = game::EnemyPrefsController;
using Player = game::PlayerPrefsController;

// Plays the map scene and compares what it shows and hands on with the city table and the player's
// progress. The starting progress, such as conquered cities or the tutorial step, is set before
// LoadMap, because the scene builds its first view from it. A tap travels from injected input to
// the city, and the coming battle's set-up ends in the Enemy statics; the tests read them back
// against the city's own CityConfigurationDefence. Windows opened by the map are counted through
// Made.
class MapControllerTest : public MapSceneTest {
  protected:
    // Gives the cities themselves plus their direct links, one step deep; the set drops cities
    // reached twice. The links are read from the live scene, so LoadMap must come first.
    std::set<int> NeighboursOf(std::initializer_list<int> cities) const {
        std::set<int> out(cities);
        for (int c : cities)
            for (const auto& n : City(c).citiesConnected) out.insert(n->CityIndex());
        return out;
    }
};

TEST_F(MapControllerTest, AFreshPlayerSeesTheCapitalAndItsNeighbours) {
    LoadMap();
    ASSERT_EQ(Map().citiesArray.size(), 121u);
    EXPECT_EQ(Shown(), NeighboursOf({0}));
    // Guards the check above, which would also pass if the table itself had lost the link from the
    // capital to city 1.
    EXPECT_TRUE(Shown().contains(1));
    // The capital takes no taps and shows no label.
    EXPECT_EQ(City(0).gameObject().GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(City(0).labelText->text(), "");
}

// A tap on a free city reaches that city alone: no two free cities' tap areas overlap on the map.
TEST_F(MapControllerTest, NoTwoFreeCitiesShareATapArea) {
    LoadMap();
    std::vector<std::pair<int, engine::Bounds>> areas;
    for (int i = 1; i < 121; ++i)
        if (auto* box = City(i).gameObject().GetComponent<engine::BoxCollider>()) areas.emplace_back(i, box->bounds());
    // Makes sure that no city escapes the pair check for want of a collider; the capital, which
    // has none, is left out by starting at 1.
    ASSERT_EQ(areas.size(), 120u);
    for (std::size_t a = 0; a < areas.size(); ++a)
        for (std::size_t b = a + 1; b < areas.size(); ++b) {
            const engine::Bounds& p = areas[a].second;
            const engine::Bounds& q = areas[b].second;
            // Boxes overlap when their centres are closer than the sum of their half sizes on both
            // axes. The small allowance lets touching boxes pass: with half widths of 0.5 and
            // centres 1.0 apart, 1.0 < 0.999 is false.
            const bool overlap = std::abs(p.center.x - q.center.x) < p.extents.x + q.extents.x - 1e-3f &&
                                 std::abs(p.center.y - q.center.y) < p.extents.y + q.extents.y - 1e-3f;
            EXPECT_FALSE(overlap) << "cities " << areas[a].first << " and " << areas[b].first;
        }
}

TEST_F(MapControllerTest, ASwitchToDefenceAndBackShowsTheSameCities) {
    Conquer({1, 2});
    LoadMap();
    const std::set<int> invasion = Shown();
    EXPECT_EQ(invasion, NeighboursOf({0, 1, 2}));

    Map().ChangeMapMode();
    EXPECT_EQ(MapController::mapMode, MapMode::DefendColony);
    // Defence mode shows held cities only; 0 is among them because SetUp marks the capital as
    // conquered.
    EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2}));

    Map().ChangeMapMode();
    EXPECT_EQ(Shown(), invasion);

    // A free city seen only as a neighbour stays shown when its colony is lost from the set.
    Player::CitiesConquered[2] = false;
    // Expecting the same set means that city 2's own neighbours stay shown too, although it no
    // longer counts as a colony.
    Map().UpdateMapStatus(false);
    EXPECT_EQ(Shown(), invasion);
}

TEST_F(MapControllerTest, TheUpgradeMarkShowsBelowLevelFourInTheInvasionModeOnly) {
    Conquer({1}, 4);
    Conquer({2}, 3);
    LoadMap();
    EXPECT_FALSE(City(1).objectPlus->activeSelf());
    EXPECT_TRUE(City(2).objectPlus->activeSelf());
    EXPECT_EQ(City(1).renderer->sprite, City(1).cityIcon[4]);
    Map().ChangeMapMode();
    EXPECT_FALSE(City(2).objectPlus->activeSelf());
    EXPECT_EQ(City(2).renderer->sprite, City(2).cityIconDefenceColony);
}

struct StarCase {
    const char* name;
    int stars;
};
void PrintTo(const StarCase& c, std::ostream* os) {
    *os << c.name;
}

class MapControllerStarsTest : public MapControllerTest, public ::testing::WithParamInterface<StarCase> {};

// A colony tapped in the defence mode hands its own set-up and the army of the stars already won, in
// the order of the set-up's arguments, and opens the window of its star count.
TEST_P(MapControllerStarsTest, ADefendedColonyHandsTheArmyOfItsStars) {
    const int stars = GetParam().stars;
    Conquer({1}, 2, stars);
    MapController::mapMode = MapMode::DefendColony;
    LoadMap();
    Step(2);
    TapCity(1);

    const game::CityConfigurationDefence& c = *City(1).cityConfigurationDefence;
    EXPECT_EQ(Enemy::LevelIndex, 1);
    EXPECT_EQ(Enemy::TerrainSelected, City(1).cityTerrain);
    EXPECT_EQ(Enemy::FactionSelected, City(1).cityFaction);
    EXPECT_EQ(Enemy::WallLvl, c.wallsLvl);
    EXPECT_EQ(Enemy::WallSkin, c.wallSkinIndex);
    EXPECT_EQ(Enemy::CityDifficultyIndex, stars);
    EXPECT_EQ(Enemy::TowerLvl, c.towerLvl);
    EXPECT_EQ(Enemy::TowerAmmo, c.towerAmmo);
    EXPECT_EQ(Enemy::CatapultAmmo, c.catapultAmmo);
    EXPECT_EQ(Enemy::ArchersAmount, c.archersAmount);
    // The arrays from here on are indexed by stars: entry 0 is the army met with no star, entry 2
    // the one met with two. With three stars no army remains to hand on, so strength 0 and empty
    // lists are expected.
    const int strengths[] = {c.armySoldiersStrengthIndex_0, c.armySoldiersStrengthIndex_1,
                             c.armySoldiersStrengthIndex_2, 0};
    const std::vector<game::UnitType>* armies[] = {&c.armySoldiers_0, &c.armySoldiers_1, &c.armySoldiers_2,
                                                   nullptr};
    const std::vector<int>* counts[] = {&c.armySoldiersPerCohort_0, &c.armySoldiersPerCohort_1,
                                        &c.armySoldiersPerCohort_2, nullptr};
    EXPECT_EQ(Enemy::AllSoldiersStrengthIndex, strengths[stars]);
    EXPECT_EQ(Enemy::ArmySoldiers, armies[stars] ? *armies[stars] : std::vector<game::UnitType>{});
    EXPECT_EQ(Enemy::ArmySoldiersPerCohort, counts[stars] ? *counts[stars] : std::vector<int>{});

    // Has to match the path that SetUp registers with DEFEND_COLONY_DONE_SUFFIX. Counts are kept
    // by exact path, so the longer one is not counted under the plain one.
    const std::string done = std::string(game::UIMapController::DEFEND_COLONY_PATH) + "Done";
    EXPECT_EQ(Made(game::UIMapController::DEFEND_COLONY_PATH), stars < 3 ? 1 : 0);
    EXPECT_EQ(Made(done), stars < 3 ? 0 : 1);
    auto menus = engine::FindObjectsOfType<game::UIDefendColonyMenu>();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0]->cityIcon.get(), &City(1));
}
INSTANTIATE_TEST_SUITE_P(Stars, MapControllerStarsTest,
                         ::testing::Values(StarCase{"NoStar", 0}, StarCase{"OneStar", 1},
                                           StarCase{"TwoStars", 2}, StarCase{"ThreeStars", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapControllerTest, AFreeCityHandsItsInvasionSetUpWithItsCostIndex) {
    Conquer({1});
    LoadMap();
    // Takes whichever city the table links last to city 1; the check below stops the test if that
    // one is already held, since the invasion set-up needs a free city.
    const int target = City(1).citiesConnected.back()->CityIndex();
    ASSERT_FALSE(City(target).isConquered);
    Step(2);
    TapCity(target);
    const game::CityConfigurationDefence& c = *City(target).cityConfigurationDefence;
    EXPECT_EQ(Enemy::LevelIndex, target);
    EXPECT_EQ(Enemy::CityCostIndex,
              game::ConfigPrefsController::colonyCostIndex_hardcoded[static_cast<std::size_t>(target - 1)]);
    EXPECT_EQ(Enemy::TerrainSelected, City(target).cityTerrain);
    EXPECT_EQ(Enemy::WallLvl, c.wallsLvl);
    EXPECT_EQ(Enemy::CatapultLvl, c.catapultLvl);
    EXPECT_EQ(Enemy::AllSoldiersStrengthIndex, c.allSoldiersStrengthIndex);
    EXPECT_EQ(Enemy::PreSoldiersPreSpawn, c.preSoldiersPreSpawn);
    EXPECT_EQ(Enemy::PreSoldiersPerCohort, c.preSoldiersPerCohort);
    EXPECT_EQ(Enemy::SoldiersPerCohort, c.soldiersPerCohort);
    EXPECT_FLOAT_EQ(Enemy::SoldiersSpawnTime, c.soldiersSpawnTime);
    // The camera is kept where the city was tapped, for the return from the battle.
    EXPECT_EQ(game::Touch_Map::LastPositionCamera, Camera().transform().position());
}

TEST_F(MapControllerTest, TapsAreRefusedUnderAWindowAndOnTheCapital) {
    LoadMap();
    Step(2);
    auto stack = game::ZandoltInjector::the().InjectInstance<game::UILayersController>();
    ASSERT_TRUE(stack);
    engine::GameObject* window = engine::GameObject::Create("Window");
    stack->AddLayer(window, false);
    TapCity(1);
    EXPECT_EQ(Enemy::LevelIndex, 0);
    EXPECT_EQ(Enemy::WallLvl, 0);
    stack->CloseLastLayer(true);
    Step();

    // Even called directly, the capital refuses: it has no cost index.
    City(0).OnMouseUpAsButton();
    EXPECT_EQ(Enemy::WallLvl, 0);
    // The same tap now works, so the first refusal came from the window and not from a tap that
    // missed.
    TapCity(1);
    EXPECT_EQ(Enemy::LevelIndex, 1);
}

TEST_F(MapControllerTest, AfterAWonDefenceTheMapPlaysTheGemFlightsWithoutPayingAgain) {
    Conquer({30}, 1, 3);
    Player::playerGemsDirect(13);  // the battle has paid the third star's 3 gems
    // The map learns which city was defended from LevelIndex and that the defence was won from the
    // flag, so both are set before the load.
    Enemy::LevelIndex = 30;
    MapController::ComingFromDefenceVictory = true;
    LoadMap();
    EXPECT_EQ(Made(game::UIMapController::VICTORY_CRYSTALS_PATH), 3);
    // A second payment of the 3 gems would show as 16 here.
    EXPECT_EQ(Player::playerGems(), 13);
    // The flag is used up by the load, so a later visit does not replay the flights.
    EXPECT_FALSE(MapController::ComingFromDefenceVictory);
}

TEST_F(MapControllerTest, TheTutorialsFirstVisitShowsTheCapitalAndAPulsingFirstCity) {
    AtTutorialStep(19);
    LoadMap();
    EXPECT_TRUE(Map().isFirstTutorialVisit);
    EXPECT_EQ(Shown(), (std::set<int>{0, 1}));
    Step(15);
    // The resting scale is 0.5, so a smaller one means the pulse is running.
    EXPECT_LT(City(1).transform().localScale().x, 0.5f);
}

TEST_F(MapControllerTest, AtStepTwentyFiveOnlyTheFirstCityAnswersAndOpensItsUpgrade) {
    AtTutorialStep(25);
    Conquer({1});
    LoadMap();
    Step(2);
    const int other = City(1).citiesConnected.back()->CityIndex();
    TapCity(other);
    EXPECT_EQ(Enemy::LevelIndex, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TutorialStep_30", 0), 0);
    TapCity(1);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("TutorialStep_30"));
}

TEST_F(MapControllerTest, ClosingTheUpgradeWindowAtStepTwentySixStopsThePulse) {
    // Starting at step 23 sets the pulse going; step 26 is set later, in the running scene, so
    // that closing the window meets a pulse to stop.
    AtTutorialStep(23);
    Conquer({1});
    LoadMap();
    Step(10);
    // Without this check the final one would also pass for a city that had never pulsed.
    EXPECT_NE(City(1).transform().localScale().x, 0.5f);
    AtTutorialStep(26);
    Display().ButtonCloseMenu();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("TutorialStep_31"));
    Step(10);
    EXPECT_FLOAT_EQ(City(1).transform().localScale().x, 0.5f);
}

}  // namespace
}  // namespace maptest
