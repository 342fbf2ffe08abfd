#pragma once
// The mini-game's first-visit tutorial: the touch guide teaches the draw, then two target dummies
// stand in the field one after the other, and once both are down a short message opens the real wave.
// The tutorial plays once per installation; on later visits the wave starts at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ChallengeGameManager;

class ChallengeTutorialController : public engine::Behaviour {
  public:
    static constexpr const char* TARGET_DUMMY_SIMPLE_PATH = "Challenge/ChallengeEnemyTargetDummySimple";
    static constexpr const char* TARGET_DUMMY_SHIELD_PATH = "Challenge/ChallengeEnemyTargetDummyShield";
    static inline const std::string CHALLENGE_TUTORIAL_DONE{"ChallengeTutorialDone"};
    static constexpr int DUMMY_COUNT = 2;
    // The message dialog: seconds of real time and size.
    static constexpr float END_DIALOG_TIME = 3.0f;
    static constexpr float END_DIALOG_WIDTH = 500.0f, END_DIALOG_HEIGHT = 100.0f;

    engine::Ref<engine::GameObject> challengeSpawner;  // editor: the spawner's object, activated at the end
    bool showEndDialog = true;
    float spawnUnitDelay = 0.5f;   // seconds of game time before each dummy
    float tutorialEndTime = 1.0f;  // seconds of game time from the second dummy's end to the message
    std::string tutorialEndDialogTextKey = "CHALLENGE/tutorial_end";  // editor
    engine::Ref<engine::Transform> dummySpawnPoint;                   // editor: parent of the dummies
    engine::Ref<ChallengeGameManager> challengeGameManager;

    // The stored flag: the int under CHALLENGE_TUTORIAL_DONE is 1. Setting it saves the store at once.
    static bool challengeTutorialDone();
    static void challengeTutorialDone(bool value);

    // The touch guide has completed: the first dummy comes.
    void StartDummyTutorial();
    // On each expired unit while the tutorial runs: the second dummy after the first, the end after both.
    void CheckTutorialEnd();
    // The message (when asked for), the wave, and this object goes with its guide.
    void EndTutorial();

    void Start() override;
    void OnDestroy() override;

  private:
    void SpawnDummy(const char* path);
    bool ended_ = false;
};

}  // namespace game
