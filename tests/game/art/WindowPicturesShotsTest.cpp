/*
 * Opens a set of game windows offscreen at three screen sizes and in two languages, takes a shot
 * of each combination, and checks the layout. The loops nest screen, language, window, so the
 * video window is reopened only when the size changes. For each combination the tutorial flag is
 * stored, a fresh scene is loaded, and the prefab is instantiated and run for a short while before
 * it is measured. The shots are for looking at; the assertions rest on the picture's corners and
 * on the list of overflowing texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/WindowStackFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameSetup.h"
#include "game/battle/MessagePanel.h"
#include "game/campaign/cards/ChestController.h"
#include "game/campaign/economy/UIShowOfferController.h"
#include "game/publisher/NewComerGiftPanel.h"
#include "game/ui/TranslationsController.h"
#include "support/FindInTree.h"
#include "support/GameWindow.h"

namespace {

// The windows whose pictures replaced coloured blocks, drawn offscreen in both languages on a wide, a
// squarer and a very wide screen; each picture stands whole on the screen, and the texts beside it fit.
class WindowPicturesShotsTest : public testsupport::WithGameWindow<uitest::WindowStackTest> {
  protected:
    // The window and the game are set up before the translations object is made. Its pointer is
    // used again for the second language, after scenes have been loaded, so that object has to
    // outlive scene changes.
    void SetUp() override {
        WithGameWindow::SetUp();
        game::RegisterGame();
        translations =
            engine::GameObject::Create("Translations")->AddComponent<game::TranslationsController>();
    }
    game::TranslationsController* translations = nullptr;
};

struct Screen {
    const char* name;
    int width, height;
};

// One window to shoot: the label used in file and scene names, the prefab, the object whose
// corners are measured, and the tutorial flag. The win and lose prefabs appear twice, since the
// flag decides which of their two looks is tested.
struct Shown {
    const char* shot;
    std::string path;
    const char* picture;
    bool afterTutorial;
};


TEST_F(WindowPicturesShotsTest, TheNewPicturesStandWholeOnEveryScreenInBothLanguages) {
    const Screen screens[] = {{"16x9", 1280, 720}, {"4x3", 960, 720}, {"2x1", 1440, 720}};
    const Shown windows[] = {
        {"win-banner", game::MessageWin::PANEL_PATH, "ImageSwordB", false},
        {"win-panel", game::MessageWin::PANEL_PATH, "ImageLaurel", true},
        {"lose-banner", game::MessageLose::PANEL_PATH, "ImageBow", false},
        {"lose-panel", game::MessageLose::PANEL_PATH, "ImageSkull", true},
        {"offer", game::UIShowOfferController::OFFER_MENU_PATH, "GemIcon", false},
        {"gift", game::NewComerGiftPanel::PANEL_PATH, "Chest", false},
        {"card-backs", game::ChestController::REWARD_PATH, "ImageBackgroundCard", false},
    };
    for (const Screen& screen : screens) {
        // Failing to open skips the entire test rather than one size, so a machine without the
        // offscreen driver reports a skip and not a failure.
        if (!gameWindow->Open(screen.width, screen.height))
            GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
        for (const std::string language : {"zh-CN", "en"}) {
            translations->ChangeLanguageByKey(language);
            for (const Shown& w : windows) {
                SCOPED_TRACE(std::string(screen.name) + " " + language + " " + w.shot);
                // Written before the prefab is instantiated so that the window finds the right
                // value from its first frame, and written for both values so that nothing carries
                // over from the previous window.
                engine::PlayerPrefs::SetInt("IsOverTutorial", w.afterTutorial ? 1 : 0);
                // The scene name spells out the combination, for example the base name followed by
                // -16x9-en-offer, so no two passes share one.
                LoadScene(std::string(SceneName) + "-" + screen.name + "-" + language + "-" + w.shot, [] { BuildScene(); });
                engine::GameObject* root = engine::InstantiatePath(w.path);
                ASSERT_NE(root, nullptr);
                // The banners are shot at their fullest, the panels once they have risen.
                ASSERT_TRUE(gameWindow->Frames(w.afterTutorial ? 20 : 12, 1.0f / 30.0f));
                gameWindow->Shot(std::string("pictures-") + w.shot + "-" + screen.name + "-" +
                                 (language == "en" ? "en" : "zh"));
                // The edition's panel holds its own copies of the banner's pictures.
                engine::Transform* panel = w.afterTutorial ? root->transform().Find("NewWindow") : nullptr;
                // Searching from the root could return the banner's object of the same name, so
                // the panel is searched when there is one. A null panel falls back to the whole
                // window.
                engine::GameObject* picture =
                    testsupport::FindInTree(panel ? panel->gameObject() : *root, w.picture);
                ASSERT_NE(picture, nullptr);
                // The corners of a hidden picture would prove nothing about the screen, so it has
                // to be active first.
                ASSERT_TRUE(picture->activeInHierarchy());
                engine::Vector3 corners[4];
                engine::RectTransform::Of(*picture).GetWorldCorners(corners);
                for (const engine::Vector3& c : corners) {
                    // Corners are compared directly with screen pixels, with one pixel of slack
                    // for rounding: at 1280 wide, x may run from -1 to 1281.
                    EXPECT_GE(c.x, -1.0f);
                    EXPECT_LE(c.x, static_cast<float>(screen.width) + 1);
                    EXPECT_GE(c.y, -1.0f);
                    EXPECT_LE(c.y, static_cast<float>(screen.height) + 1);
                }
                // Compared with an empty list instead of a count, so a failure prints the
                // offending texts.
                EXPECT_EQ(testsupport::OverflowingTexts(), std::vector<std::string>{});
            }
        }
        // Closed before the next size is opened.
        gameWindow->Close();
    }
}

}  // namespace
