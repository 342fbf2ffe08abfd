// The colony windows, the victories strips, the bank's windows and its icon drawn offscreen in both
// languages, each opened as the player opens it where its opener exists.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/app/GameSetup.h"
#include "game/battle/BattleShots.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/economy/BankController.h"
#include "game/campaign/economy/BankVideo.h"
#include "game/campaign/economy/UIBankIcon.h"
#include "game/campaign/map/CityIcon.h"
#include "game/campaign/map/UIDefendColonyMenu.h"
#include "game/campaign/map/UIMapController.h"
#include "game/campaign/map/UIWindowUpgradeColony.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/campaign/upgrades/UIUnlockCharacter.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsBalanceStateReader.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/TranslationsController.h"
#include "game/ui/UILayersController.h"
#include "support/GameWindow.h"

namespace {

using Player = game::PlayerPrefsController;

class CampaignWindowsScreenshotTest : public battletest::BattleShotTest {
  protected:
    void SetUp() override {
        BattleShotTest::SetUp();
        game::RegisterGame();
        Player::forceTutorialDone = true;
        // The start-up load hands the balance its reader of the player's state; the test opens no start-up.
        game::ConfigPrefsController::SetBalanceStateReader(std::make_shared<game::PlayerPrefsBalanceStateReader>());
    }
    void Language(const std::string& language) {
        auto* translations = engine::GameObject::Create("TranslationsController")
                                 ->AddComponent<game::TranslationsController>();
        translations->ChangeLanguageByKey(language);
    }
    void Scene(const std::string& name, const std::string& language) {
        game::MainController::worldScreen = game::WorldScreen::Upgrade;
        Language(language);
        engine::SceneManager::LoadScene(name);
        Frames(40);
    }
    static void ColoniesAndBank(int bankLevel) {
        for (std::size_t city = 1; city < Player::CitiesConquered.size(); ++city) {
            if (game::ConfigPrefsController::GetColoniesIncome() >= 20) break;
            Player::CitiesConquered[city] = true;
        }
        game::BankController::bankLevel(bankLevel);
        game::BankController::rewardCalculated = true;
    }
    static void PressBank() {
        engine::GameObject::Find("MainController")
            ->GetComponent<game::UICampPanel>()
            ->ButtonPressUpgradeBank();
    }
    // The map introduces a mercenary the empire has come to reach (the colonies conquered for the
    // first language's bank reach the first one): its one button leads to the store, which the
    // player then closes.
    void CloseMercenaryIntroduction() {
        const auto popups = engine::FindObjectsOfType<game::UIUnlockCharacter>();
        if (popups.empty()) return;
        ASSERT_TRUE(popups.front()->buttonChest);
        popups.front()->buttonChest->GetComponent<engine::Button>()->Press();
        Frames(3);
        const auto stores = engine::FindObjectsOfType<game::UIStoreMenu>();
        ASSERT_FALSE(stores.empty()) << "the introduction's button leads to the store";
        stores.front()->ButtonClose();
        Frames(3);
        EXPECT_TRUE(engine::FindObjectsOfType<game::UIUnlockCharacter>().empty());
        EXPECT_TRUE(engine::FindObjectsOfType<game::UIStoreMenu>().empty());
    }
    static engine::GameObject* OpenPath(const char* path) {
        engine::GameObject* root = engine::InstantiatePath(path);
        EXPECT_NE(root, nullptr) << path;
        return root;
    }
};

TEST_F(CampaignWindowsScreenshotTest, ColonyStripAndBankWindowsInChineseAndEnglish) {
    if (!Open(true))
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        const std::string tag = language == "en" ? "en" : "zh";

        // The map: the colony upgrade window, both defence windows and the strip.
        // The colony and the coins are the player's before the map opens, so its counters show them.
        Player::CitiesConquered[5] = true;
        Player::CitiesLevel[5] = 1;
        Player::CitiesStars[5] = 1;
        Player::playerMoneyDirect(500);
        Scene("MapScene", language);
        CloseMercenaryIntroduction();
        auto upgrade = game::ZandoltInjector::the().InjectInstance<game::UIWindowUpgradeColony>();
        ASSERT_TRUE(upgrade);
        auto map = game::ZandoltInjector::the().InjectInstance<game::UIMapController>();
        ASSERT_TRUE(map);
        engine::Ref<game::CityIcon> five = map->citiesArray.at(5);
        ASSERT_TRUE(five);
        upgrade->cityIcon = five;
        upgrade->OpenWindow();
        Frames(3);
        Shot("colony-upgrade-" + tag);
        for (const std::string& text : testsupport::OverflowingTexts())
            ADD_FAILURE() << "runs past its box: " << text;
        upgrade->CloseWindow();
        for (const char* path :
             {game::UIDefendColonyMenu::WINDOW_PATH, game::UIDefendColonyMenu::WINDOW_DONE_PATH}) {
            engine::GameObject* window = OpenPath(path);
            ASSERT_NE(window, nullptr);
            window->GetComponent<game::UIDefendColonyMenu>()->Initialize(five, {}, {});
            Frames(3);
            Shot(std::string(path == game::UIDefendColonyMenu::WINDOW_PATH ? "colony-defence-"
                                                                           : "colony-done-") +
                 tag);
            window->GetComponent<game::UIDefendColonyMenu>()->ButtonClose();
            Frames(2);
        }
        engine::PlayerPrefs::SetInt(game::VictoriesUI::VICTORIES_MAP_KEY, 4);
        auto mapStrip = game::VictoriesUI::Create(true);
        ASSERT_TRUE(mapStrip);
        mapStrip->Show();
        Frames(60);
        Shot("victories-map-" + tag);

        // The camp: the strip after a won wave, the bank icon's three states, the bank window and
        // the pay-out window, each from the camp's bank button.
        Scene("MainScene", language);
        engine::PlayerPrefs::SetInt(game::VictoriesUI::VICTORIES_KEY, 7);
        auto display = game::ZandoltInjector::the().InjectInstance<game::UIController>();
        ASSERT_TRUE(display);
        display->ShowVictories(true);
        Frames(60);
        Shot("victories-camp-" + tag);
        Frames(90);

        ColoniesAndBank(3);
        // The colonies came after the camp's screen was laid out: lay the bank button out again.
        engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>()->SetInitialBankStatus();
        game::UIBankIcon& icon =
            *engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>()->uiBankIcon;
        Player::pendingBankReward(0);
        icon.UpdateIconStatus();
        Frames(2);
        Shot("bank-icon-ready-" + tag);
        Player::pendingBankReward(game::BankController::GetMaxReward(3) / 2);
        icon.UpdateIconStatus();
        Frames(10);
        Shot("bank-icon-reward-" + tag);
        game::BankController::rewardCalculated = false;
        icon.UpdateIconStatus();
        Frames(10);
        Shot("bank-icon-offline-" + tag);

        ColoniesAndBank(3);
        Player::pendingBankReward(0);
        PressBank();
        Frames(3);
        Shot("bank-window-" + tag);
        game::ZandoltInjector::the().InjectInstance<game::UILayersController>()->RouteBackKey();
        Frames(3);

        Player::pendingBankReward(game::BankController::GetMaxReward(3));
        PressBank();
        Frames(3);
        ASSERT_FALSE(engine::FindObjectsOfType<game::BankVideo>().empty());
        Shot("bank-payout-" + tag);
        engine::FindObjectsOfType<game::BankVideo>().front()->ButtonClose();
        Frames(3);
    }
}

}  // namespace
