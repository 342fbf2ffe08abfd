// The general technology window opened by the camp's general button in the real main scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../battle/BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/map/UIIncomeColonies.h"
#include "game/campaign/upgrades/UIGeneralTechnology.h"
#include "game/campaign/upgrades/UIWindowResetXP.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UILayersController.h"
#include "support/LogLines.h"

namespace {

using game::UIGeneralTechnology;
using game::WorldScreen;
using Player = game::PlayerPrefsController;

// Opens the window by the camp's own button and lets tests change the player's data around it.
// Values written directly while the window is open do not show until something refreshes it, and
// many tests rely on that gap.
class UIGeneralTechnologyTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        log.Listen();
    }
    // The camp with the tutorial at `step` (-1: done, 28: every step done and finished).
    void LoadCamp(int step = 28) {
        // The flags count from 0: a step of 12 sets entries 0 to 11 and leaves entry 12 as the
        // next one, which the log calls step 13. With -1 no flag is set, and the forced switch
        // marks the tutorial as done instead.
        LoadMainScene(WorldScreen::Upgrade);
        Play(1.1f);
        Player::forceTutorialDone = step < 0;
        Player::tutorialSteps.fill(false);
        for (int i = 0; i < std::max(step, 0); ++i) Player::tutorialSteps[static_cast<std::size_t>(i)] = true;
        engine::PlayerPrefs::SetInt(game::UICampPanel::FINISH_TUTORIAL_KEY, step >= 28 ? 1 : 0);
    }
    game::UICampPanel& Panel() const {
        return *engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
    }
    // Opens the window with the camp's button, as the player does.
    UIGeneralTechnology& Open() {
        Panel().buttonGeneral->Press();
        Step();
        auto window = game::ZandoltInjector::the().InjectInstance<UIGeneralTechnology>();
        // Only a soft check, because ASSERT macros need a function returning void. The reference
        // is valid until the window is destroyed.
        EXPECT_TRUE(window);
        return *window;
    }
    // A missing label gives a marker instead of an empty string, so a check for "" cannot pass
    // just because the label is absent.
    static std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }
    // Tells whether the button is switched on, not whether it can be pressed; at the maximum the
    // upgrade button is shown but locked.
    static bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject().activeSelf(); }
    bool LoggedPart(const std::string& part) const { return log.HasPart(part); }
    testsupport::LogLines log;
};

// Checks the state right after opening, before any tab or power is chosen.
TEST_F(UIGeneralTechnologyTest, OpensOnThePowersTabWithTheWarCryAndTheTitlesInTheirOrder) {
    LoadCamp();
    UIGeneralTechnology& w = Open();
    EXPECT_EQ(w.windowOpened, UIGeneralTechnology::Window::Powers);
    EXPECT_EQ(w.upgradeGroupSelected, UIGeneralTechnology::UpgradeSelected::Power)
        << "the war cry is at level 0";
    EXPECT_TRUE(w.windowPowers->activeSelf());
    EXPECT_FALSE(w.windowBase->activeSelf());
    EXPECT_FALSE(w.buttonPowers->interactable());
    EXPECT_TRUE(w.buttonArmy->interactable());
    // The boulder shower (index 1) takes the texts numbered 2.
    EXPECT_EQ(w.titleUpgradePower[1], engine::Translations::Get("GENERAL/skill2_title"));
    EXPECT_EQ(w.titleUpgradePower[2], engine::Translations::Get("GENERAL/skill1_title"));
    EXPECT_EQ(w.descriptionUpgradePower[1], engine::Translations::Get("GENERAL/skill2_description"));
    EXPECT_TRUE(LoggedPart("118")) << "the general button queues its interstitial";
}

