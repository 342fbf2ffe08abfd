#pragma once
// The real camp with the game's own tavern: the engine host's time services (a retriever and a time
// manager that outlive the scene, as the start-up scene leaves them), the main scene loaded between
// waves and the wall raised to level 11, so that the camp places the tavern, its sign and bartender
// and the cycle hands out its first quest.
#include <string>

#include "../../battle/CampSceneFixture.h"
#include "support/GameWindow.h"

namespace game {
class TavernController;
class TavernUIController;
class TavernUIIcon;
class ZandoltEngineTimeRetriever;
class ZandoltTimeManager;
}  // namespace game

namespace tavern {

class TavernSceneTest : public testsupport::WithGameWindow<battletest::CampSceneTest> {
  protected:
    bool StandInScenery() const override { return false; }
    void SetUp() override;
    void TearDown() override;

  public:
    // The camp at wall `wall` with the tavern placed.
    void OpenCamp(int wall = 11);
    game::TavernController& Tavern() const;
    game::TavernUIIcon& Sign() const;
    // Taps the sign and lets the frame end; the window, or null.
    game::TavernUIController* OpenWindow();
    static game::TavernUIController* Window();
    // Meets the current quest by raising its event until it completes.
    void MeetQuest();
    // Marks the mini-game won, as its victory does.
    static void WinMiniGame();
    // Runs frames of real time, 0.05 s each.
    void Real(float seconds);

    // For pictures: opens the offscreen window; false when there is none.
    bool OpenBackend(int width = 1280, int height = 720);
    void Shoot(const std::string& name);
    // Waits for the game's move of the camp's camera to the tavern to end.
    void LookAtTavern();

    engine::GameObject* host = nullptr;
};

}  // namespace tavern
