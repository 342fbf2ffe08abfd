// The tutorial's messages and hints over the real camp, the newcomer gift and the invasion loading
// screen, drawn offscreen in both languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "WindowShotsFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/Http.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/MainController.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UICampPanel.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/About.h"
#include "game/publisher/CanvasSupply.h"
#include "game/publisher/JingBingQiangJiang.h"
#include "game/publisher/LiangCaoXianXing.h"
#include "game/publisher/NewComerGiftPanel.h"
#include "game/publisher/PlayerPrefsManager.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/ui/LoadingInvasionAnimation.h"
#include "game/ui/TranslationsController.h"

namespace {

using game::WorldScreen;
using Player = game::PlayerPrefsController;

// Walks the main scene through set moments and takes a named shot of each, once per language, with
// a zh or en ending that keeps the two sets apart. Both tests repeat one cycle: put a window or
// tutorial step on screen, run some frames, take the shot, then remove it before the next appears.
// The first test forces tutorial steps by rewriting the progress flags; the second swaps in fake
// HTTP answers and calls the supply canvas's button handlers directly. Progress flags, time scale
// and the fighting flag are static state, so the tests set them by hand between sections.
class TutorialScreenshotTest : public battletest::WindowShotsTest {
  protected:
    void SetUp() override {
        WindowShotsTest::SetUp();
        shotPrefix = "tutorial-";
    }
    static game::TutorialController& Tutorial() {
        return *game::ZandoltInjector::the().InjectInstance<game::TutorialController>();
    }
    // Marks the steps before the given one as done and the rest as not done: 5 leaves flags 0 to 4
    // true and 5 onward false. Rewriting the whole array is what lets a test jump between distant
    // steps.
    static void SetStep(int step) {
        Player::tutorialSteps.fill(false);
        for (int i = 0; i < step; ++i) Player::tutorialSteps[static_cast<std::size_t>(i)] = true;
    }
    // A step shown over the camp as the player meets it.
    void ShowStep(int step) {
        // The steps in between would have dropped the kept hint.
        if (Tutorial().objectTutorial) engine::Destroy(Tutorial().objectTutorial.get());
        SetStep(step);
        // The flags are written first, so the controller activates this step with the earlier ones
        // already done.
        Tutorial().ActivateStep(step);
        Frames(8);
    }
};

TEST_F(TutorialScreenshotTest, MessagesHintsGiftAndLoadingScreenInChineseAndEnglish) {
    if (!Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        const std::string tag = language == "en" ? "en" : "zh";
        engine::PlayerPrefs::DeleteAll();  // a fresh game in each language
        // Follows the wipe, so nothing the change stores is lost, and precedes the load, so the
        // scene is built in this language.
        translations->ChangeLanguageByKey(language);
        Player::forceTutorialDone = false;
        LoadMainScene(WorldScreen::Upgrade);
        Frames(20);
        Shot("welcome-" + tag);  // step 0's message
        // ShowStep only destroys the object the controller holds, so the opening message is
        // removed here by its instance name.
        engine::Destroy(engine::GameObject::Find("CanvasTutorial_0(Clone)"));

        ShowStep(1);
        Shot("next-wave-" + tag);
        ShowStep(5);
        Shot("wall-and-archers-" + tag);
        ShowStep(7);
        Shot("troops-" + tag);
        ShowStep(19);
        Shot("map-" + tag);

        // Created straight from its path, without the controller or the flags, so the test itself
        // has to destroy it.
        engine::GameObject* last = engine::InstantiatePath(game::TutorialController::TUTORIAL_PATH + "27");
        Frames(4);
        Shot("last-message-" + tag);
        engine::Destroy(last);
        Frames(1);

        ASSERT_TRUE(game::NewComerGiftPanel::Open());
        Frames(90);
        Shot("newcomer-gift-" + tag);
        engine::Destroy(engine::GameObject::Find("NewComerGiftPanel(Clone)"));
        // The panel was destroyed rather than closed by its own button, so normal speed is set by
        // hand before the loading screen's frames run.
        engine::Time::SetTimeScale(1.0f);
        Frames(1);

        engine::InstantiatePath(game::LoadingInvasionAnimation::LOADING_PATH);
        Frames(30);
        Shot("loading-invasion-" + tag);
        engine::Destroy(&engine::FindObjectOfType<game::LoadingInvasionAnimation>()->gameObject());
        Frames(1);
    }
}

TEST_F(TutorialScreenshotTest, AboutServiceLineAndTheThreePanelsInChineseAndEnglish) {
    if (!Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    game::VyrelCallSDK::Instance()->companyName = "凌云网络";
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        const std::string tag = language == "en" ? "en" : "zh";
        translations->ChangeLanguageByKey(language);
        LoadMainScene(WorldScreen::Upgrade);
        Frames(10);

        // Each pass gives the panel different answers: 200 with recognisable text, then 404 to
        // bring out the fallback.
        for (bool fetched : {true, false}) {
            // The flag is captured by value because the responder stays installed after this
            // pass's loop variable is gone.
            engine::Http::SetFakeResponder([fetched](const engine::HttpRequestInfo& r) {
                // A URL containing "yhxy" gets the agreement text; any other request gets the
                // privacy text.
                const bool agreement = r.url.find("yhxy") != std::string::npos;
                return std::optional<engine::FakeResponse>(
                    fetched
                        ? engine::FakeResponse{200,
                                               agreement
                                                   ? "FETCHED USER AGREEMENT\n1. Play fair.\n2. Rest often."
                                                   : "FETCHED PRIVACY POLICY\nNothing leaves the phone.",
                                               "", 0.0}
                        : engine::FakeResponse{404, "missing", "", 0.0});
            });
            engine::GameObject* about = engine::InstantiatePath(game::About::ABOUT_PATH);
            ASSERT_NE(about, nullptr);
            Frames(6);
            Shot(std::string("about-") + (fetched ? "fetched-" : "fallback-") + tag);
            engine::Destroy(about);
            Frames(1);
        }
        engine::Http::Reset();

        auto* camp = engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
        auto* supply = camp->canvasSupply->GetComponent<game::CanvasSupply>();
        // Raised before the canvas is activated, so the canvas already finds a fight in progress
        // when it starts.
        game::PlayerPrefsManager::isFighting = true;
        camp->canvasSupply->SetActive(true);
        Frames(2);
        Shot("supply-badge-" + tag);
        supply->LiangCaoButtonClicked();
        Frames(75);
        Shot("supplies-" + tag);
        // Closed through its own handler before the second panel opens, so the two do not overlap
        // in the next shot.
        supply->canvasLiangCao->GetComponent<game::LiangCaoXianXing>()->BackButtonClicked();
        Frames(1);
        supply->JingBingButtonClicked();
        Frames(75);
        Shot("elite-troops-" + tag);
        supply->canvasJingBing->GetComponent<game::JingBingQiangJiang>()->BackButtonClicked();
        // Static, so it would otherwise still be set when the next language loads its scene.
        game::PlayerPrefsManager::isFighting = false;
        Frames(1);
    }
}

}  // namespace
