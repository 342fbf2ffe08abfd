// The technology reset window, opened from the general technology window in the real main scene.
#include <gtest/gtest.h>

#include <string>

#include "../../battle/BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/campaign/map/UIIncomeColonies.h"
#include "game/campaign/upgrades/UIGeneralTechnology.h"
#include "game/campaign/upgrades/UIWindowResetXP.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace {

using game::UIWindowResetXP;
using Player = game::PlayerPrefsController;

struct PriceCase {
    const char* name;
    int level;
    int price;
};
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.name;
}
class ResetPriceTest : public ::testing::TestWithParam<PriceCase> {};

// PriceForLevel halves the level and drops the remainder, so level 7 costs 3 and level 1 costs
// nothing. The price stops rising at 5, which level 10 reaches and level 37 still pays. A negative
// level costs 0 rather than giving gems back.
TEST_P(ResetPriceTest, HalfAGemPerLevelUpToTen) {
    EXPECT_EQ(UIWindowResetXP::PriceForLevel(GetParam().level), GetParam().price);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResetPriceTest,
                         ::testing::Values(PriceCase{"Zero", 0, 0}, PriceCase{"One", 1, 0},
                                           PriceCase{"Two", 2, 1}, PriceCase{"Three", 3, 1},
                                           PriceCase{"Five", 5, 2}, PriceCase{"Seven", 7, 3},
                                           PriceCase{"Nine", 9, 4}, PriceCase{"Ten", 10, 5},
                                           PriceCase{"ThirtySeven", 37, 5}, PriceCase{"Negative", -4, 0}),
                         [](const ::testing::TestParamInfo<PriceCase>& info) {
                             return std::string(info.param.name);
                         });

// Each test calls LoadCamp first, then writes the gems, points and levels it needs, and then calls
// OpenReset. State written before the load would be replaced by it.
class UIWindowResetXPTest : public battletest::BattleSceneTest {
  protected:
    // The camp with the tutorial done (the saved state is loaded here: set it afterwards).
    void LoadCamp() {
        LoadMainScene(game::WorldScreen::Upgrade);
        Play(1.1f);
        Player::tutorialSteps.fill(true);
    }
    // The technology window opened by its button and its reset pressed.
    UIWindowResetXP& OpenReset(int storedLevel) {
        // The level has to be stored before ButtonReset runs, because the reset window works out
        // its price once, when it is created.
        engine::PlayerPrefs::SetInt(UIWindowResetXP::PLAYER_LEVEL_KEY, storedLevel);
        engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>()->buttonGeneral->Press();
        Step();
        general = game::ZandoltInjector::the().InjectInstance<game::UIGeneralTechnology>();
        EXPECT_TRUE(general);
        general->ButtonReset();
        Step();
        // Expects that no other reset window is open, since the one returned is simply the first
        // found.
        auto windows = engine::FindObjectsOfType<UIWindowResetXP>();
        EXPECT_EQ(windows.size(), 1u);
        return *windows.front();
    }
    // Empty until OpenReset fills it. Tests go on using it after the reset window has closed, to
    // read the refreshed texts or to press the reset again.
    engine::Ref<game::UIGeneralTechnology> general;
};

// Level 8 costs 4 gems, so 7 become 3. The refund is what the levels cost, not how many there are:
// 6 + 4 + 1 points come back on top of the 5 unspent, which makes 16.
TEST_F(UIWindowResetXPTest, TheResetRefundsEverySpentPointTakesThePriceAndRefreshesTheTree) {
    LoadCamp();
    Player::playerGemsDirect(7);
    Player::GeneralTechPowers_WarCry = 2;    // 6 points
    Player::GeneralTechBase_WallHp = 4;      // 4 points
    Player::GeneralTechArmy_HeroDamage = 1;  // 1 point
    Player::playerExpPoints(5);
    UIWindowResetXP& reset = OpenReset(8);
    EXPECT_EQ(reset.priceForReset, 4);
    EXPECT_EQ(reset.textPrice->text(), "4");
    ASSERT_TRUE(reset.buttonReset->interactable());
    reset.buttonReset->Press();
    Step();
    EXPECT_EQ(Player::playerGems(), 3);
    EXPECT_EQ(Player::playerExpPoints(), 16);
    EXPECT_EQ(Player::GeneralTechPowers_WarCry, 0);
    EXPECT_EQ(Player::GeneralTechBase_WallHp, 0);
    EXPECT_TRUE(engine::FindObjectsOfType<UIWindowResetXP>().empty());
    ASSERT_TRUE(general) << "the technology window stays open below";
    EXPECT_EQ(general->textExperiencePoints->text(), "16");
    // A power at level 0 shows an empty text, not "0".
    EXPECT_EQ(general->textUpgradeLevelPower[0]->text(), "");
}

