#pragma once
// The real main scene, loaded headless with the game's own registrations. The unit templates are
// replaced by squads without soldiers (a bare Cohort for every path the spawner computes): the
// scheduled cohorts appear in the spawner's lists, count as fallen at once and go after their
// removal delay, so that a battle's end follows the schedule alone.
#include <string>

#include "game/battle/WorldScreen.h"
#include "support/GameTest.h"

namespace game {
class MainController;
class UIController;
class UIWaveController;
class UpgradesController;
class WaveController;
}  // namespace game

namespace battletest {

class BattleSceneTest : public testsupport::GameTest {
  protected:
    void SetUp() override;
    // False for a first run: the store holds no tutorial progress. True (the default): a player past
    // the tutorial, stored as the game stores it.
    virtual bool TutorialFinished() const { return true; }
    // Loads "MainScene" on the given world screen (as the map's buttons leave it) and runs its
    // first frame.
    void LoadMainScene(game::WorldScreen screen = game::WorldScreen::Upgrade);
    // Runs frames of game time, 0.1 s each, until `seconds` have passed.
    void Play(float seconds);
    // Past the tutorial a battle's result panel holds the game until its close button, which comes
    // after two seconds: waits for the panel (up to 2 s) and its button, and presses it as the player
    // does. False when no panel came.
    bool CloseResultPanel();

    game::MainController& Main() const;
    game::WaveController& Wave() const;
    game::UpgradesController& Upgrades() const;
    game::UIWaveController& Bar() const;
    game::UIController& Display() const;
};

}  // namespace battletest