// Covers the texts at level 0, then changes a level behind the window to show which calls refresh
// which texts.
TEST_F(UIGeneralTechnologyTest, LevelZeroHasNoLevelTextNoBadgeTheUnlockLabelAndANoughtCooldown) {
    LoadCamp();
    UIGeneralTechnology& w = Open();
    EXPECT_EQ(Text(w.textUpgradeLevelPower[0]), "");
    EXPECT_FALSE(w.imagePowerIndex[0]->enabled());
    EXPECT_EQ(Text(w.textButtonUpgrade), engine::Translations::Get("NORMAL/unlock"));
    EXPECT_EQ(Text(w.textEffectPowerDataBOld), "-0.0s");
    EXPECT_EQ(Text(w.textEffectPowerDataBNew), "-0.0s") << "0.025 a level, shown with one decimal";
    EXPECT_EQ(Text(w.textEffectPowerDataAOld), "+0%");
    EXPECT_EQ(Text(w.textEffectPowerDataANew), "+3%");
    // At level 4 the reduction is 4 x 0.025 = 0.1 seconds, the first whole tenth, so it now shows.
    // The main effect rises from 70 to 80 with the next level.
    Player::GeneralTechPowers_CatapultsShower = 4;
    w.SelectPower(1);
    EXPECT_EQ(Text(w.textEffectPowerDataAOld), "70");
    EXPECT_EQ(Text(w.textEffectPowerDataANew), "80");
    EXPECT_EQ(Text(w.textEffectPowerDataBOld), "-0.1s");
    EXPECT_EQ(Text(w.textUpgradeLevelPower[1]), "") << "the level texts follow UpdateWindow, not a selection";
    // The full refresh brings the level text and the badge up to date, and the button's label
    // changes from unlocking to upgrading.
    w.UpdateWindow();
    EXPECT_EQ(Text(w.textUpgradeLevelPower[1]), "4");
    EXPECT_TRUE(w.imagePowerIndex[1]->enabled());
    EXPECT_EQ(Text(w.textButtonUpgrade), engine::Translations::Get("NORMAL/upgrade"));
}

// Buys the last level of a power, then tries once more past the end.
TEST_F(UIGeneralTechnologyTest, APowerAtNineWithThreePointsIsBoughtOnceThenShowsTheMaximum) {
    LoadCamp();
    Player::GeneralTechPowers_ArchersShower = 9;
    // Six points leave three after the purchase, as many as it cost. The refusal at the maximum
    // can then not be put down to an empty purse.
    Player::playerExpPoints(6);
    UIGeneralTechnology& w = Open();
    w.SelectPower(2);
    ASSERT_TRUE(w.buttonUpgrade->interactable());
    w.buttonUpgrade->Press();
    EXPECT_EQ(Player::GeneralTechPowers_ArchersShower, 10);
    EXPECT_EQ(Player::playerExpPoints(), 3);
    // The default of -1 tells a value that was never stored from a real one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerExpPoints", -1), 3) << "the points are stored";
    const std::string max = engine::Translations::Get("NORMAL/max_big");
    EXPECT_EQ(Text(w.textEffectPowerDataANew), max);
    EXPECT_EQ(Text(w.textEffectPowerDataBNew), max);
    EXPECT_EQ(Text(w.textButtonUpgrade), max);
    EXPECT_FALSE(w.buttonUpgrade->interactable());
    EXPECT_TRUE(Shown(w.buttonUpgrade));
    EXPECT_FALSE(Shown(w.buttonUpgradeAds));

    // A press the stale button still lets through buys nothing past the maximum.
    w.ButtonUpgrade();
    EXPECT_EQ(Player::GeneralTechPowers_ArchersShower, 10);
    EXPECT_EQ(Player::playerExpPoints(), 3);
}

// Lowers the points while the window still offers the upgrade. The press goes through, so the
// purchase has to check the balance itself.
TEST_F(UIGeneralTechnologyTest, AStaleUpgradeButtonBuysNothingOnceThePointsAreGone) {
    LoadCamp();
    Player::playerExpPoints(3);
    UIGeneralTechnology& w = Open();
    ASSERT_TRUE(w.buttonUpgrade->interactable());
    Player::playerExpPoints(1);  // spent elsewhere; the window was not refreshed
    w.buttonUpgrade->Press();
    // Neither the level nor the balance may change; taking the point or raising the level alone
    // would both be wrong.
    EXPECT_EQ(Player::GeneralTechPowers_WarCry, 0);
    EXPECT_EQ(Player::playerExpPoints(), 1);
    EXPECT_FALSE(Shown(w.buttonUpgrade)) << "the refused press refreshes the window";
}