TEST_F(UIWindowResetXPTest, TheResetTakesTheGateBonusAndTheIncomeBonusBackIntoTheNextWave) {
    LoadCamp();
    // Colonies enough for the income technology's quarter to show.
    for (int city = 1; city <= 12; ++city) Player::CitiesConquered[static_cast<std::size_t>(city)] = true;
    engine::Ref<game::UIIncomeColonies> income(engine::FindObjectOfType<game::UIIncomeColonies>());
    ASSERT_TRUE(income);
    // The cities were marked directly in the saved data, so the income is recalculated here before
    // its text is taken as the baseline.
    income->CalculateIncome();
    const std::string incomeText = income->textIncome->text();
    const float life = Main().gateLife;
    Player::playerExpPoints(60);
    // Opened to bring up the technology window and fill `general`, then cancelled at once. The
    // stored level 0 also keeps the later reset free, so this test sets no gems.
    UIWindowResetXP& first = OpenReset(0);
    first.ButtonPressCancel();
    Step();
    // Bought as a player buys them: every wall level (+25 % life) and every income level.
    general->buttonBase->Press();
    general->SelectBase(4);
    for (int i = 0; i < 25; ++i) general->buttonUpgrade->Press();
    general->SelectBase(5);
    for (int i = 0; i < 25; ++i) general->buttonUpgrade->Press();
    // Both bonuses must be visible before the reset. Otherwise the comparisons with the old values
    // below would pass even if nothing had been bought.
    ASSERT_FLOAT_EQ(Main().gateLife, life * 1.25f);
    ASSERT_NE(income->textIncome->text(), incomeText);

    general->ButtonReset();
    Step();
    auto windows = engine::FindObjectsOfType<UIWindowResetXP>();
    ASSERT_EQ(windows.size(), 1u);
    windows.front()->buttonReset->Press();
    Step();
    EXPECT_FLOAT_EQ(Main().gateLife, life);
    // The current life must fall back along with the maximum, or the gate would hold more life
    // than its limit and the text would show two different numbers.
    EXPECT_FLOAT_EQ(Main().gateLifeActual, life);
    const std::string full = std::to_string(static_cast<int>(life));
    EXPECT_EQ(Display().gateLifeText->text(), full + " / " + full);
    EXPECT_EQ(income->textIncome->text(), incomeText);
    general->ButtonClose();
    Step();
    // Starting the wave must not bring the wall bonus back, so the gate life is compared once more
    // after the battle has begun.
    Display().ButtonPressNextWave();
    Play(1.0f);
    EXPECT_EQ(game::MainController::worldScreen, game::WorldScreen::UpgradeStarted);
    EXPECT_FLOAT_EQ(Main().gateLife, life);
}

// Level 37 pays the capped price of 5, which uses up all the gems. With no levels to refund, the 2
// points stay 2.
TEST_F(UIWindowResetXPTest, AResetWithNothingBoughtStillTakesThePrice) {
    LoadCamp();
    Player::playerGemsDirect(5);
    Player::playerExpPoints(2);
    UIWindowResetXP& reset = OpenReset(37);
    reset.buttonReset->Press();
    EXPECT_EQ(Player::playerGems(), 0);
    EXPECT_EQ(Player::playerExpPoints(), 2);
}

TEST_F(UIWindowResetXPTest, AFreeResetIsOpenWithoutGemsAndAStaleButtonTakesNoGemsBelowZero) {
    LoadCamp();
    Player::playerGemsDirect(0);
    // Level 1 is priced at 0, so the button is enabled even for a player with no gems.
    UIWindowResetXP& free = OpenReset(1);
    EXPECT_TRUE(free.buttonReset->interactable());
    free.ButtonPressCancel();
    Step();

    Player::playerGemsDirect(5);
    // This window is priced while level 1 is stored, so it stays at 0 after the level changes to
    // 10 below.
    general->ButtonReset();
    Step();
    engine::PlayerPrefs::SetInt(UIWindowResetXP::PLAYER_LEVEL_KEY, 10);
    // The price was read at creation; a window made now prices level 10.
    general->ButtonReset();
    Step();
    auto windows = engine::FindObjectsOfType<UIWindowResetXP>();
    ASSERT_EQ(windows.size(), 2u);
    // Two windows are open, priced 0 and 5. The search order is not relied on, so the priced one
    // is picked by its price.
    UIWindowResetXP* priced = windows[0]->priceForReset == 5 ? windows[0] : windows[1];
    ASSERT_TRUE(priced->buttonReset->interactable());
    Player::playerGemsDirect(2);  // spent while the window was open
    // The handler is called directly while the button is still enabled from when there were 5
    // gems. It has to compare the gems again: 2 do not cover 5, so nothing is taken and the button
    // is switched off.
    priced->ButtonPressReset();
    EXPECT_EQ(Player::playerGems(), 2);
    EXPECT_FALSE(priced->buttonReset->interactable());
}

}  // namespace
