/*
 * Takes one tavern through a whole quest day and pictures the sign and the window at each stage,
 * once per language. The order matters: meeting the quest, winning the mini-game and claiming the
 * reward each start from the state before.
 */
#include <gtest/gtest.h>

#include <string>

#include "TavernSceneFixture.h"
#include "engine/text/Translations.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/campaign/tavern/TavernUIController.h"
#include "game/campaign/tavern/TavernUIIcon.h"

namespace tavern {
namespace {

using T = game::TavernController;

// The tavern window opened from the sign in its four states, and the sign's four looks, drawn
// offscreen in both languages.
class TavernScreenshotTest : public TavernSceneTest, public ::testing::WithParamInterface<std::string> {
  protected:
    // Opens a window for the picture and closes it again, so that the next stage is shown by a
    // newly opened one.
    void ShootWindow(const std::string& name) {
        ASSERT_TRUE(OpenWindow()) << name;
        Real(0.3f);
        Shoot("tavern-window-" + name);
        Window()->CloseButton();
        Step();
    }
    void ShootSign(const std::string& name) {
        // The stage was changed from outside, so the sign is told to refresh before its picture.
        Sign().UpdateTavernIcon();
        Real(0.3f);
        LookAtTavern();
        Shoot("tavern-sign-" + name);
    }
};

TEST_P(TavernScreenshotTest, FourStatesOfTheWindowAndTheSign) {
    if (!OpenBackend()) GTEST_SKIP() << "no window backend";
    {
        const std::string l = GetParam();
        engine::Translations::SetLanguage(l);
        // Set before the camp loads, so the run starts with no new-mission mark stored.
        T::hasNewMission(0);
        OpenCamp();
        Real(1.0f);
        ShootSign("quest-" + l);
        ShootWindow("in-progress-" + l);
        MeetQuest();
        ShootSign("archer-" + l);
        ShootWindow("condition-met-" + l);
        WinMiniGame();
        ShootSign("chest-" + l);
        ShootWindow("won-" + l);
        Tavern().ClaimReward();
        // Moves the timer to 60% of its length, so that the waiting pictures show a countdown well
        // under way.
        Tavern().tavernTimer->SetCurrentValue(T::dailyTimerLength * 0.6f);
        ShootSign("timer-" + l);
        ShootWindow("waiting-" + l);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TavernScreenshotTest, ::testing::Values("zh-CN", "en"),
                         [](const auto& info) {
                             return info.param == "en" ? std::string("English") : std::string("Chinese");
                         });

}  // namespace
}  // namespace tavern
