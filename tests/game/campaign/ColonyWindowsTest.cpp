/*
 * Checks a colony's upgrade window and defence window over a loaded MapScene, calling the windows
 * directly instead of tapping the map. The fixture leaves city 1 conquered at stored level 0, and
 * a test binds a city to a window before reading it. The upgrade window is one object found
 * through the injector, which closing only hides, while a defence window is instantiated for each
 * opening and destroyed when it closes. Both sit on the shared layer stack, which is how the back
 * key reaches them. Player data is static and is changed behind the windows' backs, so a window
 * shows new values only after it is refreshed or used.
 */
#include <gtest/gtest.h>

#include "game/ui/LoadingInvasionAnimation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/GameSetup.h"
#include "game/battle/MainController.h"
#include "game/campaign/map/CityIcon.h"
#include "game/campaign/map/UIDefendColonyMenu.h"
#include "game/campaign/map/UIMapController.h"
#include "game/campaign/map/UIWindowUpgradeColony.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/ui/UILayersController.h"
#include "support/GameTest.h"

namespace {

using game::UIDefendColonyMenu;
using game::UIWindowUpgradeColony;
using Player = game::PlayerPrefsController;

class ColonyWindowsTest : public testsupport::GameTest {
  protected:
    // The order matters: the game is registered before the scene that needs it loads, and the log
    // listener is added before the load so that its messages are kept too. City 1 is written last,
    // over whatever state the load and its first two frames left.
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterGame();
        Player::forceTutorialDone = true;
        listener_ = engine::Log::AddListener([this](const engine::LogMessage& m) { log.push_back(m.text); });
        engine::SceneManager::LoadScene("MapScene");
        Step(2);
        Player::CitiesConquered[1] = true;
        Player::CitiesLevel[1] = 0;
    }
    // The listener captures this fixture, so it has to go before the fixture does; a message
    // logged later would otherwise be appended to a destroyed vector.
    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        GameTest::TearDown();
    }
    static UIWindowUpgradeColony& Upgrade() {
        return *game::ZandoltInjector::the().InjectInstance<UIWindowUpgradeColony>();
    }
    static game::UILayersController& Layers() {
        return *game::ZandoltInjector::the().InjectInstance<game::UILayersController>();
    }
    // The map's own city of that index.
    static engine::Ref<game::CityIcon> City(int index) {
        // The display comes with the map scene, so this works only after SetUp has loaded it.
        // Without a display the exception fails the test with a clear text, and at() likewise
        // throws for an index outside the array.
        auto display = game::ZandoltInjector::the().InjectInstance<game::UIMapController>();
        if (!display) throw std::runtime_error("no map display");
        return display->citiesArray.at(static_cast<std::size_t>(index));
    }
    // Gives an empty reference when the path yields no object or the object has no menu component,
    // so callers assert the result before using it. A menu that is found has already been
    // initialized with its city.
    static engine::Ref<UIDefendColonyMenu> OpenDefence(const char* path, int city) {
        engine::GameObject* root = engine::InstantiatePath(path);
        auto* menu = root ? root->GetComponent<UIDefendColonyMenu>() : nullptr;
        if (menu) menu->Initialize(City(city), {}, {});
        return engine::Ref<UIDefendColonyMenu>(menu);
    }
    int Logged(const std::string& part) const {
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    std::vector<std::string> log;

  private:
    int listener_ = 0;
};

// ---- The upgrade window ----

