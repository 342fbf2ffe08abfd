// The timed offer's button and window over the real camp, started as the developer switch starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../battle/BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/economy/OfferController.h"
#include "game/campaign/economy/UIOfferMenuController.h"
#include "game/campaign/economy/UIShowOfferController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineIAP.h"
#include "support/LogLines.h"

namespace {

using game::OfferController;
using game::UIShowOfferController;
using Player = game::PlayerPrefsController;

// Runs the offer over a loaded camp scene and keeps the log, where a failed purchase shows itself.
class UIShowOfferControllerTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        log.Listen();
    }
    // Loads the camp, lets it play for a moment and marks the tutorial finished before handing out
    // the offer controller. The function returns a reference, so it cannot use ASSERT, which needs
    // a void return; a missing controller is reported by EXPECT before the dereference.
    OfferController& Camp() {
        LoadMainScene(game::WorldScreen::Upgrade);
        Play(1.1f);
        Player::tutorialSteps.fill(true);
        auto offer = game::ZandoltInjector::the().InjectInstance<OfferController>();
        EXPECT_TRUE(offer);
        return *offer;
    }
    // Searches the scene on each call, so it follows the button as it is made and destroyed, and
    // gives null when there is none. Where() dereferences the result and needs a living button.
    static UIShowOfferController* Button() { return engine::FindObjectOfType<UIShowOfferController>(); }
    static engine::Vector2 Where() { return Button()->mainTransform->anchoredPosition(); }
    // Real seconds, 0.1 s a frame.
    void Wait(float seconds) { Step(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }
    bool LoggedPart(const std::string& part) const { return log.HasPart(part); }
    testsupport::LogLines log;
};

TEST_F(UIShowOfferControllerTest, TheKindsTakeTurnsAndExperienceStopsNearTheTopLevel) {
    OfferController& offer = Camp();
    Player::playerLevel = 10;
    // The stored kind is the last one shown, and the next offer takes the other: 0 leads to 1,
    // then 1 leads back to 0.
    engine::PlayerPrefs::SetInt(OfferController::lastOfferKey, 0);
    offer.CreateOfferInstance();
    EXPECT_EQ(offer.offerToShow, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(OfferController::lastOfferKey, -1), 1);
    EXPECT_FLOAT_EQ(offer.timeLeft, 600.0f);
    EXPECT_TRUE(offer.isShowing && offer.offerActive);
    offer.EndOffer();
    offer.CreateOfferInstance();
    EXPECT_EQ(offer.offerToShow, 0);
    offer.EndOffer();
    // The last kind shown was 0, so experience, kind 1, would be next. At level 165 it is passed
    // over and 0 comes up again.
    Player::playerLevel = 165;
    offer.CreateOfferInstance();
    EXPECT_EQ(offer.offerToShow, 0) << "no experience offer from level 165";
    // While an offer runs, a new request shows the running one again.
    offer.CreateOfferInstance();
    EXPECT_EQ(offer.offerToShow, 0);
    // The repeated request above must not create a second button beside the running one.
    EXPECT_EQ(engine::FindObjectsOfType<UIShowOfferController>().size(), 1u);
}

TEST_F(UIShowOfferControllerTest, TheButtonSlidesInWarnsAtTwentySecondsAndFollowsTheCampsWindows) {
    OfferController& offer = Camp();
    offer.CreateOfferInstance();
    Step();
    ASSERT_NE(Button(), nullptr);
    EXPECT_LT(Where().x, -200.0f) << "it starts hidden";
    // At time scale 0 any movement must come from unscaled time, and the countdown below has to
    // run on it too.
    engine::Engine::Get().SetTimeScale(0.0f);  // the slide runs on real time
    Wait(1.6f);
    EXPECT_EQ(Where(), (engine::Vector2{0, -152.5f}));
    // About 1.6 of the 600 seconds have passed, and the remaining 598.4 show as 9 minutes 58.
    EXPECT_EQ(Button()->timerText->text(), "00:09:58");

    const engine::Color calm = Button()->timerText->color();
    // After 0.3 s, 20.2 s are left and the colour is unchanged; after another 0.5 s, 19.7 s are
    // left and the warning has begun. The red is compared with the green because the exact shade
    // may be changing.
    offer.timeLeft = 20.5f;
    Wait(0.3f);
    EXPECT_EQ(Button()->timerText->color(), calm);
    Wait(0.5f);
    EXPECT_NE(Button()->timerText->color(), calm) << "the last 20 s turn the timer red";
    EXPECT_GT(Button()->timerText->color().r, Button()->timerText->color().g);

    engine::Engine::Get().SetTimeScale(1.0f);
    auto& panel = *engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
    panel.buttonGeneral->Press();
    Wait(0.6f);
    // At x = -210 the button is off screen but still exists, unlike the button of an ended offer,
    // which is destroyed.
    EXPECT_EQ(Where().x, -210.0f) << "a camp window hides the button";
    EXPECT_NE(Button(), nullptr) << "a running offer's button stays";
    panel.BackFromUpgradeWindow();
    Wait(1.6f);
    EXPECT_EQ(Where().x, 0.0f);
}

