#include "game/challenge/minigame/ChallengeTutorialController.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/battle/TimeController.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltSignal.h"
#include "game/ui/UIGenericDialog.h"

namespace game {

namespace {
ZandoltSignal::SignalCallback CheckCallback(ChallengeTutorialController* self) {
    return ZandoltSignal::SignalCallback::Bind(self, &ChallengeTutorialController::CheckTutorialEnd);
}
}  // namespace

bool ChallengeTutorialController::challengeTutorialDone() {
    return engine::PlayerPrefs::GetInt(CHALLENGE_TUTORIAL_DONE, 0) == 1;
}

void ChallengeTutorialController::challengeTutorialDone(bool value) {
    engine::PlayerPrefs::SetInt(CHALLENGE_TUTORIAL_DONE, value ? 1 : 0);
    // Leaving the game between the last dummy and the wave must not replay the tutorial.
    engine::PlayerPrefs::Save();
}

void ChallengeTutorialController::Start() {
    if (challengeTutorialDone()) {
        showEndDialog = false;
        EndTutorial();
        return;
    }
    challengeGameManager = ZandoltInjector::the().InjectInstance<ChallengeGameManager>();
    if (!challengeGameManager) {
        engine::Log::Error("ChallengeTutorialController: no ChallengeGameManager, the wave starts at once");
        showEndDialog = false;
        EndTutorial();
        return;
    }
    // Written directly: no signal, no victory test. Two dummies can never win the game.
    challengeGameManager->_unitsExpired = 0;
    challengeGameManager->waveTotalUnits = 3;
    challengeGameManager->onUnitExpired.AddCallback(CheckCallback(this));
}

void ChallengeTutorialController::StartDummyTutorial() {
    engine::Tweens::DelayedCall(
        spawnUnitDelay, [this] { SpawnDummy(TARGET_DUMMY_SIMPLE_PATH); }, false,
        engine::Ref<engine::Object>(this));
}

void ChallengeTutorialController::CheckTutorialEnd() {
    if (!challengeGameManager) return;
    const int expired = challengeGameManager->unitsExpired();
    if (expired == 1) {
        engine::Tweens::DelayedCall(
            spawnUnitDelay, [this] { SpawnDummy(TARGET_DUMMY_SHIELD_PATH); }, false,
            engine::Ref<engine::Object>(this));
    } else if (expired == DUMMY_COUNT) {
        challengeTutorialDone(true);
        challengeGameManager->onUnitExpired.RemoveCallback(CheckCallback(this));
        engine::Tweens::DelayedCall(
            tutorialEndTime, [this] { EndTutorial(); }, false, engine::Ref<engine::Object>(this));
    }
}

void ChallengeTutorialController::EndTutorial() {
    if (ended_) return;
    ended_ = true;
    if (showEndDialog) {
        auto dialog = UIGenericDialog::CreateGenericDialogTimed(tutorialEndDialogTextKey, END_DIALOG_TIME,
                                                                END_DIALOG_WIDTH, END_DIALOG_HEIGHT, true);
        // The dialog freezes at its start, after the spawner's first step this frame: frozen now, the
        // wave's first units wait for the message to close. The dialog's own freeze keeps the scale
        // saved here and restores it when it closes.
        auto timeController = ZandoltInjector::the().InjectInstance<TimeController>();
        if (dialog && timeController) timeController->FreezeGame();
    }
    if (challengeSpawner)
        challengeSpawner->SetActive(true);
    else
        engine::Log::Error("ChallengeTutorialController: no spawner, the wave cannot start");
    engine::Destroy(&gameObject());
}

void ChallengeTutorialController::SpawnDummy(const char* path) {
    engine::GameObject* dummy = engine::Instantiate(engine::Resources::Load(path), dummySpawnPoint.get());
    if (!dummy) engine::Log::Error(std::string("ChallengeTutorialController: cannot make ") + path);
}

void ChallengeTutorialController::OnDestroy() {
    // The manager outlives nothing here: it may go first when the scene unloads.
    if (challengeGameManager) challengeGameManager->onUnitExpired.RemoveCallback(CheckCallback(this));
}

}  // namespace game
