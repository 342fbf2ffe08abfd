/*
 * Checks that the paths the game computes for its battle pieces each have a template that builds
 * without logging an error. One function per family walks the rule for its paths over the full
 * range of levels and gathers the results in a set, which folds the many levels that share a model
 * into one path. The table kRules turns these functions into test cases, and a single test body
 * resolves, builds and destroys each path. The rules are written out a second time here on
 * purpose, so a change to a rule in the game must be made here too.
 */
#include "game/battle/BattleTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "game/app/GameSetup.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/CityTerrain.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "support/GameTest.h"

namespace {

using Paths = std::set<std::string>;

// The highest levels the balance reaches.
const int kMaxWall = std::accumulate(game::BalancePrefsController::upgrades_Walls.begin(),
                                     game::BalancePrefsController::upgrades_Walls.end(), 0);
// The balance table holds the gain of each upgrade, so the sum is the level reached once all are
// bought: gains of 1, 2 and 3 would give 6.
const int kMaxArchers = std::accumulate(game::BalancePrefsController::upgrades_Archers.begin(),
                                        game::BalancePrefsController::upgrades_Archers.end(), 0);
constexpr int kArcherSlots = 20;
constexpr int kMaxBank = 20;

// The soldiers' and towers' paths use the full folder names, the walls' and gates' paths the
// two-letter codes. The two tables are walked separately.
const char* const kPeopleFolders[] = {"Italian", "Gaul", "Iberian", "Carthaginian"};
const char* const kEnemyCodes[] = {"It", "Ga", "Ib", "Ca"};

// The steps fall at 6, 36 and 96: level 5 gives model 0, 6 and 35 give 1, 36 and 95 give 2, and 96
// gives 3.
int HomeWallModel(int w) { return w < 6 ? 0 : w <= 35 ? 1 : w <= 95 ? 2 : 3; }

// The path rules as the camp builder, the gate, the towers, the spawner and the wave bar compute
// them, each walked over its whole range. Written from the rules, not from the builders.
Paths Walls() {
    Paths p;
    for (int w = 0; w <= kMaxWall; ++w) p.insert("Walls/WallLvl" + std::to_string(HomeWallModel(w)));
    for (const char* code : kEnemyCodes)
        for (int skin = 0; skin < 4; ++skin) p.insert(std::string("WallsEnemy/Wall") + code + "Lvl" + std::to_string(skin));
    return p;
}
// Four levels for the home gate and for each of the four peoples, 20 paths in all.
Paths BrokenGates() {
    Paths p;
    for (int level = 0; level < 4; ++level) {
        p.insert("Walls/BrokenDoorLvl" + std::to_string(level));
        for (const char* code : kEnemyCodes) p.insert(std::string("WallsEnemy/BrokenDoor") + code + "Lvl" + std::to_string(level));
    }
    return p;
}
Paths Backgrounds() {
    Paths p;
    for (int w = 0; w <= kMaxWall; ++w) {
        // Spreads the wall levels over backgrounds 0 to 19 and cuts off the fraction: level 85
        // gives t = 0.5 and 9.5, hence 9. Picture 19 is reached at level 170, and the clamp holds
        // it there for higher ones.
        const float t = std::clamp(static_cast<float>(w) / 170.0f, 0.0f, 1.0f);
        p.insert("Scenarios/Back_Roman_" + std::to_string(static_cast<int>(19.0f * t)));
        int tavern = 0;
        // Counts the conditions already met and stops at the first that is not, so the list must
        // be in rising order. A condition c is met from wall level c - 1 on.
        for (int c : game::ConfigPrefsController::tavernWallUnlockCondition) {
            if (w < c - 1) break;
            ++tavern;
        }
        p.insert("Scenarios/tavern_" + std::to_string(tavern));
    }
    for (const char* s : {"Scenario_Roman", "Scenario_2", "Scenario_3", "Scenario_4", "Scenario_5", "Scenario_6",
                          "Scenario_7", "Scenario_8"})
        p.insert(std::string("Scenarios/") + s);
    return p;
}
Paths BankAndTavern() {
    Paths p{"Tavern/Tavern"};
    for (int level = 0; level <= kMaxBank; ++level) p.insert("Bank/bank_" + std::to_string(level));
    return p;
}
Paths WallArchers() {
    Paths p;
    // Archers improve one place at a time, in rounds of 20 levels. At level 20 all places hold
    // model 0; at level 21 place 0 fails 21 < 21 and takes model 1, while place 1 still passes 21
    // < 22 and keeps model 0. The break keeps the lowest model that fits.
    for (int l = 0; l <= kMaxArchers; ++l)
        for (int i = 0; i < std::min(l, kArcherSlots); ++i)
            for (int j = 0; j <= 4; ++j)
                if (l < i + 1 + (j + 1) * kArcherSlots) {
                    p.insert("Soldiers/Roman/WallArcher/WallArcher_" + std::to_string(j));
                    break;
                }
    for (const char* f : kPeopleFolders)
        for (int second = 0; second < 2; ++second)
            p.insert(std::string("Soldiers/") + f + "/WallArcher/WallArcher_" + std::to_string(second));
    return p;
}
Paths Towers() {
    // One row per tower place, one column per tower level, holding the wall level from which it
    // stands; -1 marks a level that place does not have. The last column reached wins: in the
    // first row wall level 7 gives tower 0, 8 gives 1 and 40 gives 2. In the second row nothing
    // stands before 12, and the tower starts at level 1.
    static constexpr int kFrom[6][4] = {{3, 8, 40, 102},         {-1, 12, 44, 108}, {-1, 30, 48, 114},
                                        {-1, -1, 68, 120},       {-1, -1, 88, 126}, {-1, -1, -1, 144}};
    Paths p;
    for (int w = 0; w <= kMaxWall; ++w)
        for (const auto& slot : kFrom) {
            int level = -1;
            for (int k = 0; k < 4; ++k)
                if (slot[k] >= 0 && w >= slot[k]) level = k;
            if (level >= 0) p.insert("Towers/Tower_" + std::to_string(level));
        }
    for (const char* f : kPeopleFolders)
        for (int skin = 0; skin < 4; ++skin) p.insert(std::string("TowersEnemy/Tower_") + f + "_" + std::to_string(skin));
    return p;
}
Paths Pitch() {
    Paths p{"Catapults/Catapult_0"};
    // Several terrains share a digit, so the seven entries yield four different inverted trenches
    // for each trench size.
    const int digits[] = {1, 0, 0, 2, 0, 1, 3};  // by terrain, Beach to Cascade
    for (int w = 0; w <= kMaxWall; ++w) {
        // Wall levels 0 to 3 give trench 0, 4 to 21 give trench 1, and 22 upwards trench 2.
        const std::string n = w < 4 ? "0" : w < 22 ? "1" : "2";
        p.insert("Pitch/Trench_" + n);
        for (int d : digits) p.insert("Pitch/Trench_" + n + "_Inverted_" + std::to_string(d));
        // The bridge and its complement change at different levels, so their numbers can differ:
        // wall level 60 gives Bridge_1 together with Bridge_0_Complement.
        if (w >= 22) p.insert(std::string("Pitch/Bridge_") + (w >= 138 ? "2" : w >= 52 ? "1" : "0"));
        if (w >= 26) p.insert(std::string("Pitch/Bridge_") + (w >= 162 ? "2" : w >= 72 ? "1" : "0") + "_Complement");
        if (w >= 84) p.insert("Pitch/Stake_2");
        if (w >= 34) p.insert("Pitch/Stake_1");
        if (w >= 16) p.insert("Pitch/Stake_0");
        // The comparison is strict, so the first torch stands from level 14, and the second joins
        // it from 60.
        if (w > 13) p.insert("Pitch/Torch_0");
        if (w > 13 && w >= 60) p.insert("Pitch/Torch_1");
    }
    return p;
}
Paths General() {
    Paths p;
    // The figure changes at levels 15, 25 and 35: level 14 still gives 0, and 15 gives 1.
    for (int level = 0; level <= game::BalancePrefsController::experience_Max_Level; ++level)
        p.insert("Soldiers/General/General_" + std::to_string(level < 15 ? 0 : level < 25 ? 1 : level < 35 ? 2 : 3));
    return p;
}
Paths PowersAndEffects() {
    Paths p{"Powers/BouldersShower",          "Powers/ArrowsShower",          "Particles/ParticlesWarCry",
            "Particles/ParticlesWarCryEffect", "Particles/ParticlesSurrender", "Particles/ParticlesCriticalHit",
            "Particles/ParticlesBleed"};
    // Perks count from 1 and the particle paths from 0, so perk 7 maps to ParticlesHero_6.
    for (int perk = 1; perk <= 7; ++perk) p.insert("Particles/ParticlesHero_" + std::to_string(perk - 1));
    return p;
}
Paths WaveIcons() {
    Paths p{"Canvas/WaveIcons/WaveIcon_Carthaginian_Elephant"};
    // Five prefixes times five unit kinds make 25 icons; the elephant above is the one that falls
    // outside the pattern.
    for (const char* f : {"", "Italian_", "Gaul_", "Iberian_", "Carthaginian_"})
        for (const char* l : {"Ranged", "Spear", "Melee", "Mounted", "Siege"})
            p.insert(std::string("Canvas/WaveIcons/WaveIcon_") + f + l);
    return p;
}
// What the spawner and the camp builder load for cohorts, registered beside the cohort.
Paths Units() {
    Paths p;
    const char* const lines[] = {"Ranged/Cohort_Ranged_", "Spear/Cohort_Spear_", "Melee/Cohort_Melee_",
                                 "Mounted/Cohort_Mounted_"};
    // Runs parallel to the lines array: entry l of one belongs to entry l of the other, so both
    // must keep the same order. The level counts come from the game's own tech tables, and a
    // longer table widens the check by itself.
    const size_t romanLevels[] = {game::PlayerPrefsController::UnitsTechRanged.size(),
                                  game::PlayerPrefsController::UnitsTechSpear.size(),
                                  game::PlayerPrefsController::UnitsTechMelee.size(),
                                  game::PlayerPrefsController::UnitsTechMounted.size()};
    for (int l = 0; l < 4; ++l) {
        for (size_t level = 0; level < romanLevels[l]; ++level)
            p.insert(std::string("Soldiers/Roman/") + lines[l] + std::to_string(level));
        for (const char* f : kPeopleFolders)
            for (int level = 0; level < 2; ++level) p.insert(std::string("Soldiers/") + f + "/" + lines[l] + std::to_string(level));
    }
    for (int level = 0; level < 4; ++level) p.insert("Soldiers/Siege/BatteringRam_" + std::to_string(level));
    for (int level = 0; level < 2; ++level) p.insert("Soldiers/Siege/WarElephant_" + std::to_string(level));
    for (const char* hero : {"RomanCommander", "Gladiator", "Arcani", "BarbarianCommander", "Gladiatrix", "Vesta", "Ripper"})
        p.insert(std::string("Soldiers/Heroes/Hero_") + hero);
    return p;
}

// Holds the function and not its result, so the paths are computed when the test runs and not
// while the table is being set up.
struct PathRule {
    const char* name;
    Paths (*paths)();
    bool registeredWithTheCohort = false;
};
// Prints a rule by its name in test output, where the function pointer would say nothing.
void PrintTo(const PathRule& r, std::ostream* os) { *os << r.name; }

const PathRule kRules[] = {
    {"Walls", Walls},
    {"BrokenGates", BrokenGates},
    {"CampAndTavernBackgroundsAndLands", Backgrounds},
    {"BankAndTavern", BankAndTavern},
    {"WallArchers", WallArchers},
    {"Towers", Towers},
    {"CatapultDitchBridgesStakesTorches", Pitch},
    {"General", General},
    {"PowersAndEffects", PowersAndEffects},
    {"WaveIcons", WaveIcons},
    {"Units", Units, true},
};

class BattleTemplatesTest : public testsupport::GameTest, public ::testing::WithParamInterface<PathRule> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterGame();
    }
};