// Without points the video button stands in the upgrade button's place. Its three points are
// enough for the selected power, so the two buttons swap back.
TEST_F(UIGeneralTechnologyTest, WithoutPointsTheVideoGivesThreeAndAPowerBecomesAffordable) {
    LoadCamp();
    Player::playerExpPoints(0);
    UIGeneralTechnology& w = Open();
    EXPECT_FALSE(Shown(w.buttonUpgrade));
    ASSERT_TRUE(Shown(w.buttonUpgradeAds));
    w.buttonUpgradeAds->Press();
    Step(60);  // the desktop publisher pays after the video
    EXPECT_EQ(Player::playerExpPoints(), 3);
    EXPECT_TRUE(Shown(w.buttonUpgrade));
    EXPECT_TRUE(w.buttonUpgrade->interactable());
    EXPECT_FALSE(Shown(w.buttonUpgradeAds));
    EXPECT_EQ(Text(w.textExperiencePoints), "3");
}

// Closes the window between starting the video and its reward, so the payment must not depend on
// the window still being there.
TEST_F(UIGeneralTechnologyTest, TheVideosPointsArriveEvenWhenTheWindowClosedDuringTheVideo) {
    LoadCamp();
    Player::playerExpPoints(0);
    UIGeneralTechnology& w = Open();
    // Watches the window without keeping it alive. The plain reference must not be used once the
    // close has taken effect.
    engine::Ref<UIGeneralTechnology> window(&w);
    w.buttonUpgradeAds->Press();
    w.ButtonClose();
    Step(60);
    EXPECT_FALSE(window);
    EXPECT_EQ(Player::playerExpPoints(), 3);
}

// One wave and the index the base tab is expected to select at it.
struct BaseTabCase {
    const char* name;
    int wave;
    int selected;
};
void PrintTo(const BaseTabCase& c, std::ostream* os) {
    *os << c.name;
}
// Adds the parameter to the fixture, so only the tests of this class run once per case.
class BaseTabTest : public UIGeneralTechnologyTest, public ::testing::WithParamInterface<BaseTabCase> {};

// The two cases sit on either side of the limit: wave 6 selects index 4, the wall, and wave 7
// selects index 0.
TEST_P(BaseTabTest, TheBaseTabSelectsTheWallBeforeWaveSeven) {
    LoadCamp();
    // Set before the tab is pressed, since the selection is made at that moment.
    Player::playerWave(GetParam().wave);
    UIGeneralTechnology& w = Open();
    w.buttonBase->Press();
    EXPECT_EQ(w.upgradeGroupSelected, UIGeneralTechnology::UpgradeSelected::Base);
    EXPECT_EQ(w.upgradeIndexSelected, GetParam().selected);
    EXPECT_TRUE(w.windowBase->activeSelf());
    EXPECT_FALSE(w.windowPowers->activeSelf());
    // A young camp still finds every technology of the tab open.
    for (const auto& button : w.upgradeButtonsBase) EXPECT_TRUE(button->interactable());
}

INSTANTIATE_TEST_SUITE_P(Cases, BaseTabTest,
                         ::testing::Values(BaseTabCase{"WaveSix", 6, 4}, BaseTabCase{"WaveSeven", 7, 0}),
                         [](const ::testing::TestParamInfo<BaseTabCase>& info) {
                             return std::string(info.param.name);
                         });

// Costs are shown with a minus and gains with a plus, and at the last level the next value gives
// way to the maximum label.
TEST_F(UIGeneralTechnologyTest, BonusLinesCarryTheirSignsAndTheMaximum) {
    LoadCamp();
    // One level below the last: 24 levels at 2% each make 48%, and the next one makes 50%.
    Player::GeneralTechArmy_MercenaryCost = 24;
    UIGeneralTechnology& w = Open();
    w.buttonArmy->Press();
    w.SelectArmy(7);
    EXPECT_EQ(Text(w.textEffectBonusDataOld), "-48%");
    EXPECT_EQ(Text(w.textEffectBonusDataNew), "-50%");
    Player::GeneralTechArmy_MercenaryCost = 25;
    // The level was changed directly, so the description has to be asked to read it again.
    w.UpdateDescription();
    EXPECT_EQ(Text(w.textEffectBonusDataNew), engine::Translations::Get("NORMAL/max_big"));
    w.SelectArmy(0);
    EXPECT_EQ(Text(w.textEffectBonusDataOld), "+0%");
    // Army technologies use the panel with a single line of values, so the powers' panel with its
    // two lines has to be off.
    EXPECT_FALSE(w.statsPowers->activeSelf());
    EXPECT_TRUE(w.statsSkills->activeSelf());
}