TEST_F(ColonyWindowsTest, TheWindowShowsBothLevelsAndPricesTheUpgrade) {
    UIWindowUpgradeColony& window = Upgrade();
    window.cityIcon = City(1);
    // 17 coins are one short of the price of 18, which keeps the button off. Exactly 18 turns it
    // on further down, so the comparison includes the price itself.
    Player::playerMoneyDirect(17);
    window.OpenWindow();
    const std::string level = engine::Translations::Get("NORMAL/level_big");
    EXPECT_EQ(window.textLevelOld->text(), level + " 1");
    EXPECT_EQ(window.textLevelNew->text(), level + " 2");
    EXPECT_EQ(window.textCost->text(), "18");
    EXPECT_EQ(window.upgradeCost, 18);
    EXPECT_FALSE(window.buttonUpgrade->interactable());
    Player::playerMoneyDirect(18);
    // Setting the coins does not by itself promise a new button state; this call works it out
    // again from the coins now held.
    window.UpdateWindow(false);
    EXPECT_TRUE(window.buttonUpgrade->interactable());

    // Stored level 4 is the last one. There is no next price, so the cost field holds -1 and both
    // the new level and the cost show the word for the maximum.
    Player::CitiesLevel[1] = 4;
    window.UpdateWindow(false);
    const std::string maximum = engine::Translations::Get("NORMAL/max_big");
    EXPECT_EQ(window.textLevelNew->text(), maximum);
    EXPECT_EQ(window.textCost->text(), maximum);
    EXPECT_EQ(window.upgradeCost, -1);
    EXPECT_FALSE(window.buttonUpgrade->interactable());
}

TEST_F(ColonyWindowsTest, UpgradingChargesRaisesTheLevelAndSavesIt) {
    UIWindowUpgradeColony& window = Upgrade();
    window.cityIcon = City(1);
    int upgrades = 0;
    // The callback holds a reference to a local counter while the event is static, so it is
    // removed as soon as the button call returns and cannot fire after the counter is gone.
    auto counting = engine::Callback<>::Lambda([&] { ++upgrades; });
    game::ZandoltEventHandler::onColonyUpgrade.AddCallback(counting);
    Player::playerMoneyDirect(100);
    window.OpenWindow();
    window.ButtonUpgradeCity();
    game::ZandoltEventHandler::onColonyUpgrade.RemoveCallback(counting);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 82.0f);
    EXPECT_EQ(Player::CitiesLevel[1], 1);
    // The stored preference is read as well as the array in memory: a level raised only in memory
    // would be lost at the next start.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("citiesLevel_1", 0), 1);
    EXPECT_EQ(upgrades, 1);
    // The window has already repriced itself for its next upgrade, with no UpdateWindow call from
    // the test.
    EXPECT_EQ(window.upgradeCost, game::UIWindowUpgradeColony::UpgradeCost(0, 1));
}

TEST_F(ColonyWindowsTest, AStaleButtonIsRefusedWhenTheCoinsNoLongerCoverThePrice) {
    UIWindowUpgradeColony& window = Upgrade();
    window.cityIcon = City(1);
    Player::playerMoneyDirect(18);
    window.OpenWindow();
    ASSERT_TRUE(window.buttonUpgrade->interactable());
    Player::playerMoneyDirect(10);  // spent elsewhere since the refresh
    int upgrades = 0;
    auto counting = engine::Callback<>::Lambda([&] { ++upgrades; });
    game::ZandoltEventHandler::onColonyUpgrade.AddCallback(counting);
    // The button handler compares the coins with the price again instead of relying on the
    // button's last state. Its refusal charges nothing, raises no event and also refreshes the
    // button, which is why the check below finds it off.
    window.ButtonUpgradeCity();
    game::ZandoltEventHandler::onColonyUpgrade.RemoveCallback(counting);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 10.0f);
    EXPECT_EQ(Player::CitiesLevel[1], 0);
    EXPECT_EQ(upgrades, 0);
    EXPECT_FALSE(window.buttonUpgrade->interactable());

    // With 1000 coins money cannot be the reason for this refusal. The cost of -1 at the last
    // level is below any such balance, so a price check alone would let the upgrade through.
    Player::CitiesLevel[1] = 4;
    Player::playerMoneyDirect(1000);
    window.ButtonUpgradeCity();
    EXPECT_EQ(Player::CitiesLevel[1], 4);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 1000.0f);
}

TEST_F(ColonyWindowsTest, TheBackKeyClosesTheWindowWithoutDestroyingIt) {
    UIWindowUpgradeColony& window = Upgrade();
    window.cityIcon = City(1);
    window.OpenWindow();
    ASSERT_TRUE(window.windowObject->activeSelf());
    // The key goes to the layer on top, here the upgrade window. The step that follows lets the
    // closing finish before the state is read.
    Layers().RouteBackKey();
    Step();
    EXPECT_FALSE(window.windowObject->activeSelf());
    EXPECT_TRUE(Layers().onBaseLayer());
    // The injector must still find the window, because the next opening reuses this same object.
    EXPECT_TRUE(game::ZandoltInjector::the().InjectInstance<UIWindowUpgradeColony>());
}

