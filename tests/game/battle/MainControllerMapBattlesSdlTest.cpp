// The campaign's battles played through, with the game's own unit templates, in the window backend
// offscreen: a city tapped on the map, an army chosen, "Invade!", the loading screen, the start button
// on the battlefield, the fight, its end panel and the way back to the map; and a colony defence.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/CohortTemplates.h"
#include "game/battle/GateController.h"
#include "game/battle/MainController.h"
#include "game/battle/MessagePanel.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/army/ArmyWindowFixture.h"
#include "game/campaign/army/UIUnitCard.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/campaign/map/CityIcon.h"
#include "game/campaign/map/MapController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/LoadingInvasionAnimation.h"
#include "game/ui/UILayersController.h"

namespace {

using game::WorldScreen;
using Player = game::PlayerPrefsController;

// Adds to the army window's fixture what a whole battle needs: real squads, a fixed random seed,
// waits with a time limit, and counts of the living and the dead. The helpers look objects up
// afresh by name or type, because a battle crosses from the map scene to the main scene and back
// and pointers do not survive that.
class MapBattlesSdlTest : public armytest::ArmyWindowOnScreenTest {
  protected:
    void SetUp() override {
        ArmyWindowOnScreenTest::SetUp();
        // Real squads with soldiers that walk, fight and die.
        game::RegisterCohortTemplates();
        // The same battles every run. Left to a random seed, about one colony defence in eighty kept
        // a lone enemy archer at its shooting range, beyond the reach of the defenders holding their
        // line, and with swords alone sent out it never ended.
        engine::Random::InitState(kSeed);
    }

    static constexpr int kSeed = 24;

    // Waits compare this name to learn that a loading screen has finished.
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }

    // Runs frames of 1/15 s until the condition holds or the game seconds have passed.
    template <class Done>
    bool PlayUntil(Done done, float seconds) {
        // The time limit becomes a number of frames: 4 s give 60. The condition is tested before
        // each frame and once more after the last, so one that comes true on the final frame still
        // counts.
        for (int i = 0; i < static_cast<int>(seconds * 15); ++i) {
            if (done()) return true;
            Frames(1, 1.0f / 15.0f);
            // A fatal failure inside the condition or the frames does not stop this loop by
            // itself; without the check the wait would run on to its limit.
            if (HasFatalFailure()) return false;
        }
        return done();
    }

    bool WaitForMainScene() {
        // Covers the loading screen; if the scene has not changed after 12 game seconds the wait
        // gives up and returns false.
        return PlayUntil([] { return Scene() == "MainScene"; }, 12.0f);
    }

    // A free city the map shows (the capital held, as a player past the tutorial has it).
    static game::CityIcon* FreeCity() {
        engine::GameObject* root = engine::GameObject::Find("MapController");
        auto* map = root ? root->GetComponent<game::MapController>() : nullptr;
        if (!map) return nullptr;
        // Takes the first city that is not the capital (index 0), is not conquered and is visible
        // on the map. If there is none the result is null, which the caller must check.
        for (const auto& city : map->citiesArray)
            if (city && city->CityIndex() > 0 && !city->isConquered && city->gameObject().activeSelf())
                return city.get();
        return nullptr;
    }

    // The pointers are good for the current frame only, as squads and soldiers can be destroyed
    // while the battle plays on.
    static std::vector<game::CohortSoldier*> Living(const std::vector<engine::Ref<game::Cohort>>& cohorts) {
        std::vector<game::CohortSoldier*> soldiers;
        for (const auto& cohort : cohorts)
            if (cohort)
                for (const auto& soldier : cohort->soldiersArray)
                    if (soldier && soldier->statsHP > 0.0f) soldiers.push_back(soldier.get());
        return soldiers;
    }

    // Counts the fallen whose objects are still in the scene. Removed bodies drop out, so the
    // number can go down again; callers keep the highest value seen.
    static int Dead(const std::vector<engine::Ref<game::Cohort>>& cohorts) {
        int dead = 0;
        for (const auto& cohort : cohorts)
            if (cohort)
                for (const auto& soldier : cohort->soldiersArray)
                    if (soldier && soldier->statsHP <= 0.0f) ++dead;
        return dead;
    }

    // The smallest x among the living. Both the invading army and a colony's attackers march
    // towards lower x, so this is the head of their column. With nobody alive it is the largest
    // float, which makes a check for an advance fail instead of pass.
    static float FrontX(const std::vector<engine::Ref<game::Cohort>>& cohorts) {
        float x = std::numeric_limits<float>::max();
        for (game::CohortSoldier* s : Living(cohorts)) x = std::min(x, s->transform().position().x);
        return x;
    }

