#pragma once
// Game tests of the archery mini-game as the running game has it: the services started by the host's
// start-up, then "DailyMissionScene" loaded for a quest, with touches injected where a player's finger
// would be.
#include <memory>
#include <string>

#include "../../services/RunningServicesFixture.h"
#include "engine/render/Graphics.h"
#include "game/challenge/minigame/ChallengeArcherBehaviour.h"
#include "game/challenge/minigame/ChallengeConfigurableSpawner.h"
#include "game/challenge/minigame/ChallengeEnemyBehaviour.h"
#include "game/challenge/minigame/ChallengeGameManager.h"

namespace minigametest {

// A picture that is missing or of two colours at most: a flat block where a painting should be.
bool Flat(const std::shared_ptr<engine::Texture>& t);

class MiniGameTest : public starttest::RunningServicesTest {
  protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    // Starts the game's services, makes `questIndex` (0 to 14) the tavern's quest and loads the scene,
    // past the first visit's tutorial: the wave starts at once.
    void EnterMiniGame(int questIndex);
    // The same on the first visit ever: the tutorial plays before the wave.
    void EnterMiniGameFirstVisit(int questIndex);
    static void SetQuestIndex(int questIndex);
    // Stores the tutorial as done, as a player past the first visit has it.
    static void SkipTutorial();
    static game::ChallengeGameManager& Manager();
    static game::ChallengeArcherBehaviour& Archer();
    static game::ChallengeConfigurableSpawner& Spawner();
    void Frames(int n) { Step(n, kFrame); }
    // A finger down at a share of the screen's height from the bottom, and lifted.
    static void Press(float heightShare);
    static void Release(float heightShare);
    // Holds for `seconds`, releases, then waits for the reload: one full-power shot when held past 0.9 s.
    void Shoot(float heightShare, float seconds);
    // The aim that gives a flat shot at full power, which crosses every unit between the barrier and
    // the middle of the field at body height.
    static constexpr float kFlatShot = 0.636f;
    // Stops the wave's own spawning and clears the field, for tests that place their own units.
    void QuietField();
    // A unit made from a template with the numbers of a data file, started, standing at x on the ground.
    static game::ChallengeEnemyBehaviour& Place(const std::string& templatePath, const std::string& dataPath,
                                                float x, float dificulty = 1.0f);
    void Started() { Frames(1); }
};

}  // namespace minigametest
