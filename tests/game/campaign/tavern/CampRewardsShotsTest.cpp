// Pictures of the camp as played, for review in both languages: the camera's move to the tavern at
// three screen shapes, the bartender's two idles, the camp after a technology reset and the victories
// strip's reward. Each picture comes from the game's own steps (buttons, the camera's move, a won wave).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <vector>
#include <string>

#include "TavernSceneFixture.h"
#include "engine/app/Screenshot.h"
#include "engine/render/Graphics.h"
#include "game/art/TavernPainter.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Translations.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/campaign/tavern/TavernBartenderController.h"
#include "game/campaign/tavern/TavernUIIcon.h"
#include "game/campaign/upgrades/UIGeneralTechnology.h"
#include "game/campaign/upgrades/UIWindowResetXP.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace tavern {
namespace {

using Player = game::PlayerPrefsController;


class CampRewardsShotsTest : public TavernSceneTest, public ::testing::WithParamInterface<std::string> {
  protected:
    // Returns false without a window backend, and the tests then skip instead of failing. The
    // language is set before the camp is opened, so the camp is built in it.
    bool Begin(int width = 1280, int height = 720) {
        if (!OpenBackend(width, height)) return false;
        engine::Translations::SetLanguage(GetParam());
        return true;
    }
    // A short tag for the picture names. Every parameter other than "en" gives "zh", so "zh-CN"
    // does too.
    std::string Lang() const { return GetParam() == "en" ? "en" : "zh"; }
    // Looks the panel up by object name and dereferences it without a check, so it may only be
    // called once OpenCamp has loaded the scene.
    static game::UICampPanel& Camp() {
        return *engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
    }
};

TEST_P(CampRewardsShotsTest, TheBartendersTwoIdles) {
    if (!Begin()) GTEST_SKIP() << "no window backend";
    OpenCamp();
    // Lets the first quest's camera move to the tavern finish before the first picture.
    Real(1.5f);
    for (int i = 0; i < 3; ++i) {
        Real(0.25f);
        Shoot("bartender-wipe-" + std::to_string(i) + "-" + Lang());
    }
    // 1.5 + 3 x 0.25 + 18.5 = 20.75 s since the camp opened, just past the change of idle. The
    // drinking pictures then fall at about 21.35, 21.95 and 22.55 s.
    Real(18.5f);  // his 20 s of wiping run out
    for (int i = 0; i < 3; ++i) {
        Real(0.6f);
        Shoot("bartender-drink-" + std::to_string(i) + "-" + Lang());
    }
}

TEST_P(CampRewardsShotsTest, TheCampAfterATechnologyReset) {
    if (!Begin()) GTEST_SKIP() << "no window backend";
    OpenCamp();
    Real(1.5f);
    Player::tutorialSteps.fill(true);
    // 25 points are given for the 25 upgrade presses below.
    Player::playerExpPoints(25);
    Camp().buttonGeneral->Press();
    // The window is looked up only after a frame has run since the button was pressed.
    Step();
    auto general = game::ZandoltInjector::the().InjectInstance<game::UIGeneralTechnology>();
    ASSERT_TRUE(general);
    general->buttonBase->Press();
    general->SelectBase(4);
    for (int i = 0; i < 25; ++i) general->buttonUpgrade->Press();
    // The window is closed and half a second passes, so the picture shows the camp's wall and not
    // the window over it.
    general->ButtonClose();
    Real(0.5f);
    Shoot("camp-wall-technology-bought-" + Lang());
    Camp().buttonGeneral->Press();
    Step();
    // The window was closed in between, so it is looked up again instead of using the earlier
    // reference.
    general = game::ZandoltInjector::the().InjectInstance<game::UIGeneralTechnology>();
    general->ButtonReset();
    Step();
    // ButtonReset only asks for confirmation. The reset itself needs this second press, in the
    // window that has opened.
    engine::FindObjectOfType<game::UIWindowResetXP>()->buttonReset->Press();
    Step();
    general->ButtonClose();
    Real(0.5f);
    Shoot("camp-after-technology-reset-" + Lang());
}

TEST_P(CampRewardsShotsTest, TheTenthHomeWinsReward) {
    if (!Begin()) GTEST_SKIP() << "no window backend";
    OpenCamp();
    Real(1.5f);
    // Nine wins are stored before the wave is won, so WinWave makes the tenth, the one that brings
    // the reward.
    engine::PlayerPrefs::SetInt(game::VictoriesUI::VICTORIES_KEY, 9);
    game::MainController::worldScreen = game::WorldScreen::UpgradeStarted;
    Main().WinWave();
    Real(2.2f);
    Shoot("victories-reward-" + Lang());
    // The second picture comes 0.3 s after the first, at 2.5 s, to catch another moment of the
    // pulse.
    Real(0.3f);
    Shoot("victories-reward-pulse-" + Lang());
}

INSTANTIATE_TEST_SUITE_P(Languages, CampRewardsShotsTest, ::testing::Values("zh-CN", "en"),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "zh-CN" with its hyphen cannot be used as it is.
                             return info.param == "en" ? std::string("English") : std::string("Chinese");
                         });

