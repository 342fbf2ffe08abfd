#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "support/GameTest.h"

namespace {

class ZandoltEngineFirebaseTest : public testsupport::GameTest {
  protected:
    game::ZandoltEngineFirebase& Analytics() {
        return *engine::GameObject::Create("Analytics")->AddComponent<game::ZandoltEngineFirebase>();
    }
};

TEST_F(ZandoltEngineFirebaseTest, ATutorialResetReportsTheLastStepReachedOnce) {
    game::ZandoltEngineFirebase& analytics = Analytics();
    // No step reached: nothing to report.
    analytics.CheckTutorialReset();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Reset_"));
    // Steps 1 to 9 reached; step 33 lies outside the steps looked at.
    for (int i = 1; i <= 9; ++i) {
        const std::string step = "TutorialStep_" + std::to_string(i);
        engine::PlayerPrefs::SetString(step, step);
    }
    engine::PlayerPrefs::SetString("TutorialStep_33", "TutorialStep_33");
    analytics.CheckTutorialReset();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Reset_TutorialStep_9"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Reset_TutorialStep_33"));
}

}  // namespace