    static bool EndPanelShown() { return !engine::FindObjectsOfType<game::MessagePanel>().empty(); }

    // Past the tutorial the result panel holds the game until its close button, which comes after
    // two seconds: the player clicks it.
    bool CloseEndPanel() {
        auto panels = engine::FindObjectsOfType<game::MessagePanel>();
        if (panels.empty()) return false;
        // Held through a handle, because the panel may close by itself during the wait; the
        // condition ends the wait in that case too.
        engine::Ref<game::MessagePanel> panel(panels.front());
        PlayUntil([&panel] { return !panel || (panel->closeButton && panel->closeButton->activeInHierarchy()); },
                  4.0f);
        if (!panel || !panel->closeButton) return false;
        Click(*panel->closeButton);
        // Gives the click two frames to take effect before the caller goes on.
        Frames(2);
        return true;
    }

    // The start button slides into its place once the camera's opening pan has shown the field.
    bool WaitForStartButton(const std::string& name) {
        // The button counts as arrived when it hangs under the object named after it, for instance
        // "ButtonStartInvasion" under "ButtonStartInvasionPlace". Clicking it earlier would be
        // clicking a moving target.
        return PlayUntil(
            [&name] {
                engine::GameObject* button = engine::GameObject::Find(name);
                engine::Transform* parent = button ? button->transform().parent() : nullptr;
                return parent && parent->gameObject().name() == name + "Place";
            },
            6.0f);
    }

    void ClickNamed(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        // These assertions leave only this helper, so after a failure the test body carries on
        // until its own next check.
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->activeInHierarchy()) << name;
        Click(*object);
    }
};

// Describes an army and the result expected of it. The winning case also places up to three heroes
// on top of the soldier cards, and the losing case faces a strengthened city.
struct InvasionCase {
    const char* name;
    int playerLevel;
    int cards;  // melee lines and heroes placed
    bool wins;
};
void PrintTo(const InvasionCase& c, std::ostream* os) {
    *os << c.name;
}

class InvasionPlay : public MapBattlesSdlTest, public ::testing::WithParamInterface<InvasionCase> {};

