// The camp played with the mouse through the window backend offscreen: buildings bought with coins,
// every window the panel opens opened and closed, the pause window with its language switch, and the
// quit confirmation.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SdlSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/Translations.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/battle/UIWindowExit.h"
#include "game/battle/UIWindowPause.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WallArcher.h"
#include "game/campaign/economy/BankController.h"
#include "game/campaign/economy/OfferController.h"
#include "game/campaign/economy/UIOfferMenuController.h"
#include "game/campaign/economy/UIShowOfferController.h"
#include "game/campaign/upgrades/UIBallistaMenu.h"
#include "game/campaign/upgrades/UICatapultMenu.h"
#include "game/campaign/upgrades/UIGeneralTechnology.h"
#include "game/campaign/upgrades/UIWindowResetXP.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/TranslationsController.h"
#include "game/ui/UIGenericDialog.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UISelectLanguage.h"

namespace {

using Player = game::PlayerPrefsController;

// Plays one long session in a single loaded scene: buttons are clicked, and the results are read
// back from the static player data and from which windows exist. The stages build on each other,
// since levels, coins and points carry over, so their order matters. Clicking by name looks up the
// object and its button, then passes that button to the base fixture's click. After most windows
// close, OnBase confirms that the camp is the top layer again before the next stage starts. The
// quit event comes last because it ends the game.
class UICampPanelSdlTest : public battletest::SdlSceneTest {
  protected:
    using SdlSceneTest::Click;
    // Declaring this overload would hide the base class's Click, which is why the using line above
    // brings it back in. A failed ASSERT returns from this helper only: the test records the
    // failure and carries on with its next line.
    void Click(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        engine::Button* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        Click(*button);
    }
    // Looked up afresh on each call, so no pointer is kept across a scene load. The scene must
    // already be loaded.
    game::UICampPanel& Panel() const {
        return *engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
    }
    static bool OnBase() {
        return game::ZandoltInjector::the().InjectInstance<game::UILayersController>()->onBaseLayer();
    }
};

TEST_F(UICampPanelSdlTest, TheCampPlayedWithTheMouse) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
#if CASTRA_DEV_TOOLS
    // Switched on before the scene loads; the offer section near the end depends on it.
    game::OfferController::showOfferSwitch = true;
#endif
    // Three colonies held: the camp has its bank.
    for (std::size_t city = 1; city <= 3; ++city) Player::CitiesConquered[city] = true;
    // Saved as well as set, so a load that reads stored progress still finds cities 1 to 3 held.
    Player::SaveCitiesConquered();
    LoadMainScene(game::WorldScreen::Upgrade);
    // Filled after the load, so flags the load may have brought in are replaced before the next 40
    // frames run.
    Player::tutorialSteps.fill(true);
    Frames(40);
    engine::PlayerPrefs::SetInt(game::UICampPanel::FINISH_TUTORIAL_KEY, 1);
    Player::WallLvl = 2;
    Player::playerMoneyDirect(1e6f);
    // The level and the coins were written directly, not earned through the panel, so it is told
    // to refresh before its buttons are used.
    Panel().UpdateUIUpgrade();
    Frames(2);

    // The wall and the archers with coins: the camp is rebuilt with them.
    const float coins = Player::playerMoney();
    // Coins and gate life are noted before the click and compared only as less or more, so the
    // test does not depend on exact prices or strengths. The wall level is exact: 2 becomes 3.
    const float gate = Main().gateLife;
    Click(*Panel().upgradeButtons[game::UICampPanel::Wall]);
    EXPECT_EQ(Player::WallLvl, 3);
    EXPECT_LT(Player::playerMoney(), coins);
    EXPECT_GT(Main().gateLife, gate) << "the stronger wall stands";
    const int archers = Player::ArchersLvl;
    const size_t archersOnWall = engine::FindObjectsOfType<game::WallArcher>().size();
    Click(*Panel().upgradeButtons[game::UICampPanel::Archers]);
    EXPECT_EQ(Player::ArchersLvl, archers + 1);
    // The level is checked right after the click, but the archers are counted a frame later, when
    // the rebuilt wall has had an update.
    Frames(1);
    EXPECT_GT(engine::FindObjectsOfType<game::WallArcher>().size(), archersOnWall)
        << "one more archer on the wall";