// The bartender's frames enlarged four times, his wiping idle over his drinking one, for review: at
// the camp's distance he is a few pixels tall.
TEST(TavernBartenderSheetTest, BothIdlesFrameByFrame) {
    using game::art::BartenderIdle;
    // One frame of 40 x 56 pixels becomes 160 x 224 on the sheet. The sheet is one row per idle,
    // so 448 pixels high.
    constexpr int kScale = 4, kW = 40 * kScale, kH = 56 * kScale;
    const int width = kW * game::art::kBartenderFrames, height = kH * 2;
    std::vector<uint8_t> sheet(static_cast<std::size_t>(width * height) * 4, 0);
    for (std::size_t i = 0; i < sheet.size(); i += 4) {
        // The whole sheet gets an opaque background first, since transparent pixels of the frames
        // are skipped below and leave it visible.
        sheet[i] = 196, sheet[i + 1] = 206, sheet[i + 2] = 190, sheet[i + 3] = 255;
    }
    for (int row = 0; row < 2; ++row) {
        for (int f = 0; f < game::art::kBartenderFrames; ++f) {
            auto t = game::art::TavernBartenderFrame(row == 0 ? BartenderIdle::Default : BartenderIdle::Variation, f);
            ASSERT_TRUE(t);
            // The index arithmetic below assumes frames of exactly 40 x 56 with four bytes a
            // pixel, so another size must stop the test before any pixel is read.
            ASSERT_EQ(t->width(), 40);
            ASSERT_EQ(t->height(), 56);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    // Integer division repeats each source pixel in a 4 x 4 block: x = 9, y = 5
                    // reads column 2 of row 1, at byte (40 + 2) * 4 = 168.
                    const std::size_t from = (static_cast<std::size_t>(y / kScale) * 40 + x / kScale) * 4;
                    // Pixels less than half opaque are left out rather than blended.
                    if (t->pixels()[from + 3] < 128) continue;
                    const std::size_t to = (static_cast<std::size_t>(row * kH + y) * width + f * kW + x) * 4;
                    for (int k = 0; k < 4; ++k) sheet[to + k] = t->pixels()[from + k];
                }
        }
    }
    // An unset or empty variable falls back to the working directory.
    const char* dir = std::getenv("CASTRA_SHOTS_DIR");
    const std::string path = std::string(dir && *dir ? dir : ".") + "/bartender-idles-sheet.png";
    EXPECT_TRUE(engine::SavePng(sheet, width, height, path)) << path;
}

// The move to the tavern at each screen shape, in each language.
struct MoveShot {
    const char* language;
    const char* shape;
    int width, height;
};
// GoogleTest finds this by its name and signature and prints "16x9-en" instead of the raw bytes of
// the struct.
void PrintTo(const MoveShot& c, std::ostream* os) {
    *os << c.shape << "-" << c.language;
}
class TavernMoveShotsTest : public TavernSceneTest, public ::testing::WithParamInterface<MoveShot> {};

TEST_P(TavernMoveShotsTest, TheFirstQuestMovesTheCameraToTheWholeSign) {
    const MoveShot& c = GetParam();
    if (!OpenBackend(c.width, c.height)) GTEST_SKIP() << "no window backend";
    engine::Translations::SetLanguage(c.language);
    // The language becomes a std::string first, because == on two char pointers would compare
    // addresses and not text.
    const std::string suffix = std::string(c.shape) + "-" + (std::string(c.language) == "en" ? "en" : "zh");
    OpenCamp();
    // Two frames only, so the camera has hardly begun its move.
    Real(0.1f);
    Shoot("camp-before-tavern-move-" + suffix);
    Real(1.5f);  // the first quest's move, by the camp's own camera control
    Shoot("tavern-move-" + suffix);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TavernMoveShotsTest,
                         ::testing::Values(MoveShot{"zh-CN", "16x9", 1280, 720}, MoveShot{"en", "16x9", 1280, 720},
                                           MoveShot{"zh-CN", "4x3", 1024, 768}, MoveShot{"en", "4x3", 1024, 768},
                                           MoveShot{"zh-CN", "2x1", 1440, 720}, MoveShot{"en", "2x1", 1440, 720}),
                         [](const auto& info) {
                             // Gives names such as "English16x9", unique because each pair of
                             // language and shape occurs once.
                             return std::string(info.param.language == std::string("en") ? "English" : "Chinese") +
                                    info.param.shape;
                         });

}  // namespace
}  // namespace tavern
