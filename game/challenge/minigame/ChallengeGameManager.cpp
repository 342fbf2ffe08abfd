/*
 * Brings a wave to one outcome and leads out of the scene. A change made through the setters of
 * the expired count or the lives ends in CheckGameCondition, which calls SetVictory or SetDefeat;
 * waveFinished then blocks a second decision. A victory pays the quest and leaves by a timer
 * through TryShowInterstitial and LoadMain, while a defeat waits for a call to LoadMain or
 * ResetScene. Awake registers the manager in the injector, where other components find it, and the
 * wave's total has to be set before the first setter call.
 */
#include "game/challenge/minigame/ChallengeGameManager.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/challenge/minigame/ChallengeUIController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AudioPrefsController.h"
#include "game/services/GameSounds.h"
#include "game/services/MusicController.h"
#include "game/services/SoundPool.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineFirebase.h"

namespace game {

bool ChallengeGameManager::invertInput() {
    return engine::PlayerPrefs::GetInt(INVERT_INPUT_KEY, 1) == 1;
}

void ChallengeGameManager::invertInput(bool value) {
    engine::PlayerPrefs::SetInt(INVERT_INPUT_KEY, value ? 1 : 0);
}

// Index 0 becomes quest 1, which leaves 0 free to mean no running game under RAGEQUIT_KEY.
int ChallengeGameManager::QuestNumber() {
    return TavernController::challengeWaveIndex() + 1;
}

void ChallengeGameManager::Awake() {
    audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(gameObject().AddComponent<engine::AudioSource>());
    if (!victorySound) victorySound = engine::Resources::LoadAsset<SoundPool>(GameSounds::POOL_WIN);
    if (!lossSound) lossSound = engine::Resources::LoadAsset<SoundPool>(GameSounds::POOL_LOSE);
    auto& injector = ZandoltInjector::the();
    musicController = injector.InjectInstance<MusicController>();
    zandoltEngine = injector.InjectInstance<ZandoltEngine>();
    zandoltEngineAds = injector.InjectInstance<ZandoltEngineAds>();
    zandoltEngineFirebase = injector.InjectInstance<ZandoltEngineFirebase>();
    // Written directly: the setters would run the test while waveTotalUnits is still 0, and with
    // lives left 0 >= 0 is a victory.
    _unitsExpired = 0;
    _playerLives = ConfigPrefsController::challengeLives;
    injector.SetObject<ChallengeGameManager>(engine::Ref<ChallengeGameManager>(this));
}

void ChallengeGameManager::Start() {
    const std::string quest = std::to_string(QuestNumber());
    if (zandoltEngineFirebase)
        zandoltEngineFirebase->SendUniqueAnalitic("firstPlayArcherLevel" + quest,
                                                  -std::numeric_limits<float>::infinity());
    engine::PlayerPrefs::SetInt(RAGEQUIT_KEY, QuestNumber());
}

void ChallengeGameManager::OnDestroy() {
    auto& injector = ZandoltInjector::the();
    // Removes the entry only while it is still this manager's, so a newer one registered by a
    // freshly loaded scene stays.
    if (injector.InjectInstance<ChallengeGameManager>().get() == this)
        injector.RemoveObject<ChallengeGameManager>(false);
}

// Listeners hear of the last unit before the game is decided, and they are called even after the
// end.
void ChallengeGameManager::unitsExpired(int value) {
    _unitsExpired = value;
    onUnitExpired.Dispatch();
    CheckGameCondition();
}

void ChallengeGameManager::playerLives(int value) {
    _playerLives = std::max(value, 0);
    if (auto hud = ZandoltInjector::the().InjectInstance<ChallengeUIController>()) hud->UpdateLifeSlots();
    CheckGameCondition();
}

// Resets the count without a signal or test, so nothing is decided here; with a total of 0 the
// next test with lives left would win at once.
void ChallengeGameManager::StartWave(int waveUnitCount) {
    _unitsExpired = 0;
    waveTotalUnits = waveUnitCount;
}

void ChallengeGameManager::CheckGameCondition() {
    if (waveFinished) return;
    // Defeat first: the contact that takes the last life and expires the last unit is a defeat.
    if (_playerLives <= 0) SetDefeat();
    else if (_unitsExpired >= waveTotalUnits) SetVictory();
    // waveFinished was false on entry, so true here means this call decided the game. SetVictory
    // called directly, as by a debug win, sends no onGameEnd.
    if (waveFinished) onGameEnd.Dispatch();
}

// Names and values are parallel lists and have to keep the same order.
void ChallengeGameManager::SendEvent(const std::string& name) {
    if (!zandoltEngineFirebase) return;
    zandoltEngineFirebase->SendCustomAnalitic(
        name, {"questNumber", "currentWave"},
        {std::to_string(QuestNumber()), std::to_string(PlayerPrefsController::playerWave())});
}

void ChallengeGameManager::PlayResult(const std::shared_ptr<SoundPool>& pool) {
    if (!PlayerPrefsController::isSfx || !pool) return;
    pool->PlayRandomSound(audioSource, AudioPrefsController::volumeUI * AudioPrefsController::volumeMaster);
}

void ChallengeGameManager::SetVictory() {
    // A second win (the developer command after a real one) would pay the quest twice.
    if (waveFinished) return;
    SendEvent("miniGameCompleted");
    engine::InstantiatePath(WIN_WINDOW_PATH);
    ZandoltEngine::PostDebugInfoOfRegistered("load>>>>>>>>>>>>>>CanvasWin");
    // Starts the way home: two seconds later TryShowInterstitial ends in LoadMain.
    Invoke("TryShowInterstitial", INTERSTITIAL_DELAY, [this] { TryShowInterstitial(); });
    TavernController::hasWonDaily(1);
    TavernController::challengesCompleted(TavernController::challengesCompleted() + 1);
    PlayResult(victorySound);
    // Cleared now rather than in LoadMain, so quitting while the win window is up does not look
    // like leaving mid-game.
    engine::PlayerPrefs::SetInt(RAGEQUIT_KEY, 0);
    waveFinished = true;
    won_ = true;
    // Comes after the quest state and the cleared marker are written.
    PlayerPrefsController::CheckpointSave();
}

void ChallengeGameManager::SetDefeat() {
    if (waveFinished) return;
    SendEvent("miniGameFail");
    engine::InstantiatePath(LOSE_WINDOW_PATH);
    PlayResult(lossSound);
    waveFinished = true;
}

// All paths end in LoadMain, which is called right after the request for an ad, with no wait for a
// result here.
void ChallengeGameManager::TryShowInterstitial() {
    if (PlayerPrefsController::gameAdModel == AdModel::Android) {
        if (zandoltEngine) zandoltEngine->PostDebugInfo("SHOULD SHOW INTERSTITIAL");
        if (engine::PlayerPrefs::GetInt(PlayerPrefsController::vipUserKey, 0) != 0) {
            if (zandoltEngine) zandoltEngine->PostDebugInfo("NO INTERSTITIAL - USER IS VIP");
        } else if (zandoltEngineAds) {
            zandoltEngineAds->ShowInterstitial(ZandoltEngineFirebase::AnalyticsAdsPosition::Map);
        }
    }
    LoadMain();
}

// Without a registered ZandoltEngine it falls back on ResetScene: after a win that still loads
// MainScene, otherwise it starts the mini-game again.
void ChallengeGameManager::LoadMain() {
    engine::PlayerPrefs::SetInt(RAGEQUIT_KEY, 0);
    if (auto music = ZandoltInjector::the().InjectInstance<MusicController>()) music->ChangeTrack(0, -1.0f);
    if (ZandoltInjector::the().InjectInstance<ZandoltEngine>())
        engine::SceneManager::LoadScene("MainScene");
    else
        ResetScene();
}

void ChallengeGameManager::ResetScene() {
    if (won_) {
        // A replay of a won quest would pay it again: whatever leads here after the win goes home.
        engine::Log::Info("The quest is won: no replay, back to the camp");
        engine::SceneManager::LoadScene("MainScene");
        return;
    }
    SendEvent("minigameRestart");
    SendEvent("miniGameStarted");
    engine::SceneManager::LoadScene(SCENE_NAME);
}

// No window, payment or onGameEnd follows. The first call alone acts; without a registered
// ZandoltEngine no other scene is loaded.
void ChallengeGameManager::AbortToCamp(const std::string& reason) {
    if (aborted_) return;
    aborted_ = true;
    engine::Log::Error("The mini-game cannot run: " + reason);
    // Ends the game so nothing waits on it; no restart either, which would refuse the same file again.
    waveFinished = true;
    engine::PlayerPrefs::SetInt(RAGEQUIT_KEY, 0);
    if (auto music = ZandoltInjector::the().InjectInstance<MusicController>()) music->ChangeTrack(0, -1.0f);
    if (ZandoltInjector::the().InjectInstance<ZandoltEngine>()) engine::SceneManager::LoadScene("MainScene");
}

}  // namespace game