    // A tower, then its ammunition window by its slot icon.
    Frames(2);
    Click(*Panel().upgradeButtons[game::UICampPanel::Towers]);
    // Stops the test if no tower was bought, because the next click needs the icon of slot 0.
    ASSERT_GE(Player::TowerLvl, 1);
    Frames(2);
    Click(*Panel().buttonUpgradeTower[0]);
    auto ballista = game::ZandoltInjector::the().InjectInstance<game::UIBallistaMenu>();
    ASSERT_TRUE(ballista);
    const int big = Player::TowerAmmoBigLvl;
    Click(*ballista->buttonLvl[game::UIAmmoMenu::kBig]);
    EXPECT_EQ(Player::TowerAmmoBigLvl, big + 1);
    Click(*ballista->buttonSelect[game::UIAmmoMenu::kSmall]);
    // Index 0 is the slot whose icon opened this window, so the choice must land on that tower.
    EXPECT_EQ(Player::TowerAmmo[0], game::TowerAmmoType::Small);
    Click("ButtonClose");
    // The handle is still held here and has to turn false by itself once the window is gone.
    EXPECT_FALSE(ballista);
    EXPECT_TRUE(OnBase());

    // A catapult and its window.
    Player::WallLvl = 21;
    Player::CatapultLvl = 1;
    // The wall and catapult levels were assigned, not bought, so the structures are rebuilt and
    // then the panel refreshed before the catapult's icon is clicked.
    Upgrades().SetInitialStructure(false);
    Frames(2);
    Panel().UpdateUIUpgrade();
    Frames(2);
    Click(*Panel().buttonUpgradeCatapult[0]);
    auto catapult = game::ZandoltInjector::the().InjectInstance<game::UICatapultMenu>();
    ASSERT_TRUE(catapult);
    const int small = Player::CatapultAmmoSmallLvl;
    Click(*catapult->buttonLvl[game::UIAmmoMenu::kSmall]);
    EXPECT_EQ(Player::CatapultAmmoSmallLvl, small + 1);
    Click("ButtonClose");
    EXPECT_FALSE(catapult);

    // The general: a purchase, a video for points, a reset.
    Player::playerExpPoints(3);
    Player::playerGemsDirect(10);
    Click(*Panel().buttonGeneral);
    auto general = game::ZandoltInjector::the().InjectInstance<game::UIGeneralTechnology>();
    ASSERT_TRUE(general);
    Click(*general->buttonUpgrade);
    EXPECT_EQ(Player::GeneralTechPowers_WarCry, 1);
    // The points run 3, 0, 3, 6: the upgrade spends all three, the video brings three, and the
    // reset returns the three that were spent.
    EXPECT_EQ(Player::playerExpPoints(), 0);
    Click(*general->buttonUpgradeAds);
    // The reward is expected only after the video has had these frames to play out.
    Frames(60);
    EXPECT_EQ(Player::playerExpPoints(), 3);
    Click("ButtonReset");
    // Checked first because the next line dereferences the window it finds.
    ASSERT_FALSE(engine::FindObjectsOfType<game::UIWindowResetXP>().empty());
    Click(*engine::FindObjectOfType<game::UIWindowResetXP>()->buttonReset);
    EXPECT_EQ(Player::GeneralTechPowers_WarCry, 0);
    EXPECT_EQ(Player::playerExpPoints(), 6);
    Click("ButtonClose");
    EXPECT_FALSE(general);
    EXPECT_TRUE(OnBase());

