/*
 * Spawns cohorts, heroes, powers and war cries through the upgrades controller and checks what
 * each one costs, which template and statistics it takes, where it stands and when it ends. A test
 * loads the scene for one screen, sets static preferences such as levels and technologies, calls a
 * spawn or an order, and then reads the newest entry of the friend or enemy array. The screen
 * matters throughout: it decides statistics, positions and rotations, and some tests switch it
 * between two spawns. Because the preferences are read at the time of the call, they can be
 * changed after loading but must be set before the spawn.
 */
#include <string>

#include "CampSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/ArrowsShower.h"
#include "game/battle/BouldersShower.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortTemplates.h"
#include "game/battle/GateController.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveController.h"
#include "game/campaign/cards/CardsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/publisher/PlayerPrefsManager.h"

namespace battletest {
namespace {

using game::CohortStance;
using game::Faction;
using game::PlayerPrefsController;
using game::UnitType;
using game::WorldScreen;

// The main scene with the game's own cohort templates, so that every spawned cohort has its soldiers.
class UpgradesControllerTest : public CampSceneTest {
  protected:
    // Templates are registered before any test loads the scene, so cohorts spawned during a load
    // have their soldiers too.
    void SetUp() override {
        CampSceneTest::SetUp();
        game::RegisterCohortTemplates();
    }
    // The static screen is written again after loading, so the test runs on the requested screen
    // whatever the load has left there.
    void Load(WorldScreen screen) {
        LoadMainScene(screen);
        game::MainController::worldScreen = screen;
    }
    // Counts the soldiers still standing: each false entry in deadSoldier is one living soldier,
    // so a cohort that lost everyone or was filled with nobody gives 0.
    static int Soldiers(const game::Cohort& cohort) {
        int n = 0;
        for (bool dead : cohort.deadSoldier) n += dead ? 0 : 1;
        return n;
    }
    // The object's name tells which template was used, including the "(Clone)" that instantiation
    // appends.
    static std::string TemplateOf(const game::Cohort& cohort) { return cohort.gameObject().name(); }
    // Spawns append to the array, so the back is the latest cohort. The array must not be empty,
    // and after a hero spawn the back is the escort rather than the hero.
    game::Cohort& LastFriend() { return *Upgrades().cohortsFriendArray.back(); }
    game::Cohort& LastEnemy() { return *Upgrades().cohortsEnemyArray.back(); }
    // Everything but the unit type is fixed to a Roman defender, so differences between two calls
    // come from the preferences or the screen.
    void SpawnButton(UnitType type) {
        Upgrades().SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman, type, 0, nullptr);
    }
};

TEST_F(UpgradesControllerTest, ASpawnButtonSpendsHalfTheMeterUnlessTheSpawnIsFreeOrAnEscort) {
    Load(WorldScreen::UpgradeStarted);
    // StartWave fills the meter to 1, which gives the half-price check a known starting point.
    Upgrades().StartWave();
    ASSERT_FLOAT_EQ(Upgrades().timeSpawn, 1.0f);
    SpawnButton(UnitType::Sword);
    EXPECT_FLOAT_EQ(Upgrades().timeSpawn, 0.5f);
    // Refilled so that a reading of 1 after the next spawn proves that nothing was taken.
    Upgrades().StartWave();
    game::PlayerPrefsManager::isAdsSummon = true;
    SpawnButton(UnitType::Sword);
    EXPECT_FLOAT_EQ(Upgrades().timeSpawn, 1.0f);
    // The flag is static and would keep later spawns free, hiding whether the hero's escort costs
    // anything by itself.
    game::PlayerPrefsManager::isAdsSummon = false;
    PlayerPrefsController::heroeLvl[0] = 30;
    Upgrades().SpawnHeroAndUnits(false, 0, 0, CohortStance::Defender);
    EXPECT_FLOAT_EQ(Upgrades().timeSpawn, 1.0f);
    // Two sword cohorts, one hero and one escort.
    EXPECT_EQ(Upgrades().cohortsFriendArray.size(), 4u);
    // A line with no template makes no soldier and costs nothing.
    Upgrades().StartWave();
    // No template exists for this line and level, so the spawn is dropped: the array keeps its 4
    // entries and the meter stays full.
    Upgrades().SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Italian, UnitType::Mounted, 9, nullptr);
    EXPECT_FLOAT_EQ(Upgrades().timeSpawn, 1.0f);
    EXPECT_EQ(Upgrades().cohortsFriendArray.size(), 4u);
}

