#pragma once
// The real main scene drawn in the offscreen game window with the game's fonts, for pictures of the
// campaign's windows as a player sees them, saved as campaign-<name>.png.
#include "../battle/WindowShotsFixture.h"

namespace campaigntest {

class CampaignShotTest : public battletest::WindowShotsTest {
  protected:
    void SetUp() override {
        WindowShotsTest::SetUp();
        shotPrefix = "campaign-";
    }
};

}  // namespace campaigntest
