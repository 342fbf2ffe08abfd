#pragma once
// The archery mini-game's manager: keeps the lives and the count of expired units, decides victory
// and defeat once, sends the mini-game's analytics events, writes the tavern's quest state on victory
// and leaves the scene, to the camp or into a fresh copy of the mini-game.
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/framework/ZandoltSignal.h"

namespace game {

class MusicController;
class SoundPool;
class ZandoltEngine;
class ZandoltEngineAds;
class ZandoltEngineFirebase;

class ChallengeGameManager : public engine::Behaviour {
  public:
    static inline const std::string INVERT_INPUT_KEY{"ChallengeInvertInput"};
    // The quest number (from 1) while a mini-game runs, 0 once it has ended normally; a non-zero value
    // at loading means the application was left during a mini-game.
    static inline const std::string RAGEQUIT_KEY{"minigameRagequitKey"};
    static constexpr const char* WIN_WINDOW_PATH = "Canvas/Message/CanvasWin";
    static constexpr const char* LOSE_WINDOW_PATH = "Canvas/Message/CanvasChallengeLose";
    static constexpr const char* SCENE_NAME = "DailyMissionScene";
    // Seconds of game time between the win window and the return to the camp.
    static constexpr float INTERSTITIAL_DELAY = 2.0f;

    // Whether aiming is inverted: the stored int equals 1, an absent key counting as 1.
    static bool invertInput();
    static void invertInput(bool value);

    // Set once victory or defeat is decided; the spawner, the archer and the test stop then.
    bool waveFinished = false;
    // Units that must expire for victory; set by the spawner (and the tutorial) directly.
    int waveTotalUnits = 0;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<SoundPool> victorySound, lossSound;  // editor
    // Dispatched each time unitsExpired is set through its setter.
    ZandoltSignal onUnitExpired;
    // Dispatched once, when the game-condition test has ended the game.
    ZandoltSignal onGameEnd;
    engine::Ref<MusicController> musicController;
    engine::Ref<ZandoltEngine> zandoltEngine;
    engine::Ref<ZandoltEngineAds> zandoltEngineAds;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;

    // Written directly (no signal, no test) by the spawner and the tutorial.
    int _unitsExpired = 0;
    int _playerLives = 0;

    int unitsExpired() const { return _unitsExpired; }
    // Stores the count, dispatches onUnitExpired and runs the game-condition test.
    void unitsExpired(int value);
    int playerLives() const { return _playerLives; }
    // Stores max(value, 0) and runs the game-condition test.
    void playerLives(int value);
    bool haveAllUnitsExpired() const { return _unitsExpired >= waveTotalUnits; }

    void StartWave(int waveUnitCount);
    void CheckGameCondition();
    // Guarded by waveFinished: a win (a debug win included) is paid once per game.
    void SetVictory();
    void SetDefeat();
    void TryShowInterstitial();
    void LoadMain();
    // Plays the quest again, unless it has been won in this scene: then it goes back to the camp.
    void ResetScene();
    // The quest was won in this scene (and paid).
    bool won() const { return won_; }

    // The quest number of the running game, from 1.
    static int QuestNumber();
    // Nothing in the scene can run a wave: logs why and goes back to the camp once.
    void AbortToCamp(const std::string& reason);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void SendEvent(const std::string& name);
    void PlayResult(const std::shared_ptr<SoundPool>& pool);
    bool aborted_ = false;
    bool won_ = false;
};
}  // namespace game
