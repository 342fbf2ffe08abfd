// The map's display through the real scene: the interstitial of every third entry, the empire bar,
// the mode buttons and their fade, the victories strip, the mercenary popup and the way back.
#include <gtest/gtest.h>

#include <algorithm>

#include "MapSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/campaign/economy/BankController.h"
#include "game/campaign/map/MapController.h"
#include "game/campaign/map/UIMapController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/publisher/CallAdsMgr.h"
#include "game/publisher/DesktopVyrPlugin.h"
#include "game/publisher/VyrelCallSDK.h"

namespace maptest {
namespace {

using game::MapController;
using game::MapMode;
using game::UIMapController;
using Player = game::PlayerPrefsController;

class UIMapControllerTest : public MapSceneTest {};

TEST_F(UIMapControllerTest, EntriesOneFourAndSevenQueueTheMapInterstitial) {
    // The queue and the bridge come from the start-up scenes and outlive the map.
    game::CallAdsMgr::Create();
    std::vector<int> fired;
    for (int entry = 1; entry <= 7; ++entry) {
        // The list of bridge calls grows over the whole run, so an entry is judged by the
        // difference between the counts before and after it.
        const auto before =
            std::count(game::DesktopVyrPlugin::calls().begin(), game::DesktopVyrPlugin::calls().end(),
                       std::string("VyrCallIOS(108, strNull, strNull)"));
        LoadMap();
        // The request goes through a queue, so some frames must pass before the second count.
        Step(20);
        const auto after =
            std::count(game::DesktopVyrPlugin::calls().begin(), game::DesktopVyrPlugin::calls().end(),
                       std::string("VyrCallIOS(108, strNull, strNull)"));
        if (after > before) fired.push_back(entry);
    }
    EXPECT_EQ(fired, (std::vector<int>{1, 4, 7}));
    // The counter rises on every entry, including the four that queue nothing.
    EXPECT_EQ(game::VyrelCallSDK::Instance()->enterMapCount, 7);
}

TEST_F(UIMapControllerTest, TheStoresNoticesShimmerOnRealTime) {
    Player::playerWave(40);  // past the heroes' wave, with none owned: their notice shows
    LoadMap();
    ASSERT_TRUE(Display().heroNotificationButton->activeInHierarchy());
    engine::Transform* shine = Display().heroNotificationButton->transform().Find("Shine");
    ASSERT_NE(shine, nullptr);
    auto* image = shine->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    const float bright = image->color().a;
    engine::Time::SetTimeScale(0.0f);
    // 10 steps of 0.05 s are half a second, the middle of the one-second fade, and the time scale
    // of 0 must not stop it.
    Step(10, 0.05f);
    EXPECT_LT(image->color().a, bright - 0.1f) << "fading while the game is frozen";
    // 1.5 s more makes 2 s in all, one full fade out and back, so the alpha is near its first
    // value again.
    Step(30, 0.05f);
    EXPECT_NEAR(image->color().a, bright, 0.05f) << "and back: a second each way";
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(UIMapControllerTest, AFreshEmpireBarReadsItsPercentOfTheCapital) {
    LoadMap();
    EXPECT_TRUE(Display().textBarEmpire->text().starts_with("0.83% ")) << Display().textBarEmpire->text();
    // The bar and its text show the same share: 4 / 484 = 0.00826, which reads as 0.83%.
    EXPECT_NEAR(Display().imageBarEmpire->fillAmount(), 4.0f / 484.0f, 1e-5f);
}

TEST_F(UIMapControllerTest, TheDefendButtonComesWithTheEighthColonyAndGlowsUntilFirstPressed) {
    Conquer({1, 2, 3, 4, 5, 6, 7});
    LoadMap();
    EXPECT_FALSE(Display().buttonDefendColony->activeSelf());
    EXPECT_FALSE(Display().buttonAttackColony->activeSelf());

    // The eighth colony is added between two loads, and the buttons are checked on the newly
    // loaded map.
    Conquer({8});
    LoadMap();
    EXPECT_TRUE(Display().buttonDefendColony->activeSelf());
    EXPECT_TRUE(Display().imageGlowDefendColony->enabled());

    Display().ButtonDefendColonyMode();
    // A second press while the fade runs is ignored: one switch only.
    Display().ButtonDefendColonyMode();
    // The switch happens during the fade, so the mode is read after 15 steps. Had the second press
    // counted too, the mode would be back at Invasion.
    Step(15);
    EXPECT_EQ(MapController::mapMode, MapMode::DefendColony);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UIMapController::tutorialDefendModeKey), 1);
    EXPECT_TRUE(Display().buttonAttackColony->activeSelf());
    EXPECT_FALSE(Display().buttonDefendColony->activeSelf());

