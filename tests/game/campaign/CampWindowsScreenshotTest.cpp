// The camp's technology, reset, ammunition and offer windows, each opened by its button over the real
// camp and drawn offscreen in both languages.
#include <gtest/gtest.h>

#include <string>

#include "../battle/WindowShotsFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/economy/OfferController.h"
#include "game/campaign/economy/UIShowOfferController.h"
#include "game/campaign/upgrades/UIAmmoMenu.h"
#include "game/campaign/upgrades/UIGeneralTechnology.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UIWindowKit.h"
#include "game/ui/UILayersController.h"

namespace {

using Player = game::PlayerPrefsController;

// Adds to the shared screenshot fixture a richly stocked camp and a way back to the bare camp
// between two pictures.
class CampWindowsScreenshotTest : public battletest::WindowShotsTest {
  protected:
    game::UICampPanel& Panel() const {
        return *engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
    }
    // A camp with towers, catapults, points and some technologies bought.
    void Stock() {
        // Marks each tutorial step as done, so that the camp is pictured as it looks after the
        // tutorial.
        Player::tutorialSteps.fill(true);
        Player::WallLvl = 22;
        Player::TowerLvl = 3;
        Player::CatapultLvl = 2;
        Player::TowerAmmoBigLvl = 12;
        Player::TowerAmmoSmallLvl = 100;
        Player::playerMoneyDirect(50000);
        Player::playerExpPoints(7);
        Player::playerLevel = 12;
        Player::GeneralTechPowers_WarCry = 4;
        Player::GeneralTechBase_WallHp = 6;
        Player::GeneralTechArmy_HeroDamage = 25;
        // Comes after the levels above, so that the structure is set up with them in place. The
        // panel is refreshed last, once two frames have passed.
        Upgrades().SetInitialStructure(false);
        Frames(2);
        Panel().UpdateUIUpgrade();
    }
    // Leaves the upgrade window first and then closes whatever layers remain, so that no window
    // shows up in the next picture. The layer stack is skipped if the injector has none.
    void CloseAll() {
        Panel().BackFromUpgradeWindow();
        if (auto stack = game::ZandoltInjector::the().InjectInstance<game::UILayersController>())
            stack->CloseAllLayers(true);
        Frames(2);
    }
};

TEST_F(CampWindowsScreenshotTest, TechnologyResetAmmunitionAndOfferWindowsInChineseAndEnglish) {
    if (!Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    // Both languages run in one test, so whatever a pass changes must be put back or set again by
    // Camp and Stock in the next.
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        // The short tag ends each picture's name, which keeps the two languages from overwriting
        // each other.
        const std::string tag = language == "en" ? "en" : "zh";
        Camp(language);
        Stock();
        Frames(2);
        Shot("camp-slots-" + tag);

        // Coins short after the tutorial: each row offers its video, on the button's one line.
        const float coins = Player::playerMoney();
        engine::PlayerPrefs::SetInt(game::UICampPanel::FINISH_TUTORIAL_KEY, 1);
        // With no coins no row can be paid for, which is the case in which the rows offer their
        // videos.
        Player::playerMoneyDirect(0);
        Panel().UpdateUIUpgrade();
        Frames(2);
        for (const auto& video : Panel().upgradeButtonsAds) {
            ASSERT_TRUE(video);
            EXPECT_TRUE(video->gameObject().activeInHierarchy());
            const engine::Text* label = game::UIWindowKit::LabelOf(*video);
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->wrapping()) << "held to the button's width by the check below";
        }
        Shot("camp-videos-" + tag);
        // ADD_FAILURE does not stop the test, so each overflowing text is reported and the
        // remaining pictures are still taken.
        for (const std::string& text : testsupport::OverflowingTexts())
            ADD_FAILURE() << "runs past its box: " << text;
        // Money is written directly, so the panel is refreshed by hand before its buttons are used
        // again.
        Player::playerMoneyDirect(coins);
        Panel().UpdateUIUpgrade();
        Frames(2);

        Panel().buttonGeneral->Press();
        Frames(3);
        auto general = game::ZandoltInjector::the().InjectInstance<game::UIGeneralTechnology>();
        ASSERT_TRUE(general);
        Shot("general-powers-" + tag);
        // The three tabs belong to one window, so it stays open from here through the reset
        // window; CloseAll then clears both.
        general->buttonBase->Press();
        Frames(2);
        Shot("general-base-" + tag);
        general->buttonArmy->Press();
        general->SelectArmy(6);
        Frames(2);
        Shot("general-army-" + tag);
        general->ButtonReset();
        Frames(3);
        Shot("reset-" + tag);
        CloseAll();

        Panel().buttonUpgradeTower[0]->Press();
        Frames(3);
        Shot("ballista-" + tag);
        CloseAll();
        Panel().buttonUpgradeCatapult[1]->Press();
        Frames(3);
        Shot("catapult-" + tag);
        CloseAll();

        auto offer = game::ZandoltInjector::the().InjectInstance<game::OfferController>();
        ASSERT_TRUE(offer);
        offer->CreateOfferInstance();
        // Gives the newly created offer time to show its button before the picture.
        Frames(50);
        Shot("offer-button-" + tag);
        engine::FindObjectOfType<game::UIShowOfferController>()->OpenOffer();
        Frames(3);
        Shot("offer-window-" + tag);
        // Ends the offer and lets frames pass, so that it does not stay on into the colony defence
        // pictures.
        offer->EndOffer();
        Frames(20);

        // A colony defence: only the colony's line, no choice.
        game::EnemyPrefsController::TowerAmmo.assign(6, game::TowerAmmoType::Small);
        // Fills both catapult slots with the same ammunition; the ballista line above does so for
        // its six.
        game::EnemyPrefsController::CatapultAmmo.assign(2, game::CatapultAmmoType::Big);
        // The ammunition windows depend on the current screen. Under Defend they show the colony's
        // line, so the slots are filled before they open.
        game::MainController::worldScreen = game::WorldScreen::Defend;
        Panel().ButtonPressUpgradeBallistaAmmo(0);
        Frames(3);
        Shot("ballista-defend-" + tag);
        CloseAll();
        Panel().ButtonPressUpgradeCatapultAmmo(0);
        Frames(3);
        Shot("catapult-defend-" + tag);
        CloseAll();
        // Back to the camp's own screen, so that the next language does not start under Defend.
        game::MainController::worldScreen = game::WorldScreen::Upgrade;
    }
}

}  // namespace
