/*
 * Checks that the battle set-up kept in EnemyPrefsController's static fields outlives the scene
 * that supplied it. A stub window in a map scene passes its arrays to one of two set-up calls, and
 * the main scene is then loaded in its place. In two of the tests the window changes its arrays
 * right after the call, so the expectations hold only if the lists were copied. Both calls write a
 * shared group of fields plus a group of their own, and the tests pin what each call writes as
 * well as what it leaves alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/EnemyPrefsController.h"
#include "support/GameTest.h"

namespace game {
namespace {

using E = EnemyPrefsController;

// A map window that keeps the tapped city's arrays and hands them over when the battle starts.
class CityWindowStub : public engine::Behaviour {
  public:
    std::vector<TowerAmmoType> towerAmmo{TowerAmmoType::Big, TowerAmmoType::Small, TowerAmmoType::Small};
    std::vector<CatapultAmmoType> catapultAmmo{CatapultAmmoType::Small, CatapultAmmoType::Big};
    std::vector<bool> secondLevel{true, false, true, true};
    std::vector<int> perCohort{8, 3, 5, 1};
    std::vector<UnitType> units{UnitType::Spear, UnitType::Archer, UnitType::Mounted, UnitType::Siege};

    void StartInvasion() {
        // Neighbouring integers differ, so two arguments swapped on the way to the fields would
        // show: 7 and 9, for example, must land in TowerAmmoBigLvl and TowerAmmoSmallLvl
        // respectively.
        E::SetConfigurationInvasion(17, 23, CityTerrain::Cascade, Faction::Iberian, 41, 2, 12, 7, 9,
                                    towerAmmo, 14, 5, 6, catapultAmmo, true, 11, 33, 57, secondLevel,
                                    perCohort, units, true, 6, 1.75f);
    }
    void StartDefence() {
        // The integers here are all different. The difficulty, 2, sits between the wall skin 1 and
        // the tower level 19, a place the invasion call does not have, and no city cost follows
        // the level index.
        E::SetConfigurationDefendColony(88, CityTerrain::MountainSnow, Faction::Carthaginian, 52, 1, 2, 19, 4,
                                        3, towerAmmo, 21, 8, 10, catapultAmmo, false, 6, 27, 64, secondLevel,
                                        perCohort, units);
    }
    // The window reuses its arrays for the next city.
    void Scramble() {
        // Each list ends up different in length or content: tower ammunition shrinks from three
        // entries to one, the flags are inverted, and the four cohort sizes become six zeros. A
        // stored list that still shared the window's storage could not match the expected values.
        towerAmmo.assign(1, TowerAmmoType::Big);
        catapultAmmo.clear();
        secondLevel.flip();
        perCohort.assign(6, 0);
        // Popping an empty vector is undefined, so one window can be scrambled at most four times.
        // Each visit to the map makes a new window.
        units.pop_back();
    }
};

class EnemyPrefsControllerTest : public testsupport::GameTest {
  protected:
    // Opens a map scene with the window, lets the test act on it, then loads the main scene, which
    // destroys the window.
    template <class Act>
    void FromTheMap(Act act) {
        LoadScene("MapScene",
                  [] { engine::GameObject::Create("CityWindow")->AddComponent<CityWindowStub>(); });
        auto* window = engine::GameObject::Find("CityWindow")->GetComponent<CityWindowStub>();
        // Taken while the window is alive, because it has to report the destruction afterwards.
        // The raw pointer must not be used once the next scene is loaded.
        engine::Ref<CityWindowStub> ref(window);
        act(*window);
        LoadScene("MainScene", [] { engine::GameObject::Create("Main"); });
        Step();
        // A failed ASSERT leaves only this helper, so the calling test still goes on to its own
        // expectations.
        ASSERT_FALSE(ref) << "the map's window is gone";
    }

    // Both set-up calls receive the same two ammunition lists, so one check serves both kinds of
    // battle. It expects the window's initial lists, not the scrambled ones.
    static void ExpectCityDefences() {
        EXPECT_EQ(E::TowerAmmo, (std::vector<TowerAmmoType>{TowerAmmoType::Big, TowerAmmoType::Small,
                                                            TowerAmmoType::Small}));
        EXPECT_EQ(E::CatapultAmmo,
                  (std::vector<CatapultAmmoType>{CatapultAmmoType::Small, CatapultAmmoType::Big}));
    }
};

TEST_F(EnemyPrefsControllerTest, InvasionStoresEveryArgumentAndOutlivesTheMap) {
    FromTheMap([](CityWindowStub& window) {
        window.StartInvasion();
        window.Scramble();
    });
    EXPECT_EQ(E::LevelIndex, 17);
    EXPECT_EQ(E::CityCostIndex, 23);
    EXPECT_EQ(E::TerrainSelected, CityTerrain::Cascade);
    EXPECT_EQ(E::FactionSelected, Faction::Iberian);
    EXPECT_EQ(E::WallLvl, 41);
    EXPECT_EQ(E::WallSkin, 2);
    EXPECT_EQ(E::TowerLvl, 12);
    EXPECT_EQ(E::TowerAmmoBigLvl, 7);
    EXPECT_EQ(E::TowerAmmoSmallLvl, 9);
    EXPECT_EQ(E::CatapultLvl, 14);
    EXPECT_EQ(E::CatapultAmmoBigLvl, 5);
    EXPECT_EQ(E::CatapultAmmoSmallLvl, 6);
    ExpectCityDefences();
    EXPECT_TRUE(E::AreArchersSecondLevel);
    EXPECT_EQ(E::ArchersAmount, 11);
    EXPECT_EQ(E::ArchersLvl, 33);
    EXPECT_EQ(E::AllSoldiersStrengthIndex, 57);
    EXPECT_EQ(E::ArePreSoldiersSecondLevel, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(E::PreSoldiersPerCohort, (std::vector<int>{8, 3, 5, 1}));
    EXPECT_EQ(E::PreSoldiersPreSpawn,
              (std::vector<UnitType>{UnitType::Spear, UnitType::Archer, UnitType::Mounted, UnitType::Siege}));
    EXPECT_TRUE(E::AreSoldiersSecondLevel);
    EXPECT_EQ(E::SoldiersPerCohort, 6);
    EXPECT_EQ(E::SoldiersSpawnTime, 1.75f);
    // Defence-only fields are left alone.
    EXPECT_EQ(E::CityDifficultyIndex, 0);
    // The window's units went to PreSoldiersPreSpawn instead. This emptiness, like the zero above,
    // also needs the statics to start the test without values from an earlier set-up.
    EXPECT_TRUE(E::ArmySoldiers.empty());
}

TEST_F(EnemyPrefsControllerTest, ColonyDefenceStoresEveryArgumentAndOutlivesTheMap) {
    FromTheMap([](CityWindowStub& window) {
        window.StartDefence();
        window.Scramble();
    });
    EXPECT_EQ(E::LevelIndex, 88);
    EXPECT_EQ(E::TerrainSelected, CityTerrain::MountainSnow);
    EXPECT_EQ(E::FactionSelected, Faction::Carthaginian);
    EXPECT_EQ(E::WallLvl, 52);
    EXPECT_EQ(E::WallSkin, 1);
    EXPECT_EQ(E::CityDifficultyIndex, 2);
    EXPECT_EQ(E::TowerLvl, 19);
    EXPECT_EQ(E::TowerAmmoBigLvl, 4);
    EXPECT_EQ(E::TowerAmmoSmallLvl, 3);
    EXPECT_EQ(E::CatapultLvl, 21);
    EXPECT_EQ(E::CatapultAmmoBigLvl, 8);
    EXPECT_EQ(E::CatapultAmmoSmallLvl, 10);
    ExpectCityDefences();
    EXPECT_FALSE(E::AreArchersSecondLevel);
    EXPECT_EQ(E::ArchersAmount, 6);
    EXPECT_EQ(E::ArchersLvl, 27);
    EXPECT_EQ(E::AllSoldiersStrengthIndex, 64);
    // The same three window lists that fill the PreSoldiers fields in an invasion fill the Army
    // fields here.
    EXPECT_EQ(E::AreArmySoldiersSecondLevel, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(E::ArmySoldiersPerCohort, (std::vector<int>{8, 3, 5, 1}));
    EXPECT_EQ(E::ArmySoldiers,
              (std::vector<UnitType>{UnitType::Spear, UnitType::Archer, UnitType::Mounted, UnitType::Siege}));
    // Invasion-only fields are left alone.
    EXPECT_EQ(E::CityCostIndex, 0);
    EXPECT_EQ(E::SoldiersSpawnTime, 0.0f);
    EXPECT_TRUE(E::PreSoldiersPreSpawn.empty());
}

// Runs the set-ups one after another without a reset between them, so values left by the earlier
// call can be told from those written by the later one.
TEST_F(EnemyPrefsControllerTest, EachSetUpKeepsTheOtherKindsFields) {
    FromTheMap([](CityWindowStub& window) {
        window.StartInvasion();
        window.StartDefence();
    });
    // The defence overwrote the shared fields but kept the invasion's own.
    EXPECT_EQ(E::LevelIndex, 88);
    EXPECT_EQ(E::CityCostIndex, 23);
    EXPECT_EQ(E::SoldiersSpawnTime, 1.75f);
    EXPECT_EQ(E::SoldiersPerCohort, 6);
    EXPECT_EQ(E::PreSoldiersPerCohort, (std::vector<int>{8, 3, 5, 1}));
    EXPECT_EQ(E::CityDifficultyIndex, 2);

    // This second window starts with fresh arrays and is scrambled before the call, so the
    // invasion's cohort list changes from {8, 3, 5, 1} to six zeros while the defence's list keeps
    // the old numbers.
    FromTheMap([](CityWindowStub& window) {
        window.Scramble();
        window.StartInvasion();
    });
    EXPECT_EQ(E::LevelIndex, 17);
    EXPECT_EQ(E::CityDifficultyIndex, 2);
    EXPECT_EQ(E::ArmySoldiersPerCohort, (std::vector<int>{8, 3, 5, 1}));  // the earlier defence's army
    EXPECT_EQ(E::PreSoldiersPerCohort, (std::vector<int>(6, 0)));

    // Unlike a new set-up, the reset clears the shared fields and both kinds' own fields together.
    E::ResetStatics();
    EXPECT_EQ(E::LevelIndex, 0);
    EXPECT_EQ(E::CityDifficultyIndex, 0);
    EXPECT_TRUE(E::TowerAmmo.empty());
    EXPECT_TRUE(E::ArmySoldiersPerCohort.empty());
    EXPECT_EQ(E::SoldiersSpawnTime, 0.0f);
}

}  // namespace
}  // namespace game