TEST_F(UIShowOfferControllerTest, AnEndedOffersButtonGoesOnceItHasSlidOut) {
    OfferController& offer = Camp();
    offer.CreateOfferInstance();
    Wait(1.6f);
    // Less than one 0.1 s frame remains, so a single step ends the offer while the button is still
    // in place.
    offer.timeLeft = 0.05f;
    Step(1, 0.1f);
    EXPECT_FALSE(offer.offerActive);
    ASSERT_NE(Button(), nullptr) << "it slides out first";
    Wait(0.6f);
    EXPECT_EQ(Button(), nullptr);
    EXPECT_FALSE(offer.isShowing);
    offer.UnhidePopup();  // nothing to show
    // The default of -1 tells a stored 0 from a missing key: the end of the offer must write the
    // time left, not just drop it.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat(OfferController::offerTimeLeftKey, -1), 0.0f);
}

TEST_F(UIShowOfferControllerTest,
       TheWindowShowsTheOfferCountsItsOpeningOnceAndItsPurchaseFailsGrantingNothing) {
    OfferController& offer = Camp();
    // The engine object's purchase component, as the start-up scene gives it; this edition never
    // starts its store client.
    auto* iap = engine::GameObject::Create("ZandoltEngineIAP")->AddComponent<game::ZandoltEngineIAP>();
    game::ZandoltInjector::the().SetObject<game::ZandoltEngineIAP>(engine::Ref<game::ZandoltEngineIAP>(iap));
    Player::playerLevel = 10;
    // With 0 stored as the last kind and the level at 10, the next offer is the experience one,
    // whose amount the window shows from xpToGive.
    engine::PlayerPrefs::SetInt(OfferController::lastOfferKey, 0);
    Player::playerWave(21);
    offer.CreateOfferInstance();
    Wait(1.6f);
    Button()->OpenOffer();
    Step();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(OfferController::openedOfferKey, 0), 1);
    auto* menu = engine::FindObjectOfType<game::UIOfferMenuController>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->gemText->text(), "120");
    EXPECT_EQ(menu->goldXPText->text(), std::to_string(offer.xpToGive));
    EXPECT_EQ(
        menu->discountText->text(),
        "-" + std::to_string(engine::PlayerPrefs::GetInt(OfferController::currentOfferRatioKey, 0)) + "%");
    // Read just before the purchase, so the comparison afterwards catches any gems or points
    // granted in spite of the failure.
    const int gems = Player::playerGems();
    const int points = Player::playerExpPoints();
    menu->PurchaseButton();
    Step();
    EXPECT_EQ(Player::playerGems(), gems);
    EXPECT_EQ(Player::playerExpPoints(), points);
    EXPECT_TRUE(offer.offerActive) << "a failed purchase leaves the offer running";
    EXPECT_TRUE(LoggedPart("the store is not available")) << "the failure is logged";

    menu->CloseButton();
    Step();
    EXPECT_EQ(engine::FindObjectOfType<game::UIOfferMenuController>(), nullptr);
    Button()->OpenOffer();
    Step();
    // The same offer is opened a second time and the count stays at 1. Ending the offer sets it
    // back to 0, ready for the next one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(OfferController::openedOfferKey, 0), 1);
    // The offer's end closes its window.
    offer.EndOffer();
    Step();
    EXPECT_EQ(engine::FindObjectOfType<game::UIOfferMenuController>(), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(OfferController::openedOfferKey, -1), 0);
}

#if CASTRA_DEV_TOOLS
TEST_F(UIShowOfferControllerTest, TheDeveloperSwitchStartsAnOfferWithTheCamp) {
    // Set before the camp loads, because starting the camp is what acts on it. It is static, so it
    // is turned off again to keep later tests from starting with an offer.
    OfferController::showOfferSwitch = true;
    Camp();
    OfferController::showOfferSwitch = false;
    EXPECT_NE(Button(), nullptr);
}
#endif

}  // namespace