TEST_P(InvasionPlay, TheArmyMarchesFightsAndTheBattleEndsOnTheMap) {
    if (!OpenBackend())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    const InvasionCase& c = GetParam();
    Own(3, 0, 3);
    Player::playerLevel = c.playerLevel;
    Player::playerMoneyDirect(100000);
    Player::CitiesConquered[0] = true;
    LoadMap();
    Frames(2);
    game::CityIcon* city = FreeCity();
    ASSERT_NE(city, nullptr);
    // Remembered as a number, since the icon belongs to the map scene and is gone by the time the
    // result is checked.
    const int target = city->CityIndex();
    // Stands for the tap on the city: it opens the army window and selects the city as the enemy
    // level, which the next checks confirm.
    city->OnMouseUpAsButton();
    Frames(2);
    ASSERT_TRUE(Window().windowOpen());
    ASSERT_EQ(game::EnemyPrefsController::LevelIndex, target);
    // The stronger values are written after the city has been selected and before the attack
    // button is pressed, so that the battle scene loads with them.
    if (!c.wins) {
        // A weak army against a strong city.
        game::EnemyPrefsController::WallLvl = 80;
        game::EnemyPrefsController::TowerLvl = 80;
        game::EnemyPrefsController::ArchersAmount = 6;
        game::EnemyPrefsController::SoldiersPerCohort = 8;
        game::EnemyPrefsController::AreSoldiersSecondLevel = true;
    }
    for (int i = 0; i < c.cards; ++i) {
        // The soldiers' tab is opened again on each pass and given a frame to fill its list; then
        // the first card on offer is added. Running out of cards ends the loop early instead of
        // failing.
        Window().ButtonUnitsSoldiers();
        Frames(1);
        if (Cards().empty()) break;
        Cards().front()->PointerClickAdd();
    }
    if (c.wins)
        for (int i = 0; i < 3; ++i) {
            Window().ButtonUnitsHeroes();
            Frames(1);
            if (Cards().empty()) break;
            Cards().front()->PointerClickAdd();
        }
    Frames(2);
    Click(Window().buttonAttack->gameObject());
    ASSERT_TRUE(Window().attackStarted());
    ASSERT_TRUE(WaitForMainScene()) << "the loading screen leads into the battle";
    ASSERT_EQ(game::MainController::worldScreen, WorldScreen::Attack);
    Frames(2);

    // Fetched after the change of scene, because the controller belongs to the battle that has
    // just been loaded.
    game::UpgradesController& up = Upgrades();
    ASSERT_FALSE(Living(up.cohortsFriendArray).empty()) << "the front row stands on the field";
    // The starting line, used twice: the army must stay within 3 units of it before the start
    // button is pressed and pass it by more than 5 afterwards.
    const float placed = FrontX(up.cohortsFriendArray);
    Frames(30);
    EXPECT_NEAR(FrontX(up.cohortsFriendArray), placed, 3.0f) << "the army waits for the start";

    Shot(std::string("invasion-placed-") + c.name);
    ASSERT_TRUE(WaitForStartButton("ButtonStartInvasion")) << "the start button came in";
    ClickNamed("ButtonStartInvasion");
    ASSERT_EQ(game::MainController::worldScreen, WorldScreen::AttackStarted);
    // The condition never holds, so this simply plays 8 s, which is 120 frames.
    PlayUntil([] { return false; }, 8.0f);
    EXPECT_LT(FrontX(up.cohortsFriendArray), placed - 5.0f) << "the army marches on the city";
    Shot(std::string("invasion-marching-") + c.name);

    bool shotFight = false;
    int kills = 0, losses = 0;
    const bool ended = PlayUntil(
        [&] {
            // Keeps the highest count, as bodies disappear during the fight and the count at the
            // end may be lower than the losses.
            kills = std::max(kills, Dead(up.cohortsEnemyArray));
            losses = std::max(losses, Dead(up.cohortsFriendArray));
            // Takes a single picture, at the first casualty on either side.
            if (!shotFight && kills + losses > 0) {
                shotFight = true;
                Shot(std::string("invasion-fighting-") + c.name);
            }
            return EndPanelShown();
        },
        240.0f);
    ASSERT_TRUE(ended) << "the battle ends with its panel";
    EXPECT_GT(kills + losses, 0) << "the sides fought";
    // The absence of a losing panel is taken as victory. It has to be read before the panel is
    // closed below.
    EXPECT_EQ(engine::FindObjectsOfType<game::MessageLose>().empty(), c.wins) << "the panel of the outcome";
    Frames(30);
    Shot(std::string("invasion-end-") + c.name);
    ASSERT_TRUE(CloseEndPanel()) << "the player closes the result panel";
    ASSERT_TRUE(PlayUntil([] { return Scene() == "MapScene"; }, 12.0f)) << "back on the map";
    EXPECT_EQ(Player::CitiesConquered[static_cast<std::size_t>(target)], c.wins);
    // The value in memory and the stored one are checked separately, so a conquest that was made
    // but not saved is caught. After a defeat both must still say that the city is not conquered.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("citiesConquered_" + std::to_string(target), 0), c.wins ? 1 : 0);
}

// The strong army has player level 17, three soldier cards and heroes; the weak one has level 0
// and a single card.
INSTANTIATE_TEST_SUITE_P(Armies, InvasionPlay,
                         ::testing::Values(InvasionCase{"StrongArmyWins", 17, 3, true},
                                           InvasionCase{"WeakArmyLoses", 0, 1, false}),
                         [](const ::testing::TestParamInfo<InvasionCase>& info) { return info.param.name; });

