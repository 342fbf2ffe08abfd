/*
 * Checks the camp's building rules against the game's registered templates. The main test runs the
 * path functions over wide ranges of levels, gathers the results in one set and then looks up each
 * path. The second test covers a people for whom the rules have no walls. Both need the game
 * registered in SetUp, since the lookup reads the template registry.
 */
#include "game/battle/CampBuildRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/resources/Resources.h"
#include "game/app/GameSetup.h"
#include "support/GameTest.h"

namespace {

using game::Faction;
using game::WorldScreen;
namespace camp = game::camp;

class CampBuildRulesTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterGame();
    }
};

// Every piece the rules can ask for, at every wall, archer and player level, is a template the game
// has: a camp never asks for scenery that is not there.
TEST_F(CampBuildRulesTest, EveryPathTheRulesComputeIsATemplateOfTheGame) {
    // A set, because neighbouring levels mostly give the same path. Each distinct path is looked
    // up once, and the size at the end counts different pieces.
    std::set<std::string> paths;
    const Faction peoples[] = {Faction::Italian, Faction::Gallic, Faction::Iberian, Faction::Carthaginian};
    for (int w = 0; w <= 200; ++w) {
        const camp::WallModel home = camp::HomeWall(w);
        paths.insert(camp::WallPath(WorldScreen::Upgrade, Faction::Roman, home.wallLvl));
        paths.insert("Scenarios/Back_Roman_" + std::to_string(camp::BackgroundIndex(w)));
        paths.insert("Scenarios/tavern_" + std::to_string(camp::TavernBackgroundIndex(w)));
        // A negative level means that the slot has no tower at this wall level, so no path is
        // asked for.
        for (int slot = 0; slot < camp::kTowerSlots; ++slot)
            if (int level = camp::HomeTowerLevel(slot, w); level >= 0) paths.insert(camp::HomeTowerPath(level));
        for (int slot = 0; slot < camp::kTorchSlots; ++slot) paths.insert(camp::TorchPath(slot, w));
        for (int slot = 0; slot < camp::kStakeSlots; ++slot) paths.insert(camp::StakePath(slot, w));
        paths.insert(camp::BridgePath(w));
        paths.insert(camp::BridgeComplementPath(w));
        paths.insert(camp::TrenchPath(true, w, game::CityTerrain::Beach));
        // The loop takes Cascade as the last terrain and the values as running from 0 without
        // gaps. A terrain added after it would not be covered.
        for (int t = 0; t <= static_cast<int>(game::CityTerrain::Cascade); ++t)
            paths.insert(camp::TrenchPath(false, w, static_cast<game::CityTerrain>(t)));
    }
    // Archers are tried with a full row of 20 slots. A negative model marks a slot that stays
    // empty.
    for (int level = 1; level <= 100; ++level)
        for (int slot = 0; slot < 20; ++slot)
            if (int model = camp::ArcherModel(level, slot, 20); model >= 0) paths.insert(camp::RomanArcherPath(model));
    for (int playerLevel = 0; playerLevel <= 60; ++playerLevel) paths.insert(camp::GeneralPath(playerLevel));
    for (Faction people : peoples) {
        for (int skin = 0; skin < 4; ++skin) {
            paths.insert(camp::WallPath(WorldScreen::Attack, people, skin));
            paths.insert(camp::EnemyTowerPath(people, skin));
        }
        for (bool second : {false, true}) paths.insert(camp::EnemyArcherPath(people, second));
    }
    // The rules answer with an empty path where nothing is to be built, for example for a Roman
    // enemy wall. That is no template, so it is dropped before the lookup.
    paths.erase("");
    for (const std::string& path : paths) EXPECT_TRUE(engine::Resources::HasTemplate(path)) << path;
    // Without this, rules that answered with almost nothing but empty paths would pass the loop
    // above.
    EXPECT_GT(paths.size(), 60u);
}

// "No piece" takes two forms here: the path functions return an empty string, and the wall's
// measures come back as an empty optional.
TEST_F(CampBuildRulesTest, APeopleWithoutWallsHasNoWallTowerOrHeights) {
    EXPECT_EQ(camp::WallPath(WorldScreen::Defend, Faction::Roman, 1), "");
    EXPECT_EQ(camp::EnemyTowerPath(Faction::Roman, 1), "");
    EXPECT_FALSE(camp::EnemyWall(Faction::Roman, 1).has_value());
}

}  // namespace
