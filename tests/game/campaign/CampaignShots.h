#pragma once
// The real main scene drawn offscreen with the window backend and the game's fonts, for pictures of
// the campaign's windows as a player sees them: in the test's data folder, and in CASTRA_SHOTS_DIR
// when that is set.
#include <string>

#include "../battle/BattleSceneFixture.h"
#include "engine/app/SdlBackend.h"

namespace engine {
class GameObject;
}
namespace game {
class TranslationsController;
}

namespace campaigntest {

class CampaignShotTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // False (and the test should skip) when SDL cannot open the offscreen window.
    bool Open();
    // Runs and draws frames.
    void Frames(int n, float dt = 1.0f / 30.0f);
    // Saves the frame as campaign-<name>.png.
    void Shot(const std::string& name);
    void Language(const std::string& code);
    // A mouse click, as SDL sends it, on the middle of an interface object as it is drawn.
    void Click(const engine::GameObject& object);

    engine::SdlBackend backend;
    game::TranslationsController* translations = nullptr;

  private:
    int overlay_ = 0;
};

}  // namespace campaigntest
