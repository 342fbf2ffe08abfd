/*
 * Draws the game's windows offscreen in Chinese and English, saves a picture of each and checks
 * that text and buttons were painted where they belong. Each part reloads the scene in one
 * language, opens a window, runs a few frames, takes a shot and counts the pixels in chosen
 * rectangles that differ from the expected background. The counts tell that something was drawn,
 * not that it reads correctly; the pictures are there for that. Tests call Open() first and skip
 * themselves when the video driver cannot start.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "WindowStackFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/PrivacyUI.h"
#include "game/services/UIGPGError.h"
#include "game/services/ZandoltEngineGPG.h"
#include "game/services/ZandoltEnginePrivacy.h"
#include "game/ui/TranslationsController.h"
#include "game/ui/UIInteractableDialog.h"
#include "game/ui/UIWindowCloud.h"
#include "game/ui/UIWindowKit.h"
#include "support/GameWindow.h"
#include "game/ui/GameCanvas.h"

namespace {

using game::UIWindowKit;

// Draws the windows with the window backend offscreen and keeps screenshots of them: in the test's
// data folder, and in CASTRA_SHOTS_DIR when that is set.
class WindowScreenshots : public testsupport::WithGameWindow<uitest::WindowStackTest> {
  protected:
    void SetUp() override {
        WithGameWindow::SetUp();
        translations =
            engine::GameObject::Create("Translations")->AddComponent<game::TranslationsController>();
    }
    bool Open() { return gameWindow->Open(); }
    // The scene again in the given language, with a camp screen behind the windows.
    void Reload(const std::string& language) {
        // The language is switched before the scene is built, so that whatever the scene and its
        // windows write is already in the new one.
        translations->ChangeLanguageByKey(language);
        LoadScene(std::string(SceneName) + "-" + language, [] {
            BuildScene();
            engine::Canvas& camp = game::CreateGameCanvas("Camp");
            engine::UiFactory::CreateImage(camp.gameObject(), "Sky", engine::Color::FromBytes(120, 170, 215))
                .rectTransform()
                .Stretch();
            // Created after the sky, so it covers it in the lower part of the screen. The language
            // test samples the bottom-left corner and relies on finding this green there.
            engine::UiFactory::CreateImage(camp.gameObject(), "Field", engine::Color::FromBytes(112, 140, 70))
                .rectTransform()
                .Stretch({0, 0}, {0, 430});
        });
    }
    void Frames(int n) {
        // Each frame counts as a sixtieth of a second, so the eight frames given to the loading
        // bar are about 0.13 seconds of game time.
        ASSERT_TRUE(gameWindow->Frames(n, 1.0f / 60.0f));
    }
    // Saves the frame as layers-<name>.png and returns its pixels.
    std::vector<uint8_t> Shot(const std::string& name) {
        gameWindow->Shot("layers-" + name);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        // No frame runs between saving the picture and reading the pixels, so the counts describe
        // the same image that is kept on disk.
        EXPECT_TRUE(gameWindow->backend().ReadFrame(px, w, h));
        return px;
    }
    // Pixels of a screen rectangle (canvas units, from the bottom-left) that differ clearly from a colour.
    static int Ink(const std::vector<uint8_t>& px, engine::Rect r, engine::Color bg) {
        // The rectangle must lie inside the 1280 by 720 frame, because the loops do not clip it.
        // Fractions are cut off, and the right and top edges are not included.
        int ink = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                // Canvas y counts from the bottom but the rows are stored from the top, so y = 20
                // is row 719 - 20 = 699. With four bytes a pixel, the point (20, 20) starts at
                // byte (699 * 1280 + 20) * 4 = 3578960.
                const uint8_t* p = &px[(static_cast<size_t>(719 - y) * 1280 + x) * 4];
                // Colour channels run from 0 to 1 and are scaled to bytes first. The three
                // differences are added up and alpha is ignored.
                int d =
                    std::abs(p[0] - bg.r * 255) + std::abs(p[1] - bg.g * 255) + std::abs(p[2] - bg.b * 255);
                // A pixel off by 20 in each channel adds up to 60 and still counts as background;
                // one off by 21 in each gives 63 and counts as ink. Slight shading is thus left
                // out.
                if (d > 60) ++ink;
            }
        return ink;
    }

    game::TranslationsController* translations = nullptr;
};

TEST_F(WindowScreenshots, LanguageWindowAndAcceptOrCancelDialogInChineseAndEnglish) {
    if (!Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        const std::string tag = language == "en" ? "en" : "zh";

        Reload(language);
        ASSERT_NE(game::TranslationsController::CreateLanguageSelectionInstance(), nullptr);
        Frames(3);
        std::vector<uint8_t> px = Shot("language-" + tag);
        // The title, both entries (the current one on its marker) and the close button carry ink;
        // the dimmed camp shows around the panel.
        EXPECT_GT(Ink(px, {420, 556, 440, 44}, UIWindowKit::kParchment), 150);
        // The upper entry is measured against the marker colour and the lower one against the
        // plain button colour, in both rounds. A wrong background would itself count as ink, so
        // the test depends on these colours.
        EXPECT_GT(Ink(px, {440, 470, 400, 56}, engine::Color::FromBytes(226, 180, 72)), 100);
        EXPECT_GT(Ink(px, {440, 394, 400, 56}, UIWindowKit::kButton), 100);
        EXPECT_GT(Ink(px, {560, 130, 160, 40}, UIWindowKit::kButton), 60);
        // The field colour (112, 140, 70) must appear dimmed to about (50, 61, 33). Without the
        // dimming the difference would be 62 + 79 + 37 = 178, far above 60, and all 1600 pixels
        // would count.
        EXPECT_EQ(Ink(px, {20, 20, 40, 40}, engine::Color::FromBytes(50, 61, 33)), 0);

        // Starts from a fresh scene, so the language window does not stand behind the dialog in
        // the next picture.
        Reload(language);
        auto dialog = game::UIInteractableDialog::CreateGenericDialogInteractable(
            "TAVERN/ui_back", "TAVERN/ui_exit_confirm", "TAVERN/ui_back", "NORMAL/cancel", 560, 320, false);
        ASSERT_TRUE(dialog);
        Frames(3);
        px = Shot("dialog-" + tag);
        EXPECT_GT(Ink(px, {400, 455, 480, 50}, UIWindowKit::kParchment), 150);
        EXPECT_GT(Ink(px, {400, 320, 480, 70}, UIWindowKit::kParchment), 200);
        // The two buttons lie side by side and are measured against different colours, since the
        // right one, which cancels, uses the quieter face.
        EXPECT_GT(Ink(px, {450, 232, 160, 40}, UIWindowKit::kButton), 60);
        EXPECT_GT(Ink(px, {670, 232, 160, 40}, UIWindowKit::kButtonQuiet), 60);
    }
}

TEST_F(WindowScreenshots, PrivacyAndPlayGamesErrorWindowsInChineseAndEnglish) {
    if (!Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    // The templates have to be registered before InstantiatePath can find the windows by their
    // paths.
    game::PrivacyUI::RegisterTemplates();
    game::UIGPGError::RegisterTemplates();
    const engine::Color frame = UIWindowKit::kParchment;
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        const std::string tag = language == "en" ? "en" : "zh";
        for (const char* path : {game::ZandoltEnginePrivacy::AGREEMENT_WINDOW_PATH,
                                 game::ZandoltEnginePrivacy::POST_AGREEMENT_WINDOW_PATH,
                                 game::ZandoltEngineGPG::GPG_ERROR_WINDOW_PATH}) {
            SCOPED_TRACE(path);
            // Every window gets its own scene; otherwise the one before would still be on screen
            // and add ink of its own.
            Reload(language);
            engine::GameObject* window = engine::InstantiatePath(path);
            ASSERT_NE(window, nullptr);
            Frames(3);
            const std::string name =
                std::string(path) == game::ZandoltEngineGPG::GPG_ERROR_WINDOW_PATH
                    ? "gpg-error"
                    : (std::string(path) == "CanvasPrivacy" ? "privacy" : "privacy-post");
            std::vector<uint8_t> px = Shot(name + "-" + tag);
            // The title and the text carry ink on the parchment; the buttons show along the bottom.
            const bool gpg = name == "gpg-error";
            // The error window is the smaller one: its title lies 60 units lower (470 instead of
            // 530) and its buttons 60 units higher (228 instead of 168).
            EXPECT_GT(Ink(px, {420, gpg ? 470.0f : 530.0f, 440, 40}, frame), 150) << name;
            EXPECT_GT(Ink(px, {400, 330, 480, 90}, frame), 200) << name;
            // Measured against the parchment, so the button faces count as well as their labels.
            // That is why the limit is 4000 of the 600 * 40 = 24000 pixels, far more than
            // lettering alone is asked for elsewhere.
            EXPECT_GT(Ink(px, {340, gpg ? 228.0f : 168.0f, 600, 40}, frame), 4000) << name;
        }
        // The explanation panel over the agreement.
        Reload(language);
        engine::GameObject* agreement =
            engine::InstantiatePath(game::ZandoltEnginePrivacy::AGREEMENT_WINDOW_PATH);
        ASSERT_NE(agreement, nullptr);
        // Calls the handler directly instead of pressing the button. The panel is then checked in
        // the same text and button areas as the agreement itself.
        agreement->GetComponent<game::PrivacyUI>()->ButtonDoNotAccept();
        Frames(3);
        std::vector<uint8_t> px = Shot("privacy-refuse-" + tag);
        EXPECT_GT(Ink(px, {400, 330, 480, 90}, frame), 200);
        EXPECT_GT(Ink(px, {340, 168, 600, 40}, frame), 4000);
    }
}

TEST_F(WindowScreenshots, CloudSaveWindowsInChineseAndEnglish) {
    if (!Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    using game::CloudStatus;
    using game::UIWindowCloud;
    game::ZandoltEngineGPG& gpg = CloudHost();
    // Looks up the top window on each call, because every step puts another window there. A
    // pointer kept from before would name the wrong one.
    auto top = [this] { return layers().currentLayer().instance->GetComponent<UIWindowCloud>(); };
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        const std::string tag = language == "en" ? "en" : "zh";

        Reload(language);
        // The component outlives the reload and still holds the last answer of the previous round,
        // so the status is put back to where a run starts.
        gpg.statusCloud = CloudStatus::LOADING;
        ASSERT_TRUE(UIWindowCloud::Open(UIWindowCloud::WINDOW_PATH));
        Frames(3);
        std::vector<uint8_t> px = Shot("cloud-main-" + tag);
        // The title, the body and the row of four buttons carry ink.
        EXPECT_GT(Ink(px, {420, 470, 440, 44}, UIWindowKit::kParchment), 150);
        EXPECT_GT(Ink(px, {300, 232, 680, 40}, UIWindowKit::kButton), 150);

        // The window's methods are called without going through its buttons; the presses
        // themselves are not what is tested here.
        top()->ButtonPressLoadCloud();
        Frames(3);
        px = Shot("cloud-prompt-load-" + tag);
        EXPECT_GT(Ink(px, {400, 320, 480, 70}, UIWindowKit::kParchment), 200);

        top()->ConfirmCloudLoad();
        // One frame is enough to send the request. The status must be overwritten right after it,
        // or the window would go on to the error result and the bar would never be photographed.
        Frames(1);
        // A signed-in phone's games service still at work on the load this edition fails at once.
        gpg.statusCloud = CloudStatus::LOADING;
        Frames(8);
        px = Shot("cloud-bar-loading-" + tag);
        EXPECT_GT(Ink(px, {440, 330, 400, 30}, UIWindowKit::kParchment), 100);

        // The current progress written out as a save serves as the loaded text, so the restore
        // succeeds.
        gpg.loadedGameCloudString = game::PlayerPrefsController::CloudSaveWrite();
        gpg.statusCloud = CloudStatus::SUCCESS;
        Frames(3);
        px = Shot("cloud-result-load-ok-" + tag);
        EXPECT_GT(Ink(px, {400, 320, 480, 70}, UIWindowKit::kParchment), 200);

        // The result of a successful load offers only the restart, so the scene is loaded again
        // instead of closing the window.
        Reload(language);
        ASSERT_TRUE(UIWindowCloud::Open(UIWindowCloud::PROMPT_SAVE_PATH));
        Frames(1);
        // No answer is put in here: the save fails by itself and leads to the error window that
        // the next shot shows.
        top()->ConfirmCloudSave();
        Frames(4);
        px = Shot("cloud-result-error-" + tag);
        EXPECT_GT(Ink(px, {400, 320, 480, 70}, UIWindowKit::kParchment), 200);

        Reload(language);
        ASSERT_TRUE(UIWindowCloud::Open(UIWindowCloud::CONFIRM_RESET_PATH));
        Frames(1);
        // Opens at the second confirmation, so a single call starts the wipe. It succeeds without
        // any help from the test, unlike the load above.
        top()->ConfirmReset();
        Frames(4);
        px = Shot("cloud-result-reset-" + tag);
        EXPECT_GT(Ink(px, {400, 320, 480, 70}, UIWindowKit::kParchment), 200);
    }
}

}  // namespace