// ---- The defence window ----

struct DefenceCase {
    // One row of the defence table: the reward is the number of gems as shown, one more than the
    // stars (2 stars give "3"), and the difficulty is a translation key, not the text on screen.
    const char* name;
    int stars;
    const char* reward;
    const char* difficultyTerm;
};
// GoogleTest finds this overload through the namespace of its argument and prints the case's name
// in failures instead of the raw bytes of the struct.
void PrintTo(const DefenceCase& c, std::ostream* os) {
    *os << c.name;
}

class DefenceWindowTest : public ColonyWindowsTest, public ::testing::WithParamInterface<DefenceCase> {};

TEST_P(DefenceWindowTest, ShowsTheGemsAndDifficultyOfTheColonysStars) {
    const DefenceCase& c = GetParam();
    // The stars are set before the window opens, since opening it is what fills in the reward and
    // the difficulty.
    Player::CitiesStars[1] = c.stars;
    engine::Ref<UIDefendColonyMenu> menu = OpenDefence(UIDefendColonyMenu::WINDOW_PATH, 1);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->textReward->text(), c.reward);
    EXPECT_EQ(menu->textDifficulty->text(), engine::Translations::Get(c.difficultyTerm));
    // Opening also puts the window on the layer stack, so a back key pressed now would go to it.
    EXPECT_EQ(Layers().currentLayer().instance.get(), &menu->gameObject());
}

INSTANTIATE_TEST_SUITE_P(Cases, DefenceWindowTest,
                         ::testing::Values(DefenceCase{"NoStar", 0, "1", "DEFEND/level_easy"},
                                           DefenceCase{"OneStar", 1, "2", "DEFEND/level_medium"},
                                           DefenceCase{"TwoStars", 2, "3", "DEFEND/level_hard"}),
                         [](const ::testing::TestParamInfo<DefenceCase>& info) {
                             // The name becomes the end of the test's name, so it must be unique
                             // and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST_F(ColonyWindowsTest, DefendStartsTheDefenceOnceEvenWhenTappedTwice) {
    engine::Ref<UIDefendColonyMenu> menu = OpenDefence(UIDefendColonyMenu::WINDOW_PATH, 1);
    ASSERT_TRUE(menu);
    // The screen is static, so it is first set to another value; Defend afterwards can then come
    // only from the button.
    game::MainController::worldScreen = game::WorldScreen::Upgrade;
    menu->ButtonDefend();
    menu->ButtonDefend();
    menu->ButtonClose();  // the screen is on its way out: the close is ignored too
    EXPECT_EQ(game::MainController::worldScreen, game::WorldScreen::Defend);
    EXPECT_EQ(game::VyrelCallSDK::Instance()->modeId, 2);
    EXPECT_TRUE(menu->defenceStarted());
    EXPECT_EQ(engine::FindObjectsOfType<game::LoadingInvasionAnimation>().size(), 1u) << "one loading screen";
    // 60 steps of 0.1 s make 6 s, enough for the loading screen to finish and bring in the new
    // scene.
    Step(60, 0.1f);  // its fade and its wait
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainScene");
}

TEST_F(ColonyWindowsTest, TheCloseButtonTakesItsOwnLayerOffAndDestroysTheWindow) {
    // This path opens the variant for a defence already won: it reports itself conquered, and no
    // object named ButtonDefend is found.
    engine::Ref<UIDefendColonyMenu> done = OpenDefence(UIDefendColonyMenu::WINDOW_DONE_PATH, 1);
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->isConquered);
    EXPECT_EQ(engine::GameObject::Find("ButtonDefend"), nullptr);
    Layers().RouteBackKey();
    Step();
    // The reference turns false once its object is destroyed, which needs the step above. The
    // upgrade window, by contrast, outlives its closing.
    EXPECT_FALSE(done);
    EXPECT_TRUE(Layers().onBaseLayer());
}

}  // namespace