TEST_F(UpgradesControllerTest, TheSpearLineFightsAtTheHighestTierWithAllThreeUpgrades) {
    Load(WorldScreen::UpgradeStarted);
    // The leading entries 3, 3 and 1 lead to Cohort_Spear_2, while 2, 1 and 0 lead to
    // Cohort_Spear_0. The last four entries are zero in both cases, so they play no part in the
    // difference.
    PlayerPrefsController::UnitsTechSpear = {3, 3, 1, 0, 0, 0, 0};
    SpawnButton(UnitType::Spear);
    EXPECT_EQ(TemplateOf(LastFriend()), "Cohort_Spear_2(Clone)");
    PlayerPrefsController::UnitsTechSpear = {2, 1, 0, 0, 0, 0, 0};
    SpawnButton(UnitType::Spear);
    EXPECT_EQ(TemplateOf(LastFriend()), "Cohort_Spear_0(Clone)");
}

// One row: a player level and the number of living soldiers a new Roman sword cohort must then
// have.
struct CohortSize {
    const char* name;
    int playerLevel;
    int soldiers;
};
void PrintTo(const CohortSize& c, std::ostream* os) {
    *os << c.name;
}
class CohortSizeTable : public UpgradesControllerTest, public testing::WithParamInterface<CohortSize> {};

