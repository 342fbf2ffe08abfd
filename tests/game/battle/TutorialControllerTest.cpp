/*
 * Plays the tutorial in the real camp and map scenes, from a fresh store to the newcomer gift,
 * then checks single steps and edge cases. Progress is a row of done flags in
 * PlayerPrefsController; the controller's current index follows from them, and events and finished
 * steps leave keys in PlayerPrefs. Tests either press the buttons a player would, or set the flags
 * with SetStep and start a step with ActivateStep. The flags must be set before the map scene
 * loads if the map is to open at that step.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/battle/MainController.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/battle/UIWindowTutorial.h"
#include "game/campaign/army/UIUnitCard.h"
#include "game/campaign/army/UIUnitsUpgrade.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/campaign/map/CityIcon.h"
#include "game/campaign/map/MapController.h"
#include "game/campaign/map/UIMapController.h"
#include "game/campaign/upgrades/UIBallistaMenu.h"
#include "game/campaign/upgrades/UIGeneralTechnology.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/ui/TranslationsController.h"
#include "game/ui/UISelectLanguage.h"

namespace {

using game::TutorialController;
using game::UICampPanel;
using game::UIWindowTutorial;
using game::WorldScreen;
using Player = game::PlayerPrefsController;
using Balance = game::BalancePrefsController;

// Resolves through the injector, and callers check the result for null where the object may not be
// there yet, as with windows that open during a step.
template <class T>
T* Registered() {
    return game::ZandoltInjector::the().InjectInstance<T>().get();
}

// A first run: the real main scene with its tutorial from a fresh store, and the analytics service
// that the once-only events go through (each leaves its own key in the store).
class TutorialControllerTest : public battletest::BattleSceneTest {
  protected:
    bool TutorialFinished() const override { return false; }
    void SetUp() override {
        BattleSceneTest::SetUp();
        engine::GameObject* host = engine::GameObject::Create("Analytics");
        // The host has to survive scene loads, since the tests go from camp to map and back and
        // expect events on both sides. It is created before the first load so that the events sent
        // while the camp starts are stored too.
        host->DontDestroyOnLoad();
        host->AddComponent<game::ZandoltEngineFirebase>();
    }
    // The fresh camp, the next-wave button's first second over.
    void LoadCamp() {
        LoadMainScene(WorldScreen::Upgrade);
        Play(1.1f);
    }
    // The camp with the tutorial at `step` (the entries before it done).
    void LoadCampAt(int step) {
        LoadCamp();
        SetStep(step);
    }
    // Marks the entries below step as done and clears the rest, so step becomes the current index:
    // 5 sets entries 0 to 4. It opens no message and lights no glow; for those a test calls
    // ActivateStep or loads a scene afterwards.
    static void SetStep(int step) {
        Player::tutorialSteps.fill(false);
        for (int i = 0; i < step; ++i) Player::tutorialSteps[static_cast<std::size_t>(i)] = true;
    }
    static TutorialController& Tutorial() {
        TutorialController* t = Registered<TutorialController>();
        // Throws because a function returning a reference can't use a gtest ASSERT, which needs a
        // void return; the exception fails the test without touching a null pointer.
        if (!t) throw std::runtime_error("no tutorial registered");
        return *t;
    }
    static int Current() { return Tutorial().GetActualIndex(); }
    static UICampPanel& Panel() {
        return *engine::GameObject::Find("MainController")->GetComponent<UICampPanel>();
    }
    static game::UIController& Hud() { return *Registered<game::UIController>(); }
    static bool Sent(const std::string& event) { return engine::PlayerPrefs::HasKey(event); }
    // Instantiated prefabs carry "(Clone)" at the end of their name, so an open message is found
    // by its suffix, and a null result means it is not on screen.
    static engine::GameObject* Canvas(const std::string& suffix) {
        return engine::GameObject::Find("CanvasTutorial_" + suffix + "(Clone)");
    }
    // Pressing goes straight to the button component without any pointer or hit test. A missing
    // button fails the test but only leaves this helper, so the caller goes on.
    static void Press(const engine::Ref<engine::GameObject>& object) {
        ASSERT_TRUE(object);
        object->GetComponent<engine::Button>()->Press();
    }
    static void Press(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        button->Press();
    }
    // Closes a message window through its button, as the player does.
    void CloseMessage(const std::string& suffix) {
        // The message is looked up by name at the time of the call, so a message that failed to
        // open shows up here as a missing canvas. The step after the press lets its effects settle
        // before the caller looks.
        engine::GameObject* canvas = Canvas(suffix);
        ASSERT_NE(canvas, nullptr) << "message " << suffix;
        engine::Button* close = nullptr;
        for (engine::Button* b : canvas->GetComponentsInChildren<engine::Button>())
            if (b->gameObject().name() == "ButtonClose") close = b;
        ASSERT_NE(close, nullptr);
        close->Press();
        Step();
    }
    // A glow counts as lit by its image being enabled, not by its object being active; an empty
    // reference, as for a window that is not open, counts as unlit.
    static bool Lit(const engine::Ref<engine::Image>& glow) { return glow && glow->enabled(); }
    static bool LitObject(const engine::Ref<engine::GameObject>& glow) {
        engine::Image* image = glow ? glow->GetComponent<engine::Image>() : nullptr;
        return image && image->enabled();
    }
    // The map's tap on a city, as the city's icon takes it.
    static void TapCity(int city) {
        auto* map = engine::GameObject::Find("MapController")->GetComponent<game::MapController>();
        ASSERT_NE(map, nullptr);
        // Calls the icon's handler directly, so camera position and anything lying over the city
        // play no part in whether it answers.
        map->citiesArray[static_cast<std::size_t>(city)]->OnMouseUpAsButton();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    // The button a player closes a window with, found by its name as the window builds it.
    static engine::GameObject* CloseButtonOf(const engine::Component& window) {
        // The true argument includes inactive objects, which matters because some steps hide this
        // button and the test still has to find it.
        for (engine::Button* b : window.gameObject().GetComponentsInChildren<engine::Button>(true))
            if (b->gameObject().name() == "ButtonClose") return &b->gameObject();
        return nullptr;
    }
    // Plays the running home wave until its won handler has run.
    void WinWave() {
        // Plays at most 90 seconds, one at a time, and stops as soon as the screen is back at
        // Upgrade. A wave that never ends therefore fails at the assertion instead of hanging, and
        // the last 0.2 s gives the won handler time to run.
        for (int i = 0; i < 90 && game::MainController::worldScreen != WorldScreen::Upgrade; ++i) Play(1.0f);
        ASSERT_EQ(game::MainController::worldScreen, WorldScreen::Upgrade);
        Play(0.2f);
    }
};

// ---- A whole first run, driven by the buttons the messages point at ----

TEST_F(TutorialControllerTest, AFreshGameIsPlayedThroughEveryStepAndStartsAgainWithItsProgress) {
    LoadCamp();
    TutorialController& tutorial = Tutorial();
    ASSERT_EQ(Current(), 0);
    EXPECT_FALSE(Shown(tutorial.menuUpgrades));
    EXPECT_FALSE(Shown(tutorial.butttonMap));
    EXPECT_TRUE(UIWindowTutorial::WindowOpen);

    CloseMessage("0");  // step 1: the next wave glows
    EXPECT_TRUE(Sent("TutorialStep_3"));
    EXPECT_FALSE(UIWindowTutorial::WindowOpen);
    EXPECT_TRUE(Shown(tutorial.butttonWave));
    EXPECT_TRUE(Lit(tutorial.glowUpgrade_nextWave));

    Press(tutorial.butttonWave);  // step 2: the wave waits frozen for the first cohort
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Lit(tutorial.glowSpawnMelee));
    EXPECT_FALSE(Lit(tutorial.glowUpgrade_nextWave));
    // The first cohort button ends the freeze of step 2, so the scale rises above 0 and the index
    // moves to 3 without a message to close.
    Press(Hud().buttonDefenceUnits[0]);  // step 3
    EXPECT_EQ(Current(), 3);
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Canvas("2"), nullptr);
    WinWave();  // step 4
    ASSERT_EQ(Current(), 4);

    CloseMessage("4");  // step 5: wall and archers
    ASSERT_EQ(Current(), 5);
    Player::playerMoney(1e6f);  // the coins of the wave's kills
    // The money was set directly in the store, so the panel is refreshed before its upgrade
    // buttons are pressed.
    Panel().UpdateUIUpgrade();
    Press(Panel().upgradeButtons[UICampPanel::Archers]);
    Press(Panel().upgradeButtons[UICampPanel::Wall]);
    ASSERT_EQ(Current(), 6);
    Press(tutorial.butttonWave);
    EXPECT_TRUE(Lit(tutorial.glowSpawnMelee));
    Press(Hud().buttonDefenceUnits[0]);
    EXPECT_FALSE(Lit(tutorial.glowSpawnMelee)) << "the pressed sword button's glow goes out";
    WinWave();  // step 7
    ASSERT_EQ(Current(), 7);
    EXPECT_TRUE(Shown(tutorial.butttonTech));

    Press(tutorial.butttonTech);  // step 8, in the troop window
    ASSERT_EQ(Current(), 8);
    game::UIUnitsUpgrade* units = Registered<game::UIUnitsUpgrade>();
    ASSERT_NE(units, nullptr);
    EXPECT_FALSE(Shown(units->tutorialButtonClose));
    // Found by name and then compared with the controller's own reference, which proves that the
    // hidden object is the very button the player would use to leave.
    engine::GameObject* unitsClose = CloseButtonOf(*units);
    ASSERT_NE(unitsClose, nullptr);
    EXPECT_EQ(unitsClose, units->tutorialButtonClose.get()) << "the step hides the window's close button";
    EXPECT_TRUE(LitObject(units->tutorialGlowUpgrade));
    // Step 8 replaces the million coins given earlier with exactly the price of the first sword
    // upgrade.
    EXPECT_EQ(Player::playerMoney(), static_cast<float>(Balance::price_Soldiers_Melee[0]));
    Step();                        // the window's start: it finds its collaborators
    units->ButtonPressUpgrade(0);  // the first sword step: step 9 marks its own entry too
    ASSERT_EQ(Current(), 10);
    EXPECT_TRUE(LitObject(units->tutorialGlowClose));
    EXPECT_TRUE(Shown(units->tutorialButtonClose));
    // Closing the troop window leaves the index at 10 and opens message 10; closing that message
    // is what moves on to 11.
    units->ButtonPressClose();  // step 10: its message
    Step();
    ASSERT_EQ(Current(), 10);
    CloseMessage("10");  // step 11
    ASSERT_EQ(Current(), 11);
    Press(tutorial.butttonWave);
    WinWave();  // step 12
    ASSERT_EQ(Current(), 12);

    Press(tutorial.butttonGeneral);  // step 13, in the general window
    ASSERT_EQ(Current(), 13);
    game::UIGeneralTechnology* general = Registered<game::UIGeneralTechnology>();
    ASSERT_NE(general, nullptr);
    // The array's first button is locked while the step waits for the upgrade, and the window has
    // no way out until then; after ButtonUpgrade it answers again.
    EXPECT_FALSE(general->tutorialButtonsArray[0]->GetComponent<engine::Button>()->interactable());
    EXPECT_FALSE(Shown(general->tutorialButtonClose));
    EXPECT_EQ(CloseButtonOf(*general), general->tutorialButtonClose.get());
    // The test wins its wave without the kills' experience: the level-up a played first wave brings.
    Player::SaveLevelUp();
    general->SelectPower(0);
    general->ButtonUpgrade();  // step 14
    ASSERT_EQ(Current(), 14);
    EXPECT_TRUE(general->tutorialButtonsArray[0]->GetComponent<engine::Button>()->interactable());
    general->ButtonClose();  // step 15: two wall levels
    Step();
    ASSERT_EQ(Current(), 15);
    // The wall has level 1 from step 5, so two presses bring it to 3. Step 15 granted just the
    // prices of those two levels, which is why the coins end at exactly 0.
    Press(Panel().upgradeButtons[UICampPanel::Wall]);
    Press(Panel().upgradeButtons[UICampPanel::Wall]);
    ASSERT_EQ(Current(), 16);
    EXPECT_EQ(Player::WallLvl, 3);
    EXPECT_EQ(Player::playerMoney(), 0.0f);

    // Step 16 points at the first tower's ammunition icon; pressing it opens the tower's window.
    ASSERT_TRUE(tutorial.buttonAmmoTower);
    EXPECT_TRUE(tutorial.buttonAmmoTower->activeInHierarchy()) << "the icon the message points at is hidden";
    EXPECT_TRUE(Lit(tutorial.glowTower));
    Press(tutorial.buttonAmmoTower);  // step 17
    ASSERT_EQ(Current(), 17);
    EXPECT_TRUE(Sent("TutorialStep_20"));
    EXPECT_FALSE(Lit(tutorial.glowTower));
    // The window is looked up only after the press, as the press is what opens it; its close then
    // moves step 17 to 18.
    game::UIBallistaMenu* ammo = engine::FindObjectOfType<game::UIBallistaMenu>();
    ASSERT_NE(ammo, nullptr) << "the tower's ammunition window did not open";
    ammo->ButtonClose();  // step 18
    Step();
    EXPECT_TRUE(Sent("TutorialStep_21"));
    ASSERT_EQ(Current(), 18);
    Press(tutorial.butttonWave);
    WinWave();  // step 19: only the map
    ASSERT_EQ(Current(), 19);
    // The map is the single way forward at step 19, so the wall button is locked even though it
    // was used in earlier steps.
    EXPECT_FALSE(Panel().upgradeButtons[UICampPanel::Wall]->interactable());
    EXPECT_TRUE(Lit(tutorial.glowUpgrade_map));

    Press(tutorial.butttonMap);
    // Loading the map takes effect over the following frames, so the active scene is checked after
    // three of them.
    Step(3);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "MapScene");
    ASSERT_EQ(Current(), 20);  // the map opened in its tutorial form
    TapCity(1);  // the army window opens: step 21
    EXPECT_TRUE(Sent("TutorialStep_25"));
    game::UIWindowAttack* attack = engine::FindObjectOfType<game::UIWindowAttack>();
    ASSERT_NE(attack, nullptr);
    ASSERT_FALSE(attack->unitCardsArray.empty());
    ASSERT_TRUE(attack->unitCardsArray.front());
    attack->unitCardsArray.front()->PointerClickAdd();  // the first card placed: step 22
    ASSERT_EQ(Current(), 22);
    Press(attack->buttonAttack);  // the invasion starts: step 23, saved before it
    ASSERT_EQ(Current(), 23);
    EXPECT_TRUE(Sent("TutorialStep_26"));
    // The stored key carries the index of the finished step: 22 is written while the current index
    // is already 23, so leaving for the invasion doesn't lose it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tutorialStep_22", 0), 1);

    // Back on the map from the won invasion (played by the map's battle).
    Player::CitiesConquered[1] = true;
    engine::SceneManager::LoadScene("MapScene");
    Step(2);
    ASSERT_EQ(Current(), 24);
    CloseMessage("24");  // step 25
    // City 2 must not answer at this step, so the index stays at 25 until city 1 is tapped.
    TapCity(2);
    ASSERT_EQ(Current(), 25);
    TapCity(1);  // its colony window: step 26
    // The colony window's close runs the display's tutorial handler: step 27.
    engine::GameObject::Find("MapController")->GetComponent<game::UIMapController>()->ButtonCloseMenu();
    Step();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FinishTutoria", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tutorialStep_27", 0), 1);  // stored as the last message shows
    CloseMessage("27");
    // The end mark is written when the last message is closed, later than the step's own key,
    // which is stored as the message shows.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsOverTutorial", 0), 1);
    EXPECT_NE(engine::GameObject::Find("NewComerGiftPanel(Clone)"), nullptr);

    // The camp keeps the progress from now on.
    engine::SceneManager::LoadScene("MainScene");
    // The camp is loaded a second time to show that the wall level, the sword tech and the
    // finished steps outlast a scene change after the tutorial.
    Step(2);
    EXPECT_EQ(Player::WallLvl, 3);
    EXPECT_EQ(Player::UnitsTechMelee[0], 1);
    EXPECT_EQ(Current(), 28);
}

// ---- Edge cases ----

TEST_F(TutorialControllerTest, AForcedDoneTutorialRunsNoStepNeverFreezesAndGrantsNoCoins) {
    // Has to be set before the camp loads, because the tutorial would otherwise open its first
    // message during the load.
    Player::forceTutorialDone = true;
    LoadCamp();
    EXPECT_EQ(Current(), -1);
    EXPECT_EQ(Canvas("0"), nullptr);
    Player::playerMoney(123.0f);
    // These steps have visible side effects in a normal run: 2 freezes time, 8 and 15 overwrite
    // the coins. With the tutorial forced done, none of that may happen, so the scale stays 1 and
    // the coins 123.
    for (int step : {2, 8, 15}) Tutorial().ActivateStep(step);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Player::playerMoney(), 123.0f);
    EXPECT_EQ(Canvas("2"), nullptr);
}

// One way a first start can know its language. The events go out if either source gives one, and
// wait if both are missing.
struct LanguageCase {
    const char* name;
    bool systemLanguageFound;
    bool languageChosen;
    bool sent;
};
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

class TutorialLanguage : public TutorialControllerTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(TutorialLanguage, TheFirstTwoEventsWaitForTheLanguageWindowWhenNoLanguageIsKnown) {
    const LanguageCase& c = GetParam();
    engine::GameObject* holder = engine::GameObject::Create("TranslationsController");
    holder->DontDestroyOnLoad();
    // The controller's flag is the negative of the table's field, so it is inverted here. It has
    // to be set before the camp loads, since the events are sent or held back during that load.
    holder->AddComponent<game::TranslationsController>()->systemLanguageNotFound = !c.systemLanguageFound;
    if (c.languageChosen) {
        // The language window stores the choice and reloads the camp, which keeps it.
        engine::PlayerPrefs::SetString(game::TranslationsController::SELECTED_LANGUAGE, "en");
        game::UISelectLanguage::ChangedLanguage = true;
    }
    LoadCamp();
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(Sent("TutorialStep_1"), c.sent);
    EXPECT_EQ(Sent("TutorialStep_2"), c.sent);
}

INSTANTIATE_TEST_SUITE_P(, TutorialLanguage,
                         ::testing::Values(LanguageCase{"PhoneLanguageFound", true, false, true},
                                           LanguageCase{"LanguageChosenBefore", false, true, true},
                                           LanguageCase{"NoLanguageKnown", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two purchases can come in either order: each one puts out its own glow, and the index moves
// from 5 to 6 only with the second. The first run also buys the archers first, but doesn't look at
// the glows in between.
TEST_F(TutorialControllerTest, BuyingTheArchersFirstLightsTheWallAndOnlyBothMoveOn) {
    LoadCampAt(5);
    Tutorial().ActivateStep(5);
    TutorialController& tutorial = Tutorial();
    EXPECT_TRUE(Lit(tutorial.glowUpgrade_walls) && Lit(tutorial.glowUpgrade_archers));
    EXPECT_TRUE(Shown(tutorial.menuUpgrades));
    EXPECT_FALSE(Shown(tutorial.buttonUpgradesTowers));
    Player::playerMoney(1e6f);
    Panel().UpdateUIUpgrade();
    Press(Panel().upgradeButtons[UICampPanel::Archers]);
    EXPECT_EQ(Current(), 5);
    EXPECT_TRUE(Lit(tutorial.glowUpgrade_walls));
    EXPECT_FALSE(Lit(tutorial.glowUpgrade_archers));
    Press(Panel().upgradeButtons[UICampPanel::Wall]);
    EXPECT_EQ(Current(), 6);
    EXPECT_TRUE(Lit(tutorial.glowUpgrade_nextWave));
    EXPECT_FALSE(Lit(tutorial.glowUpgrade_walls));
}

struct CoinsCase {
    const char* name;
    int step;
    float before;
};
void PrintTo(const CoinsCase& c, std::ostream* os) {
    *os << c.name;
}

class TutorialCoins : public TutorialControllerTest, public ::testing::WithParamInterface<CoinsCase> {};

// The grant replaces the balance instead of adding to it, so starting from 0 or from 99999 must
// give the same amount.
TEST_P(TutorialCoins, TheStepSetsTheCoinsToExactlyThePriceWhateverThePlayerHad) {
    const CoinsCase& c = GetParam();
    LoadCampAt(c.step);
    Player::playerMoney(c.before);
    Tutorial().ActivateStep(c.step);
    // Step 8 pays for the first sword upgrade, step 15 for the wall prices at index 1 and 2. Index
    // 0 is left out, as that level is bought at step 5.
    const float expected = c.step == 8
                               ? static_cast<float>(Balance::price_Soldiers_Melee[0])
                               : static_cast<float>(Balance::price_Walls[1] + Balance::price_Walls[2]);
    EXPECT_EQ(Player::playerMoney(), expected);
}

INSTANTIATE_TEST_SUITE_P(, TutorialCoins,
                         ::testing::Values(CoinsCase{"SwordStepFromNothing", 8, 0.0f},
                                           CoinsCase{"SwordStepFromARichPlayer", 8, 99999.0f},
                                           CoinsCase{"TwoWallLevelsFromNothing", 15, 0.0f},
                                           CoinsCase{"TwoWallLevelsFromARichPlayer", 15, 99999.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialControllerTest, TheArchersStayLockedAtStepFifteenUntilTheWallIsUp) {
    LoadCampAt(15);
    // Set by hand because this test jumps over step 5; from level 1, two presses reach the wall
    // level that ends the step.
    Player::WallLvl = 1;  // bought at step 5
    Tutorial().ActivateStep(15);
    EXPECT_FALSE(Panel().upgradeButtons[UICampPanel::Archers]->interactable());
    // The locked button is also dimmed: its image has a red channel of 0.4.
    EXPECT_EQ(Tutorial().buttonImageUpgradesArcher->color().r, 0.4f);
    Press(Panel().upgradeButtons[UICampPanel::Wall]);
    Press(Panel().upgradeButtons[UICampPanel::Wall]);
    EXPECT_EQ(Current(), 16);
    EXPECT_TRUE(Panel().upgradeButtons[UICampPanel::Archers]->interactable());
}

// The index before and after an upgrade window closes; equal numbers mean the close must not move
// the tutorial.
struct CloseCase {
    const char* name;
    int step;
    int after;
};
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class TutorialWindowClosed : public TutorialControllerTest,
                             public ::testing::WithParamInterface<CloseCase> {};

// The close handler is called directly with no window open, so the outcome depends on the step
// alone. Steps 14 and 17 move on by one, step 10 stays but shows its message, and the rows beside
// them prove that neighbouring steps ignore the close.
TEST_P(TutorialWindowClosed, ClosingAnyUpgradeWindowMovesOnlyItsThreeSteps) {
    const CloseCase& c = GetParam();
    LoadCampAt(c.step);
    Panel().BackFromUpgradeWindow();
    Step();
    EXPECT_EQ(Current(), c.after);
    EXPECT_EQ(Canvas("10") != nullptr, c.step == 10);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(, TutorialWindowClosed,
                         ::testing::Values(CloseCase{"TroopLessonShowsItsMessage", 10, 10},
                                           CloseCase{"GeneralLessonGoesToTheWall", 14, 15},
                                           CloseCase{"BallistaLessonGoesToTheNextWave", 17, 18},
                                           CloseCase{"BeforeTheTroopLesson", 8, 8},
                                           CloseCase{"BetweenLessons", 11, 11},
                                           CloseCase{"AtTheTowerHint", 16, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialControllerTest, OnTheMapOnlyCityOneAnswersAtStepTwentyFive) {
    // Set before the scene loads, so the map starts at this step. The city is marked as won as
    // well, because the step is about opening the window of a conquered city.
    SetStep(25);
    Player::CitiesConquered[1] = true;  // won by the tutorial's invasion
    engine::SceneManager::LoadScene("MapScene");
    Step(2);
    // Taps on the other cities must leave both the index and the event key untouched, so the key
    // found later can come only from city 1.
    for (int city : {0, 2, 57}) TapCity(city);
    EXPECT_EQ(Current(), 25);
    EXPECT_FALSE(Sent("TutorialStep_30"));
    TapCity(1);
    EXPECT_EQ(Current(), 26);
    EXPECT_TRUE(Sent("TutorialStep_30"));
}

TEST_F(TutorialControllerTest, TheLastMessageStoresTheEndAndOpensTheNewcomerGift) {
    SetStep(26);
    engine::SceneManager::LoadScene("MapScene");
    Step(2);
    // Showing the message already marks entry 27 as done and stores step 26, while
    // "IsOverTutorial" stays 0. Only the close sets it and opens the gift, so a game left with the
    // message still open is not yet past the tutorial.
    Tutorial().ActivateStep(27);
    Step();
    EXPECT_TRUE(Player::tutorialSteps[27]);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tutorialStep_26", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsOverTutorial", 0), 0);
    CloseMessage("27");
    EXPECT_TRUE(Sent("TutorialStep_32"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsOverTutorial", 0), 1);
    EXPECT_NE(engine::GameObject::Find("NewComerGiftPanel(Clone)"), nullptr);
    EXPECT_FALSE(UIWindowTutorial::WindowOpen);
}

TEST_F(TutorialControllerTest, NoticeWindowsUnfreezeTheWaveTheyFroze) {
    // Entries 0 to 27 are done, so no tutorial step is waiting and the freeze seen here comes from
    // the notice itself. The scale is checked again after each close, since a freeze left over
    // from the first notice would hide a missing one in the second.
    LoadCampAt(28);
    for (const std::string notice : {"FirstWaveArmy", "FirstWaveElephants"}) {
        engine::InstantiatePath(TutorialController::TUTORIAL_PATH + notice);
        Step();
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << notice;
        CloseMessage(notice);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << notice;
    }
}

TEST_F(TutorialControllerTest, GlowsPulseOnRealTimeAndStepsSkipWhatTheSceneLacks) {
    LoadCampAt(0);
    TutorialController& tutorial = Tutorial();
    // Index 4 lights the map glow. With the game frozen afterwards, its alpha can fall below 1
    // only if the pulse runs on real time.
    tutorial.SetGlow(4);
    ASSERT_TRUE(Lit(tutorial.glowUpgrade_map));
    engine::Time::SetTimeScale(0.0f);
    Play(0.2f);
    EXPECT_LT(tutorial.glowUpgrade_map->color().a, 1.0f);
    // Indices outside the glow list, below and above it, must be accepted without a failure.
    for (int outside : {-1, 13, 99}) tutorial.SetGlow(outside);
    // The troop window is not open: its glows and buttons are skipped.
    tutorial.SetGlow(6);
    tutorial.ActivateStep(9);
    // Clearing comes after the calls for the absent troop window, so it also shows that the
    // missing glows don't keep the map's glow from going out.
    tutorial.ClearGlow();
    EXPECT_FALSE(Lit(tutorial.glowUpgrade_map));
    // Step 3 with no kept canvas.
    tutorial.ActivateStep(3);
    EXPECT_FALSE(tutorial.objectTutorial);
}

}  // namespace