TEST_P(BattleTemplatesTest, EveryComputedPathResolvesAndBuilds) {
    const PathRule& rule = GetParam();
    const Paths paths = rule.paths();
    ASSERT_FALSE(paths.empty());
    // Probes one path, the first in sorted order, to tell whether the family is registered at all.
    // Families without the flag get no such way out and fail on a missing template.
    if (rule.registeredWithTheCohort && !engine::Resources::HasTemplate(*paths.begin()))
        GTEST_SKIP() << "the unit templates are registered with the cohort";
    // Taken before the loop, so that errors logged earlier, for example during set-up, are not
    // held against these paths.
    const int errors = engine::Log::Count(engine::LogType::Error);
    for (const std::string& path : paths) {
        EXPECT_TRUE(engine::Resources::HasTemplate(path)) << path;
        engine::GameObject* g = engine::InstantiatePath(path);
        EXPECT_NE(g, nullptr) << path;
        // Each piece is destroyed right after it is built, so that the pieces of a large family do
        // not pile up in the scene.
        if (g) engine::Destroy(g);
    }
    // A frame runs before the second count, so errors that come up in that frame are included.
    Step();
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), errors) << engine::Log::LastMessage();
}

// The rule names become part of the test names, so they must be unique and hold letters, digits or
// underscores alone.
INSTANTIATE_TEST_SUITE_P(PathRules, BattleTemplatesTest, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
