#pragma once
// The real main scene drawn by the window backend offscreen, for pictures of the camp's windows in
// both languages: each shot goes to the test's data folder and to CASTRA_SHOTS_DIR when that is set.
#include <string>

#include "BattleSceneFixture.h"
#include "engine/app/SdlBackend.h"

namespace game {
class TranslationsController;
}

namespace battletest {

class WindowShotsTest : public BattleSceneTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // False (and the test should skip) when SDL cannot open the offscreen window.
    bool Open();
    void Frames(int n, float dt = 1.0f / 30.0f);
    // Saves the frame as <shotPrefix><name>.png.
    void Shot(const std::string& name);
    // The camp in the language, a second after the scene started, then shown as `screen`.
    void Camp(const std::string& language, game::WorldScreen screen = game::WorldScreen::Upgrade);

    std::string shotPrefix = "battle-";
    engine::SdlBackend backend;
    game::TranslationsController* translations = nullptr;

  private:
    int overlay_ = 0;
};

}  // namespace battletest