    // The same method switches back from the defend mode. The glow stays off because the first
    // press was stored under tutorialDefendModeKey.
    Display().ButtonDefendColonyMode();
    Step(15);
    EXPECT_EQ(MapController::mapMode, MapMode::Invasion);
    EXPECT_FALSE(Display().imageGlowDefendColony->enabled());
}

TEST_F(UIMapControllerTest, TheVictoriesStripShowsOnInvasionDisplaysOnly) {
    // Both fields are static and are set before the load, so the map opens in the defend mode with
    // a victory still to show.
    MapController::mapMode = MapMode::DefendColony;
    MapController::ComingFromInvasionVictory = true;
    LoadMap();
    EXPECT_EQ(Made(UIMapController::VICTORIES_PATH), 0);
    // The transition goes over to the invasion display, which makes the strip and clears the flag,
    // so that one victory is shown once.
    Display().AnimationTransitionStart();
    Step(15);
    EXPECT_EQ(Made(UIMapController::VICTORIES_PATH), 1);
    EXPECT_FALSE(MapController::ComingFromInvasionVictory);
}

TEST_F(UIMapControllerTest, OnlyOneNewMercenaryIsOfferedPerVisit) {
    Conquer({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0, 3);  // far past the first two requirements
    LoadMap();
    // Two mercenaries are due, but the visit stops at the first, index 0.
    EXPECT_EQ(Made(UIMapController::NEW_CHARACTER_PATH), 1);
    EXPECT_TRUE(Logged("UIMapController: no window to introduce mercenary 0"));
    EXPECT_FALSE(Logged("UIMapController: no window to introduce mercenary 1"));
    // Once the first was introduced it shows as a notice, and the next one is offered.
    engine::PlayerPrefs::SetInt("tutorial_mercenary_0", 1);
    // Made counts across loads, so the second visit's popup brings it from 1 to 2.
    LoadMap();
    EXPECT_EQ(Made(UIMapController::NEW_CHARACTER_PATH), 2);
    EXPECT_TRUE(Logged("UIMapController: no window to introduce mercenary 1"));
    EXPECT_EQ(Display().mercenaryNotificationCount, 1);
    EXPECT_TRUE(Display().mercenaryNotificationButton->activeSelf());
}

TEST_F(UIMapControllerTest, TheBackKeyLeavesForTheCampOnceTheTutorialIsDone) {
    LoadMap();
    // With this step not done, Escape must leave the map scene as it is.
    Player::tutorialSteps[27] = false;
    engine::Input::PushKey(engine::KeyCode::Escape, true);
    Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MapScene");
    // The key is released and a frame runs, so that the next push is a new press and not the old
    // one still held.
    engine::Input::PushKey(engine::KeyCode::Escape, false);
    Step();
    Player::tutorialSteps[27] = true;
    // Another screen is set beforehand, so the Upgrade checked below can only come from leaving
    // the map.
    game::MainController::worldScreen = game::WorldScreen::Attack;
    engine::Input::PushKey(engine::KeyCode::Escape, true);
    Step(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainScene");
    EXPECT_EQ(game::MainController::worldScreen, game::WorldScreen::Upgrade);
}

TEST_F(UIMapControllerTest, AResumeMakesTheBankCountTheTimeAway) {
    LoadMap();
    game::BankController::rewardCalculated = true;
    // true means going to the background and must leave the flag alone. Only the resume, false,
    // clears it, so that the reward is worked out again.
    Display().OnApplicationPause(true);
    EXPECT_TRUE(game::BankController::rewardCalculated);
    Display().OnApplicationPause(false);
    EXPECT_FALSE(game::BankController::rewardCalculated);
}

}  // namespace
}  // namespace maptest