TEST_F(MapBattlesSdlTest, AColonyDefenceIsFoughtAndItsStarSaved) {
    if (!OpenBackend())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    Own(3, 0, 3);
    Player::playerLevel = 17;
    // Cities 0 to 8 are held and saved before the map loads; number 5, defended below, is one of
    // them.
    for (int i = 0; i <= 8; ++i) Player::CitiesConquered[static_cast<std::size_t>(i)] = true;
    Player::SaveCitiesConquered();
    LoadMap();
    Frames(2);
    // Set after the map has loaded, which is why the colony's status is refreshed by hand before
    // it is tapped.
    game::MapController::mapMode = game::MapMode::DefendColony;
    engine::GameObject* root = engine::GameObject::Find("MapController");
    ASSERT_NE(root, nullptr);
    // at() throws if the map has fewer than six cities, where plain indexing would read past the
    // end.
    auto& colony = *root->GetComponent<game::MapController>()->citiesArray.at(5);
    // The map greets a player with new colonies with its own windows; they are closed first.
    if (auto layers = game::ZandoltInjector::the().InjectInstance<game::UILayersController>())
        layers->CloseAllLayers(true);
    Frames(2);
    colony.SetStatus();
    colony.OnMouseUpAsButton();  // the colony's attacking army is set up and its defence window opens
    ASSERT_EQ(game::EnemyPrefsController::LevelIndex, 5);
    // Tapping the colony must have filled the attacking army; without one there would be nothing
    // to defend against.
    ASSERT_FALSE(game::EnemyPrefsController::ArmySoldiers.empty());
    Frames(2);
    ClickNamed("ButtonDefend");
    ASSERT_EQ(game::MainController::worldScreen, WorldScreen::Defend);
    ASSERT_TRUE(WaitForMainScene());
    Frames(2);
    game::UpgradesController& up = Upgrades();
    ASSERT_FALSE(Living(up.cohortsEnemyArray).empty()) << "the colony's attackers stand on the field";
    const float placed = FrontX(up.cohortsEnemyArray);
    Shot("defence-placed");
    ASSERT_TRUE(WaitForStartButton("ButtonStartDefend")) << "the start button came in";
    ClickNamed("ButtonStartDefend");
    ASSERT_EQ(game::MainController::worldScreen, WorldScreen::DefendStarted);
    // The player defends as at home: the spawn buttons send cohorts out through the gate.
    game::UIController& display = Display();
    // Presses the sword button if it is visible and ready and tells whether it did. It can be
    // called on each frame: while the button is not ready the call does nothing.
    auto spawn = [this, &display] {
        engine::Button* sword = display.buttonDefenceUnits[0].get();
        if (sword && sword->gameObject().activeInHierarchy() && sword->IsInteractable()) {
            Click(sword->gameObject());
            return true;
        }
        return false;
    };
    // The first press has to succeed, unlike those during the fight, whose result is ignored.
    ASSERT_TRUE(spawn()) << "the sword button takes the first press";
    Frames(1);
    ASSERT_FALSE(up.cohortsFriendArray.empty()) << "the sword button spawned a cohort";
    PlayUntil([] { return false; }, 8.0f);
    EXPECT_LT(FrontX(up.cohortsEnemyArray), placed - 5.0f) << "the attackers march on the colony";
    ASSERT_TRUE(up.gateController());
    // Copied now, so the comparison after the battle does not depend on the state the gate is in
    // by then.
    const float gateX = up.gateController()->transform().position().x;
    // Starts at the lowest float, so if no defender is ever seen alive the check against the gate
    // fails.
    float farthest = -std::numeric_limits<float>::max();
    bool engaged = false, shot = false;
    int kills = 0;
    const bool ended = PlayUntil(
        [&] {
            // Tried on every frame, so new cohorts go out as soon as the button allows it.
            spawn();
            for (game::CohortSoldier* s : Living(up.cohortsFriendArray)) {
                farthest = std::max(farthest, s->transform().position().x);
                // Stays true once a defender has been seen fighting, because the state may have
                // changed again by the end.
                engaged = engaged || s->state == game::CohortSoldierState::Fighting;
            }
            kills = std::max(kills, Dead(up.cohortsEnemyArray));
            if (!shot && engaged && kills > 0) {
                shot = true;
                Shot("defence-fighting");
            }
            return EndPanelShown();
        },
        240.0f);
    ASSERT_TRUE(ended) << "the defence ends with its panel";
    // Two units past the gate show that the cohorts really went out and did not just stand in the
    // gateway.
    EXPECT_GT(farthest, gateX + 2.0f) << "the spawned cohorts leave the gate (at x " << gateX << ")";
    EXPECT_TRUE(engaged) << "the spawned cohorts meet the attackers in melee";
    EXPECT_GT(kills, 0);
    // Either outcome is accepted. It is read while the panel is still on screen, as the way back
    // to the map removes it.
    const bool won = engine::FindObjectsOfType<game::MessageLose>().empty();
    Frames(30);
    Shot("defence-end");
    ASSERT_TRUE(CloseEndPanel()) << "the player closes the result panel";
    ASSERT_TRUE(PlayUntil([] { return Scene() == "MapScene"; }, 12.0f)) << "back on the map";
    // A win brings the colony from no star to one and a defeat leaves it at none; the stored value
    // must agree with the one in memory.
    EXPECT_EQ(Player::CitiesStars[5], won ? 1 : 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("citiesStars_5", 0), won ? 1 : 0);
}

}  // namespace