// Buys one technology of each kind and looks at the camp straight away, with no frame stepped in
// between.
TEST_F(UIGeneralTechnologyTest, TheWallAndIncomeTechnologiesTakeEffectAtOnce) {
    LoadCamp();
    // Cities are numbered from 1 here, so the loop leaves entry 0 alone.
    for (int city = 1; city <= 3; ++city) Player::CitiesConquered[static_cast<std::size_t>(city)] = true;
    // The camp's own ticker, the one the camp panel hands the window.
    engine::Ref<game::UIIncomeColonies> income(engine::FindObjectOfType<game::UIIncomeColonies>());
    ASSERT_TRUE(income);
    income->CalculateIncome();
    const int incomeBefore = income->incomeColonies;
    Player::GeneralTechBase_IncomeColony = 24;  // a bonus large enough to show on three colonies' income
    income->CalculateIncome();
    const int incomeAt24 = income->incomeColonies;
    // Allows equality, because rounding on a small income may swallow the bonus.
    ASSERT_GE(incomeAt24, incomeBefore);
    Player::playerExpPoints(10);
    UIGeneralTechnology& w = Open();
    // Read after the window opened and before the purchase, so the increase below comes from the
    // wall technology.
    const float lifeBefore = Main().gateLife;

    w.buttonBase->Press();
    w.SelectBase(4);
    w.buttonUpgrade->Press();
    EXPECT_EQ(Player::GeneralTechBase_WallHp, 1);
    EXPECT_GT(Main().gateLife, lifeBefore);

    w.SelectBase(5);
    w.buttonUpgrade->Press();
    EXPECT_EQ(Player::GeneralTechBase_IncomeColony, 25);
    // The test does not call CalculateIncome after this purchase. The ticker can match the new
    // income only if the purchase recalculated it.
    EXPECT_EQ(income->incomeColonies, game::ConfigPrefsController::GetColoniesIncome());
}

// Checks the back key in three situations: held by the tutorial, taken by the window above, and at
// last closing this window.
TEST_F(UIGeneralTechnologyTest, TheBackKeyWaitsForTheTutorialAndForTheWindowAbove) {
    LoadCamp(27);
    Player::playerLevel = 4;
    UIGeneralTechnology& w = Open();
    engine::Ref<UIGeneralTechnology> window(&w);
    auto stack = game::ZandoltInjector::the().InjectInstance<game::UILayersController>();
    stack->RouteBackKey();
    Step();
    EXPECT_TRUE(window) << "before the tutorial's last step the key does nothing";

    // Entry 27 is the one LoadCamp(27) left open. Setting it finishes the tutorial and frees the
    // back key.
    Player::tutorialSteps[27] = true;
    w.ButtonReset();
    Step();
    // Makes sure a second window is really open, otherwise the next press would close this one and
    // prove nothing about the order.
    ASSERT_FALSE(engine::FindObjectsOfType<game::UIWindowResetXP>().empty());
    stack->RouteBackKey();
    Step();
    EXPECT_TRUE(engine::FindObjectsOfType<game::UIWindowResetXP>().empty()) << "the window above goes first";
    EXPECT_TRUE(window) << "one press closes one window";
    stack->RouteBackKey();
    Step();
    EXPECT_FALSE(window);
    EXPECT_TRUE(stack->onBaseLayer());
}

// Follows the tutorial through three steps by its log lines: opening the window, buying the first
// level and closing it again.
TEST_F(UIGeneralTechnologyTest, TheTutorialMovesOnWithTheFirstPurchaseAndTheClose) {
    LoadCamp(12);
    // Three points pay for exactly one level of the war cry, which is selected on opening.
    Player::playerExpPoints(3);
    UIGeneralTechnology& w = Open();
    EXPECT_TRUE(LoggedPart("TutorialController: step 13"));
    // ActivateStep only logs here; the step flags are the tutorial's own, so set them as it would.
    Player::tutorialSteps[12] = true;
    w.buttonUpgrade->Press();
    EXPECT_TRUE(LoggedPart("TutorialController: step 14"));
    EXPECT_EQ(w.windowOpened, UIGeneralTechnology::Window::Powers);
    // Marks step 14 as done before the close, because the camp moves on from the first step that
    // is still open.
    Player::tutorialSteps[13] = true;
    w.ButtonClose();
    Step();
    EXPECT_TRUE(LoggedPart("TutorialController: step 15")) << "the camp's return moves step 14 on";
}

}  // namespace
