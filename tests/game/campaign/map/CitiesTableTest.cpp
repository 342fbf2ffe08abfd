// The city table: the shipped one loads and is playable (regions, reachability, rising difficulty),
// and a damaged one is refused whole with the city and field named.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <numeric>

#include "engine/resources/Resources.h"
#include "game/campaign/map/CitiesTable.h"
#include "game/data/ConfigPrefsController.h"
#include "support/GameTest.h"

namespace {

using game::CitiesTable;
using game::CityRecord;
using game::Faction;
using nlohmann::json;

// Checks the city table from two sides. Two tests load it through CitiesTable::Load and compare
// the records with fixed region bounds, with the cost index and with each other. The parametrised
// test takes the table as JSON, lets a Damage case edit it, dumps it back to text and expects
// CitiesTable::Parse to fail with a matching error. City numbers are positions in the array: the
// capital is 0, the other cities 1 to 120.
class CitiesTableTest : public testsupport::GameTest {
  protected:
    static json Shipped() { return json::parse(*engine::Resources::LoadText(CitiesTable::TABLE_PATH)); }
    // The cost list has no entry for the capital, so city 1 sits at index 0 and city 120 at index
    // 119. Passing 0 would turn into a huge index through the unsigned cast.
    static int Cost(int city) {
        return game::ConfigPrefsController::colonyCostIndex_hardcoded[static_cast<std::size_t>(city - 1)];
    }
};

TEST_F(CitiesTableTest, TheShippedTableHoldsThePeoplesRegions) {
    const auto cities = CitiesTable::Load();
    ASSERT_TRUE(cities);
    ASSERT_EQ(cities->size(), 121u);
    // The order of the conditions supplies the lower bounds: 34 to 55 and 100 to 108 are Gallic,
    // 56 to 77 and 109 to 114 Iberian, and what is left, 78 to 99 and 115 to 120, Carthaginian.
    auto people = [](int i) {
        if (i <= 33) return Faction::Italian;
        if (i <= 55 || (i >= 100 && i <= 108)) return Faction::Gallic;
        if (i <= 77 || (i >= 109 && i <= 114)) return Faction::Iberian;
        return Faction::Carthaginian;
    };
    // The capital is checked apart because people(0) would answer Italian.
    EXPECT_EQ((*cities)[0].cityFaction, Faction::Roman);
    for (int i = 1; i < 121; ++i)
        EXPECT_EQ((*cities)[static_cast<std::size_t>(i)].cityFaction, people(i)) << i;
    const auto& capital = (*cities)[0].citiesConnected;
    EXPECT_NE(std::find(capital.begin(), capital.end(), 1), capital.end());
}

TEST_F(CitiesTableTest, DefencesRiseWithTheCostIndexAndArmiesWithTheStars) {
    const auto cities = CitiesTable::Load();
    ASSERT_TRUE(cities);
    std::vector<int> byCost(120);
    std::iota(byCost.begin(), byCost.end(), 1);
    std::sort(byCost.begin(), byCost.end(), [](int a, int b) { return Cost(a) < Cost(b); });
    // Comparing neighbours in cost order is enough: if each step is no easier than the one before,
    // the whole chain rises. Equal values pass, so a level may hold over several cities.
    for (std::size_t k = 1; k < byCost.size(); ++k) {
        const auto& easier = (*cities)[static_cast<std::size_t>(byCost[k - 1])].defence;
        const auto& harder = (*cities)[static_cast<std::size_t>(byCost[k])].defence;
        EXPECT_LE(easier.wallsLvl, harder.wallsLvl) << byCost[k];
        EXPECT_LE(easier.towerAmmo.size(), harder.towerAmmo.size()) << byCost[k];
        EXPECT_LE(easier.allSoldiersStrengthIndex, harder.allSoldiersStrengthIndex) << byCost[k];
        EXPECT_LE(easier.armySoldiersStrengthIndex_0, harder.armySoldiersStrengthIndex_0) << byCost[k];
    }
    // Within one city the suffixes 0, 1 and 2 are the armies for that many stars already won.
    // Their strength must rise strictly, while army size is only compared between the first and
    // the last.
    for (int i = 1; i < 121; ++i) {
        const auto& d = (*cities)[static_cast<std::size_t>(i)].defence;
        EXPECT_LT(d.armySoldiersStrengthIndex_0, d.armySoldiersStrengthIndex_1) << i;
        EXPECT_LT(d.armySoldiersStrengthIndex_1, d.armySoldiersStrengthIndex_2) << i;
        EXPECT_LE(d.armySoldiers_0.size(), d.armySoldiers_2.size()) << i;
    }
}

struct Damage {
    const char* name;
    std::function<void(json&)> change;
    const char* error;  // part of the refusal
};
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// Takes the parameter through WithParamInterface because the fixture already brings the test base
// class; TestWithParam would add a second one.
class CitiesTableDamageTest : public CitiesTableTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(CitiesTableDamageTest, IsRefusedNamingTheCityAndField) {
    json table = Shipped();
    GetParam().change(table);
    std::string error;
    EXPECT_FALSE(CitiesTable::Parse(table.dump(), error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

json& D(json& t, int city) {
    return t["cities"][static_cast<std::size_t>(city)]["defence"];
}

// Expected texts for a defence field name the city twice: once for the defence record as a whole,
// once for the field inside it. TooFewCities drops the last of 121 entries, hence 120 in the
// message. NotJson dumps to a quoted string, which is valid JSON but not an object.
INSTANTIATE_TEST_SUITE_P(
    Tables, CitiesTableDamageTest,
    ::testing::Values(Damage{"TooFewCities", [](json& t) { t["cities"].erase(120); }, "holds 120 cities"},
                      Damage{"WallLook",
                             [](json& t) {
                                 D(t, 7)["wallSkinIndex"] = 4;
                             },
                             "city 7, field defence: city 7, field wallSkinIndex"},
                      Damage{"SevenTowers",
                             [](json& t) {
                                 D(t, 9)["towerAmmo"] = json::array({0, 0, 0, 0, 0, 0, 0});
                             },
                             "city 9, field defence: city 9, field towerAmmo"},
                      Damage{"StandingSiege",
                             [](json& t) {
                                 D(t, 3)["preSoldiersPreSpawn"][0] = 4;
                             },
                             "city 3, field defence: city 3, field preSoldiersPreSpawn"},
                      Damage{"NineSoldiers",
                             [](json& t) {
                                 D(t, 4)["armySoldiersPerCohort_1"][0] = 9;
                             },
                             "city 4, field defence: city 4, field armySoldiersPerCohort_1"},
                      Damage{"UnevenCohorts",
                             [](json& t) {
                                 // Adds a soldier type without a count for it, so the list no
                                 // longer matches armySoldiersPerCohort_2 in length.
                                 D(t, 5)["armySoldiers_2"].push_back(1);
                             },
                             "city 5, field defence: city 5, field armySoldiers_2"},
                      Damage{"MissingField", [](json& t) { D(t, 6).erase("archersLvl"); },
                             "city 6, field defence: city 6, field archersLvl: missing"},
                      Damage{"OffTheMap",
                             [](json& t) {
                                 t["cities"][11]["position"] = json::array({25.0, 0.0});
                             },
                             "city 11, field position"},
                      Damage{"NotANumber", [](json& t) { t["cities"][12]["cityStrength"] = "strong"; },
                             "city 12, field cityStrength"},
                      Damage{"SelfNeighbour",
                             [](json& t) { t["cities"][13]["citiesConnected"].push_back(13); },
                             "city 13, field citiesConnected"},
                      Damage{"CapitalWithoutCityOne",
                             [](json& t) {
                                 auto& links = t["cities"][0]["citiesConnected"];
                                 links.erase(std::remove(links.begin(), links.end(), json(1)), links.end());
                             },
                             "city 0, field citiesConnected: city 1"},
                      Damage{"Unreachable",
                             [](json& t) {
                                 // City 120 keeps its own links; only the links leading to it go.
                                 // That is enough to cut it off, as reachability is followed
                                 // outward from the capital.
                                 for (auto& city : t["cities"]) {
                                     auto& links = city["citiesConnected"];
                                     links.erase(std::remove(links.begin(), links.end(), json(120)),
                                                 links.end());
                                 }
                             },
                             "field citiesConnected: not reachable from the capital"},
                      Damage{"NotJson", [](json& t) { t = "cities"; }, "not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