TEST_P(CohortSizeTable, ARomanCohortGrowsWithThePlayersLevel) {
    Load(WorldScreen::UpgradeStarted);
    // Written after the load and before the spawn, since the size is settled when the cohort is
    // created.
    PlayerPrefsController::playerLevel = GetParam().playerLevel;
    SpawnButton(UnitType::Sword);
    EXPECT_EQ(Soldiers(LastFriend()), GetParam().soldiers);
}
// Level 1 gives 2 soldiers, level 5 gives 4 and level 17 gives 8. Level 40 gives 8 again, which
// pins the upper limit.
INSTANTIATE_TEST_SUITE_P(PlayerLevels, CohortSizeTable,
                         testing::Values(CohortSize{"Level1", 1, 2}, CohortSize{"Level5", 5, 4},
                                         CohortSize{"Level17", 17, 8}, CohortSize{"Level40", 40, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradesControllerTest, AHerosEscortFollowsItsLevelAndCarriesItsPerk) {
    Load(WorldScreen::Upgrade);
    PlayerPrefsController::heroeLvl[0] = 30;
    // The third argument picks the hero's slot, here slot 1, which is why both positions below are
    // measured from heroesTransform[1].
    Upgrades().SpawnHeroAndUnits(false, 0, 1, CohortStance::Defender);
    ASSERT_EQ(Upgrades().cohortsFriendArray.size(), 2u);
    game::Cohort& hero = *Upgrades().cohortsFriendArray[0];
    game::Cohort& escort = *Upgrades().cohortsFriendArray[1];
    EXPECT_EQ(Soldiers(hero), 1);
    EXPECT_EQ(Soldiers(escort), 2);
    EXPECT_EQ(escort.perk, game::HeroeType::RomanCommander);
    EXPECT_EQ(hero.transform().position(), Upgrades().heroesTransform[1]->position());
    // The escort stands 2.5 units along x from the hero's slot, so the two cohorts do not share
    // one place.
    EXPECT_FLOAT_EQ(escort.transform().position().x, Upgrades().heroesTransform[1]->position().x + 2.5f);
    // Escorts are left out of this list: it has one entry while the friend array has two.
    EXPECT_EQ(Upgrades().heroesObject.size(), 1u);
    // An escort leaves by the hero's slot: the gate stays shut.
    EXPECT_FALSE(Upgrades().gateController()->isOpen);

    // At level 11 the escort has nobody in it but is still added to the array. Were it left out,
    // LastFriend would be the hero, with its one soldier.
    PlayerPrefsController::heroeLvl[0] = 11;
    Upgrades().SpawnHeroAndUnits(false, 0, 0, CohortStance::Defender);
    EXPECT_EQ(Soldiers(LastFriend()), 0);
}

TEST_F(UpgradesControllerTest, TheCampsHeroesAreSpawnedAgainIntoFilledSlots) {
    Load(WorldScreen::Upgrade);
    PlayerPrefsController::heroeLvl[0] = 30;  // RomanCommander
    PlayerPrefsController::heroeLvl[2] = 20;  // Arcani
    // Both slots start empty so that SetHeroes has to choose. With two heroes owned it fills them
    // itself, putting Arcani in the first slot and RomanCommander in the second.
    PlayerPrefsController::heroeSelected = {game::HeroeType::None, game::HeroeType::None};
    int dispatched = 0;
    Upgrades().onHeroesSetted.AddCallback(game::ZandoltSignal::Callback::Lambda([&] { ++dispatched; }));
    Upgrades().SetHeroes();
    Upgrades().SetHeroes();
    // A frame passes so that objects replaced by the second call have left the scene before
    // cohorts are counted.
    Step();
    EXPECT_EQ(PlayerPrefsController::heroeSelected[0], game::HeroeType::Arcani);
    EXPECT_EQ(PlayerPrefsController::heroeSelected[1], game::HeroeType::RomanCommander);
    EXPECT_TRUE(game::UpgradesController::isExtraMoneyActive);
    // The signal goes out once per call, even when the second call picks the same heroes.
    EXPECT_EQ(dispatched, 2);
    // The second call replaced the first call's heroes and escorts.
    EXPECT_EQ(Upgrades().heroesObject.size(), 2u);
    // The array and the scene must agree. Heroes or escorts surviving from the first call would be
    // found in the scene but not in the array.
    EXPECT_EQ(engine::FindObjectsOfType<game::Cohort>().size(), Upgrades().cohortsFriendArray.size());
}

TEST_F(UpgradesControllerTest, AnEnemyRamHasOneSoldierAndAColonysCarthaginianElephantCountsAsARam) {
    Load(WorldScreen::UpgradeStarted);
    Upgrades().SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Gallic, UnitType::Siege, 0, 6, 0, false);
    EXPECT_EQ(Soldiers(LastEnemy()), 1);
    EXPECT_EQ(LastEnemy().type, game::CohortType::Siege);
    Upgrades().SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Carthaginian, UnitType::Siege, 0, 6, 0, true);
    EXPECT_EQ(TemplateOf(LastEnemy()), "WarElephant_0(Clone)");
    // The expected health is taken from the same configuration functions the game uses, so these
    // checks show which row was looked up and do not depend on the balance figures.
    const int wave = PlayerPrefsController::playerWave();
    const int enemies = game::WaveController::amountSoldiers;
    EXPECT_FLOAT_EQ(LastEnemy().statsHP, game::ConfigPrefsController::GetUnitsBarbarianHealth(
                                             game::CohortType::Siege, game::CohortSubType::Mounted, wave, enemies));

    // The same call is repeated on the colony defence screen, where the health comes from the
    // scenario function and the harder city brings WarElephant_1.
    game::MainController::worldScreen = WorldScreen::DefendStarted;
    game::EnemyPrefsController::CityDifficultyIndex = 2;
    Upgrades().SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Carthaginian, UnitType::Siege, 0, 6, 0, true);
    EXPECT_EQ(TemplateOf(LastEnemy()), "WarElephant_1(Clone)");
    // Loaded as an elephant, it has a ram's figures.
    const int strength = game::EnemyPrefsController::AllSoldiersStrengthIndex;
    EXPECT_FLOAT_EQ(LastEnemy().statsHP, game::ConfigPrefsController::GetUnitsScenarioBarbarianHealth(
                                             game::CohortType::Siege, game::CohortSubType::None, strength));
    // Makes sure the ram and elephant rows really differ at this strength; if they were equal, the
    // check above could not tell which one was used.
    EXPECT_NE(LastEnemy().statsHP, game::ConfigPrefsController::GetUnitsScenarioBarbarianHealth(
                                       game::CohortType::Siege, game::CohortSubType::Mounted, strength));
}

