#pragma once
// Game interface tests: the game's term tables and window resources, and a scene with the window
// stack, the time controller and a base screen, as the game's scenes hold them.
#include <string>

#include "engine/core/GameObject.h"
#include "game/battle/TimeController.h"
#include "game/ui/UILayersController.h"
#include "support/GameTest.h"

namespace game {
class ZandoltEngineGPG;
}  // namespace game

namespace uitest {

class WindowStackTest : public testsupport::GameTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The objects every window scene holds; `SceneName` is loaded in SetUp.
    static constexpr const char* SceneName = "Windows";
    static void BuildScene();

    game::UILayersController& layers() const;
    game::TimeController& timeController() const;
    engine::GameObject* baseScreen() const;
    // A plain window object, switched on.
    static engine::GameObject* Window(const std::string& name);

    // The engine host with the services the cloud-save windows reach: the play-games component
    // (whose cloud status a test sets in place of the games service), analytics and the time manager.
    // It survives scene loads, as the game's does; its own start-up does not run.
    static game::ZandoltEngineGPG& CloudHost();

    // The back key goes down in one frame and up in the next.
    void PressBack();
};

}  // namespace uitest
