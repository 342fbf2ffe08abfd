/*
 * Plays through the cloud save, load and reset windows by pressing their buttons, and takes the
 * part of the games service by writing the status and the loaded text into its component. A
 * confirmed prompt sends the request and shows a progress bar while it waits, and the answer then
 * opens a result window on the stack. In this edition a save or load request fails by itself, so a
 * test that wants another answer has to overwrite the status before the next frame. The checks
 * read the top window, the bar and the stored progress.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowStackFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/services/ZandoltEngineGPG.h"
#include "game/ui/UIWindowCloud.h"

namespace {

using game::CloudStatus;
using game::UIWindowCloud;
using P = game::PlayerPrefsController;

class UIWindowCloudTest : public uitest::WindowStackTest {
  protected:
    void SetUp() override {
        WindowStackTest::SetUp();
        // The echo setting is shared by the whole process, so TearDown has to switch it back on
        // for the tests that follow.
        engine::Log::SetEchoToStderr(false);
        gpg = &CloudHost();
        Step();
    }
    void TearDown() override {
        engine::Log::SetEchoToStderr(true);
        WindowStackTest::TearDown();
    }

    // The name of the window on top of the stack, as its resource names it.
    std::string Top() const {
        // The entry may have no live window, in which case the name comes back empty and matches
        // no resource.
        const engine::GameObject* top = layers().currentLayer().instance.get();
        return top ? top->name() : "";
    }
    // Presses a button of the top window.
    void Press(const std::string& button) {
        // Buttons are looked up below the child "Window" of the current top, so a press can only
        // reach the uppermost window. A failed ASSERT here leaves this helper but not the test
        // that called it.
        engine::GameObject* top = layers().currentLayer().instance.get();
        ASSERT_NE(top, nullptr);
        engine::Transform* found = top->transform().Find("Window/" + button);
        ASSERT_NE(found, nullptr) << Top() << " has no " << button;
        found->gameObject().GetComponent<engine::Button>()->Press();
        // Gives the press a frame to take effect, so the next call already sees the window it
        // opened.
        Step();
    }
    // Saving and loading have a bar each, and either one counts. The names end in "(Clone)"
    // because the bars are instances of a template.
    static bool BarShown() {
        return engine::GameObject::Find("CanvasCloudSave_BarSaving(Clone)") ||
               engine::GameObject::Find("CanvasCloudSave_BarLoading(Clone)");
    }
    // Opens the main window and confirms one of its operations.
    void Confirm(const std::string& operation) {
        // Leaves the main window in slot 1 and the prompt in slot 2, with the request already sent
        // by the frame inside the last Press.
        ASSERT_TRUE(UIWindowCloud::Open(UIWindowCloud::WINDOW_PATH));
        Step();
        Press(operation);
        Press("ButtonConfirm");
    }

    // The games service of a signed-in phone answers the load that the confirmation's frame sent:
    // the component holds the service's answer in place of this edition's failure.
    void ServiceAnswersLoad(CloudStatus status, const std::string& text) {
        // Call this straight after the confirmation, with no frame in between. The ERROR found
        // here is this edition's own answer and proves that the request was made; another frame
        // would let the window act on it.
        ASSERT_EQ(gpg->statusCloud, CloudStatus::ERROR) << "the request reached the component";
        gpg->loadedGameCloudString = text;
        gpg->statusCloud = status;
    }

    game::ZandoltEngineGPG* gpg = nullptr;
};

// Compares a window's name with a resource path: what follows the first slash, plus "(Clone)". A
// path without a slash is taken whole, because npos + 1 wraps around to 0.
MATCHER_P(Shows, path, "") {
    const std::string p = path;
    return arg == p.substr(p.find('/') + 1) + "(Clone)";
}

TEST_F(UIWindowCloudTest, ASaveWaitsWhileTheComponentSavesAndClosesEveryWindowOnSuccess) {
    Confirm("ButtonSave");
    EXPECT_TRUE(BarShown());
    // The games service keeps working: the bar stays and nothing is decided.
    for (int i = 0; i < 30; ++i) {
        // Written anew before each frame, so that the window finds the component still busy every
        // time it looks.
        gpg->statusCloud = CloudStatus::SAVING;
        Step();
    }
    EXPECT_TRUE(BarShown());
    EXPECT_THAT(Top(), Shows(UIWindowCloud::PROMPT_SAVE_PATH));

    gpg->statusCloud = CloudStatus::SUCCESS;
    Step(2);
    EXPECT_FALSE(BarShown());
    EXPECT_THAT(Top(), Shows(UIWindowCloud::RESULT_SAVE_OK_PATH));
    // A successful save closes the prompt and the main window, so the result lies alone on the
    // base, in slot 1.
    EXPECT_EQ(layers().currentLayerIndex(), 1) << "the prompt and the main window are gone";
}

TEST_F(UIWindowCloudTest, ASaveOfThisEditionEndsInTheErrorResultEvenAfterAnEarlierSuccess) {
    // What an earlier delete left must not be read as this save's answer.
    gpg->statusCloud = CloudStatus::SUCCESS;
    Confirm("ButtonSave");
    Step(2);
    // The old SUCCESS was replaced by the answer to this save, which is what the result window
    // shows.
    EXPECT_EQ(gpg->statusCloud, CloudStatus::ERROR);
    EXPECT_THAT(Top(), Shows(UIWindowCloud::RESULT_ERROR_PATH));
    EXPECT_FALSE(BarShown());
}

TEST_F(UIWindowCloudTest, ALoadedDocumentOrOlderTextIsRestoredAndOffersTheRestart) {
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older text" : "document");
        P::playerWave(12);
        std::string olderText;
        // Builds "0;34;0;0;" and so on, 289 fields in all. Only field 1 differs, and it is the one
        // that comes back as the wave.
        for (int i = 0; i < 289; ++i) olderText += (i == 1 ? "34" : "0") + std::string(";");
        const std::string text = older ? olderText : P::CloudSaveWrite();
        // Changed after the document was written with wave 12, so a 12 or 34 read later can only
        // come from the restore and not from what was already stored.
        P::playerWave(99);
        game::ZandoltEngineGPG::cloudLegacyTry = older;

        Confirm("ButtonLoad");
        ServiceAnswersLoad(CloudStatus::SUCCESS, text);
        Step();
        EXPECT_EQ(P::playerWave(), older ? 34 : 12);
        EXPECT_THAT(Top(), Shows(UIWindowCloud::RESULT_LOAD_OK_PATH));
        EXPECT_FALSE(BarShown());
        // The game runs over the restored store: the back key leaves only the restart.
        PressBack();
        EXPECT_THAT(Top(), Shows(UIWindowCloud::RESULT_LOAD_OK_PATH));
        Press("ButtonRestart");
        EXPECT_TRUE(engine::Application::isQuitting());
        // The restart only asks the application to quit and the test runs on, so the windows and
        // the status are put back by hand for the second round.
        layers().CloseAllLayers(true);
        gpg->statusCloud = CloudStatus::LOADING;
        Step();
    }
}

TEST_F(UIWindowCloudTest, LoadFailuresShowTheirResultAndChangeNothing) {
    const struct {
        const char* name;
        CloudStatus status;
        const char* text;
        const char* result;
    } cases[] = {
        {"component error", CloudStatus::ERROR, "", UIWindowCloud::RESULT_ERROR_PATH},
        {"no cloud save", CloudStatus::NO_SAVE_GAME, "", UIWindowCloud::RESULT_ERROR_EXIST_PATH},
        {"damaged document", CloudStatus::SUCCESS, R"({"wallLvl":"x"})", UIWindowCloud::RESULT_ERROR_PATH},
    };
    P::playerWave(12);
    // Leaves nothing unsaved, so HasUnsavedChanges below would reveal any write made by a failed
    // load, even one that kept the wave at 12.
    engine::PlayerPrefs::Save();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Confirm("ButtonLoad");
        ServiceAnswersLoad(c.status, c.text);
        Step();
        EXPECT_THAT(Top(), Shows(c.result));
        EXPECT_FALSE(BarShown());
        EXPECT_EQ(P::playerWave(), 12);
        EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
        Press("ButtonClose");
        // A failed load closes only the prompt. Closing the result therefore leads back to the
        // main window, and a second close to the base.
        EXPECT_EQ(layers().currentLayerIndex(), 1) << "the main window is still open";
        Press("ButtonClose");
        EXPECT_TRUE(layers().onBaseLayer());
        gpg->statusCloud = CloudStatus::LOADING;
        Step();
    }
}

TEST_F(UIWindowCloudTest, ALoadOfThisEditionEndsInTheErrorResultAndTheBackKeyLeaves) {
    P::playerWave(12);
    ASSERT_EQ(gpg->statusCloud, CloudStatus::LOADING);  // as a run starts
    Confirm("ButtonLoad");
    // Nobody answers in the service's place here, so the failure comes from the component itself.
    Step(2);
    EXPECT_THAT(Top(), Shows(UIWindowCloud::RESULT_ERROR_PATH));
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(P::playerWave(), 12);
    PressBack();
    EXPECT_THAT(Top(), Shows(UIWindowCloud::WINDOW_PATH));
    PressBack();
    EXPECT_TRUE(layers().onBaseLayer());
}

TEST_F(UIWindowCloudTest, AResetWipesTheProgressAndEndsInTheResetResult) {
    P::playerWave(40);
    P::playerGemsDirect(70);
    engine::PlayerPrefs::Save();
    // Analytics waits for its service: what it is given stays in its queue, where the test reads it.
    auto analytics = game::ZandoltInjector::the().InjectInstance<game::ZandoltEngineFirebase>();
    ASSERT_TRUE(analytics);
    analytics->flurryStatus = game::ZandoltEngineFirebase::ComponentStatus::OFF;
    ASSERT_TRUE(UIWindowCloud::Open(UIWindowCloud::PROMPT_RESET_PATH));
    Step();
    Press("ButtonConfirm");
    // A reset asks twice: the first confirmation only leads to a second window, and the wipe
    // starts from there.
    EXPECT_THAT(Top(), Shows(UIWindowCloud::CONFIRM_RESET_PATH));
    Press("ButtonConfirm");
    Step();
    EXPECT_EQ(gpg->statusCloud, CloudStatus::SUCCESS);
    EXPECT_THAT(Top(), Shows(UIWindowCloud::RESULT_RESET_PATH));
    EXPECT_FALSE(BarShown());
    PressBack();
    EXPECT_THAT(Top(), Shows(UIWindowCloud::RESULT_RESET_PATH)) << "the wiped game goes on only by the restart";
    ASSERT_FALSE(analytics->flurryQueuedAnalitics.empty());
    const game::FlurryQueuedAnalitic& event = analytics->flurryQueuedAnalitics.back();
    EXPECT_EQ(event.eventName, "gamedataReset");
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // The event carries the wave from before the wipe, so it has to be read before the progress is
    // deleted.
    EXPECT_EQ(event.parameters, (Parameters{{"currentWave", "40"}, {"isVipUser", "0"}}));
    // Closing and reopening reads the store afresh, which shows that the wipe was saved and not
    // just made in memory. The keys must be missing altogether, not set to zero.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::OpenDefault();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("playerGems"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("playerWave"));
}

TEST_F(UIWindowCloudTest, TheBackKeyClosesAPromptButNotOneThatWaits) {
    ASSERT_TRUE(UIWindowCloud::Open(UIWindowCloud::PROMPT_SAVE_PATH));
    Step();
    PressBack();
    EXPECT_TRUE(layers().onBaseLayer());

    ASSERT_TRUE(UIWindowCloud::Open(UIWindowCloud::PROMPT_LOAD_PATH));
    Step();
    Press("ButtonConfirm");
    // Puts LOADING over the failure that has just arrived, so the prompt goes on waiting. In that
    // state it ignores the back key, while the idle save prompt above closed on it.
    ServiceAnswersLoad(CloudStatus::LOADING, "");  // a games service still at work
    PressBack();
    EXPECT_THAT(Top(), Shows(UIWindowCloud::PROMPT_LOAD_PATH));
    EXPECT_TRUE(BarShown());
}

}  // namespace