TEST_F(UpgradesControllerTest, EnemyLanesAndTheSecondRowOfAColonyDefence) {
    Load(WorldScreen::UpgradeStarted);
    const engine::Vector3 spawn = Upgrades().attackTransform->position();
    // Spawns one more attacker at the given position and returns its offset from the spawn point.
    // Earlier attackers stay in the scene, so the newest is read through LastEnemy.
    auto attackerAt = [&](int position) {
        Upgrades().SpawnUnitBarbarian(false, CohortStance::Attacker, Faction::Gallic, UnitType::Sword, 0, 4, position,
                                      false);
        return LastEnemy().transform().position() - spawn;
    };
    EXPECT_EQ(attackerAt(0), (engine::Vector3{0, 0, 0}));
    // Position 0 is the middle lane, 4 is shifted by -4 along z and 5 by +4.
    EXPECT_EQ(attackerAt(4), (engine::Vector3{0, 0, -4}));
    EXPECT_EQ(attackerAt(5), (engine::Vector3{0, 0, 4}));
    game::MainController::worldScreen = WorldScreen::DefendStarted;
    // On the defence screen position 4 keeps its z shift of -4 and also moves 4 along x, which
    // makes the second row.
    EXPECT_EQ(attackerAt(4), (engine::Vector3{4, 0, -4}));
    EXPECT_NEAR(LastEnemy().transform().eulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(UpgradesControllerTest, TroopValuesFollowTheCardsOfEachLineAndOfHeroes) {
    Load(WorldScreen::Upgrade);
    PlayerPrefsController::heroeLvl[0] = 30;
    Upgrades().SpawnHeroAndUnits(false, 0, 0, CohortStance::Defender);
    SpawnButton(UnitType::Spear);
    // The cards change after the cohorts exist, so the bonuses can reach them only through
    // UpdateTroopsValues. Two different values are used so that a mix-up between hero and spear
    // would be visible.
    game::CardsController::Power_Attack_DamageHero = 1.25f;
    game::CardsController::Power_Attack_DamageSpear = 1.5f;
    Upgrades().UpdateTroopsValues();
    auto& friends = Upgrades().cohortsFriendArray;
    // Hero, escort and spear line, in order of spawning, which is why the spear cohort is at index
    // 2.
    ASSERT_EQ(friends.size(), 3u);
    EXPECT_FLOAT_EQ(friends[0]->statsATKBonus, 1.25f);  // the hero
    EXPECT_FLOAT_EQ(friends[2]->statsATKBonus, 1.5f);   // the spear line
}

TEST_F(UpgradesControllerTest, AMercenaryLevelOutsideItsLinesTiersReadsTheNearestTierAndLogs) {
    Load(WorldScreen::AttackStarted);
    int errors = 0;
    // The listener holds a reference to the local counter, so it has to be removed before the test
    // returns. The checks in between are EXPECTs, which do not leave the function early, so the
    // removal is reached.
    const int id = engine::Log::AddListener([&](const engine::LogMessage& m) {
        if (m.type == engine::LogType::Error) ++errors;
    });
    // Level 3 is the last of the four tiers counted from 0, so it must pass without an error.
    Upgrades().SpawnUnitRoman(false, 0, CohortStance::Attacker, Faction::Gallic, UnitType::Mounted, 3, nullptr);
    EXPECT_EQ(errors, 0);
    // Past the mounted line's four tiers: the path keeps the stored level, the stats its last tier.
    engine::Resources::RegisterTemplate("Soldiers/Gaul/Mounted/Cohort_Mounted_9",
                                        [](engine::GameObject& root) { root.AddComponent<game::Cohort>(); });
    // Level 9 works here because a template was registered under that path; otherwise the spawn
    // would be dropped and no second cohort would appear. The tier lookup logs its single error.
    Upgrades().SpawnUnitRoman(false, 0, CohortStance::Attacker, Faction::Gallic, UnitType::Mounted, 9, nullptr);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Upgrades().cohortsFriendArray.size(), 2u);
    engine::Log::RemoveListener(id);
}

TEST_F(UpgradesControllerTest, ADefenderLeavingTheCampOpensTheGate) {
    Load(WorldScreen::UpgradeStarted);
    // The gate is fetched before the spawn, so the check concerns the gate that stood when the
    // archers left.
    engine::Ref<game::GateController> gate = Upgrades().gateController();
    ASSERT_TRUE(gate);
    SpawnButton(UnitType::Archer);
    EXPECT_TRUE(gate->isOpen);
}

TEST_F(UpgradesControllerTest, TheBoulderShowerFallsOnTheTargetTurnedInAnInvasion) {
    Load(WorldScreen::AttackStarted);
    game::UIController::PowerIndex = 0;
    // PowerIndex 0 uses counter 1, and further down PowerIndex 1 uses counter 2. Each counter is
    // given a non-zero value first, so reading 0 afterwards shows that the shot restarted it.
    Main().timeReloadPowerCounter[1] = 15.0f;
    Upgrades().ShootPower({12, 0, 3});
    EXPECT_EQ(Main().timeReloadPowerCounter[1], 0.0f);
    auto showers = engine::FindObjectsOfType<game::BouldersShower>();
    ASSERT_EQ(showers.size(), 1u);
    EXPECT_EQ(showers[0]->transform().position(), (engine::Vector3{12, 0, 3}));
    EXPECT_NEAR(showers[0]->transform().localEulerAngles().y, 180.0f, 1e-3f);

    game::UIController::PowerIndex = 1;
    // The screen changes to the home wave for the second power. The boulder shower may still be in
    // the scene, but the arrows are counted by their own type.
    game::MainController::worldScreen = WorldScreen::UpgradeStarted;
    Main().timeReloadPowerCounter[2] = 10.0f;
    Upgrades().ShootPower({5, 0, 0});
    EXPECT_EQ(Main().timeReloadPowerCounter[2], 0.0f);
    EXPECT_EQ(engine::FindObjectsOfType<game::ArrowsShower>().size(), 1u);
}

TEST_F(UpgradesControllerTest, AWarCryMarksTheLivingSoldiersAndEndsWithItsTime) {
    Load(WorldScreen::UpgradeStarted);
    // At player level 1 a sword cohort has 2 soldiers, which accounts for the two effect particles
    // expected below.
    PlayerPrefsController::playerLevel = 1;
    PlayerPrefsController::GeneralTechPowers_WarCry = 10;
    SpawnButton(UnitType::Sword);
    Upgrades().OrderGeneralWarcry();
    EXPECT_TRUE(game::UpgradesController::isWarcryActive);
    EXPECT_FLOAT_EQ(Upgrades().timeWarcry, 6.0f);
    EXPECT_EQ(Built().count("Particles/ParticlesWarCry"), 1u);
    EXPECT_EQ(Built().at("Particles/ParticlesWarCryEffect"), 2);  // one per living soldier
    // The cry runs for 6 s at technology level 10. After 5.5 s it is still active, after 6.5 s it
    // has ended, and after 9 s in total the effects on the soldiers are gone as well.
    Play(5.5f);
    EXPECT_TRUE(game::UpgradesController::isWarcryActive);
    EXPECT_EQ(Built().count("Particles/ParticlesWarCry"), 0u);  // the shout lasts 4 s
    Play(1.0f);
    EXPECT_FALSE(game::UpgradesController::isWarcryActive);
    Play(2.5f);
    EXPECT_EQ(Built().count("Particles/ParticlesWarCryEffect"), 0u);
}

// The cry's bonus ends with the battle that raised it, however that battle is left.
struct WarCryEnd {
    const char* name;
    bool leaveScene;  // else the wave is abandoned from the exit window
};
void PrintTo(const WarCryEnd& c, std::ostream* os) {
    *os << c.name;
}
class WarCryEndTable : public UpgradesControllerTest, public testing::WithParamInterface<WarCryEnd> {};

// isWarcryActive is static, so it outlives both the wave and the scene unless something clears it.
// Each row leaves the battle in the middle of a cry and expects the flag to be off.
TEST_P(WarCryEndTable, ABattleLeftMidCryTakesTheBonusWithIt) {
    Load(WorldScreen::Upgrade);
    PlayerPrefsController::GeneralTechPowers_WarCry = 10;
    // The wave is started through the main controller, so that its state is ready for CancelWave
    // in the abandoning row.
    Main().StartWave(WorldScreen::Upgrade);
    SpawnButton(UnitType::Sword);
    Upgrades().OrderGeneralWarcry();
    ASSERT_TRUE(game::UpgradesController::isWarcryActive);
    if (GetParam().leaveScene) {
        engine::SceneManager::LoadScene("MapScene");
        Step();
    } else {
        ASSERT_TRUE(game::MainController::expectingFinishGame);
        Main().CancelWave();
        ASSERT_TRUE(CloseResultPanel()) << "the lose panel";
        // The return to the Upgrade screen takes a moment after the lose panel closes, so the time
        // is played out before the screen is checked.
        Play(2.1f);
        ASSERT_EQ(game::MainController::worldScreen, WorldScreen::Upgrade);
        // The bar is checked in this branch alone, because here the main scene is still loaded;
        // the other branch has moved to the map scene.
        EXPECT_FALSE(Display().playerWarcryBar->activeSelf()) << "the cry's bar is gone";
    }
    EXPECT_FALSE(game::UpgradesController::isWarcryActive);
}

INSTANTIATE_TEST_SUITE_P(Ends, WarCryEndTable,
                         testing::Values(WarCryEnd{"ExitWindowAbandonsTheWave", false},
                                         WarCryEnd{"SceneChange", true}),
                         [](const testing::TestParamInfo<WarCryEnd>& info) { return info.param.name; });

}  // namespace
}  // namespace battletest