    // The troops, store, card and hero windows open
    // above the camp and close back to it.
    Player::heroeLvl[0] = 1;
    Panel().UpdateUIUpgrade();
    Frames(1);
    // The button pointers are gathered once, before the first click, so these buttons must survive
    // each window opening and closing. Hero slot 0 is included because its level was just set to 1
    // and the panel refreshed.
    for (engine::Button* opener : {Panel().buttonUnits.get(), Panel().buttonStore.get(),
                                   Panel().buttonInventory.get(), Panel().buttonHeroSlots[0].get()}) {
        ASSERT_NE(opener, nullptr);
        Click(*opener);
        Frames(2);
        // Leaving the base layer is checked as well as returning to it; otherwise a button that
        // opened nothing could pass.
        EXPECT_FALSE(OnBase()) << opener->gameObject().name() << " opens a window";
        Click("ButtonClose");
        Frames(2);
        EXPECT_TRUE(OnBase()) << opener->gameObject().name();
    }

    // The treasury before its first count: its message, closed by its button.
    game::BankController::rewardCalculated = false;
    Click("ButtonBank");
    ASSERT_NE(engine::FindObjectOfType<game::UIGenericDialog>(), nullptr);
    // The button is reached through the dialog's own children, so a button elsewhere in the scene
    // cannot be picked by mistake.
    Click(*engine::FindObjectOfType<game::UIGenericDialog>()
               ->gameObject()
               .GetComponentInChildren<engine::Button>());
    Frames(1);
    EXPECT_EQ(engine::FindObjectOfType<game::UIGenericDialog>(), nullptr);
    EXPECT_TRUE(OnBase());

#if CASTRA_DEV_TOOLS
    // The offer the developer switch started: its button opens its window.
    auto* offerButton = engine::FindObjectOfType<game::UIShowOfferController>();
    ASSERT_NE(offerButton, nullptr);
    Frames(50);
    Click("ButtonOffer");
    ASSERT_NE(engine::FindObjectOfType<game::UIOfferMenuController>(), nullptr);
    const int gems = Player::playerGems();
    Click("ButtonPurchase");
    EXPECT_EQ(Player::playerGems(), gems) << "this edition sells no offer";
    Click("ButtonClose");
    EXPECT_EQ(engine::FindObjectOfType<game::UIOfferMenuController>(), nullptr);
#endif

    // Pause, the other language, resume; then closing the window quits.
    engine::GameObject::Create("TranslationsController")->AddComponent<game::TranslationsController>();
    // Remembered before the pause window opens, to choose a different flag and to prove the change
    // afterwards.
    const std::string language = engine::Translations::CurrentLanguage();
    Click("ButtonOptions");
    ASSERT_NE(engine::FindObjectOfType<game::UIWindowPause>(), nullptr);
    Click("ButtonLanguage");
    auto* languages = engine::FindObjectOfType<game::UISelectLanguage>();
    ASSERT_NE(languages, nullptr);
    // Clicks the first flag whose key differs from the current language, passing over entries with
    // no language before their key is read. The loop ends at once, so the list is not walked
    // further after a click that may close its window.
    for (const auto& entry : languages->flagEntries) {
        if (!entry.language || entry.language->languageKey == language) continue;
        Click(*entry.entryObject->GetComponent<engine::Button>());
        break;
    }
    EXPECT_NE(engine::Translations::CurrentLanguage(), language);
    // Choosing a language may already have closed either window, so each is closed only if it is
    // still there, the language list before the pause window beneath it.
    if (engine::FindObjectOfType<game::UISelectLanguage>()) Click("ButtonClose");
    if (engine::FindObjectOfType<game::UIWindowPause>()) Click("ButtonResume");
    EXPECT_EQ(engine::FindObjectOfType<game::UIWindowPause>(), nullptr);
    EXPECT_TRUE(OnBase());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL returns 1 only when the event was queued; 0 means a filter dropped it and a negative
    // value means an error. The check below therefore has a real quit event to read.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(gameWindow->backend().PollEvents()) << "closing the window ends the game";
}

}  // namespace
