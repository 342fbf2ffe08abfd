// The display's steps at the end of each battle: the result sound and window, the camera's way back
// to the walls, and the tutorial's reports of won home waves.
#include <limits>

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "game/battle/Touch_Battle.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UIController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngineFirebase.h"

namespace game {

namespace {
// Index into the saved tutorial steps: until this one is set, won home waves are reported as
// tutorial steps.
constexpr int kLastTutorialWaveStep = 26;
}

void UIController::OpenResultWindow(const std::string& path) {
    if (path == WIN_WINDOW_PATH) engine::Log::Info(" Showload>>>>>>>>>>>>>>CanvasWin");
    engine::InstantiatePath(path);
}

// Picks the report from the saved wave number and the last wave step's flag. With the flag unset,
// wave 3 reads entry 2 and sends TutorialStep_15; with it set, waves above 5 send nothing.
void UIController::SendWinWaveTutorialAnalytics() {
    if (!zandoltEngineFirebase) return;
    const int wave = PlayerPrefsController::playerWave();
    if (!PlayerPrefsController::tutorialSteps[kLastTutorialWaveStep]) {
        static constexpr const char* kWaveSteps[] = {"TutorialStep_5", "TutorialStep_9", "TutorialStep_15",
                                                     "TutorialStep_23", "TutorialStep_33"};
        // The range check keeps the index within the five names: wave 0 or wave 6 sends nothing
        // here.
        if (wave >= 1 && wave <= 5) zandoltEngineFirebase->SendUniqueAnalitic(kWaveSteps[wave - 1], 1.0f);
    } else if (wave <= 5) {
        // The last wave step is already set although the saved wave is still 5 or lower, so the
        // two records disagree and a separate event marks it.
        zandoltEngineFirebase->SendUniqueAnalitic("tutorialAnomalyDetected", -std::numeric_limits<float>::infinity());
    }
}

// The saved wave number is read here as it stands, both for the tutorial report and for the
// progress call, so changing it before or after this step changes what is reported.
void UIController::WinWave() {
    engine::Log::Info("WinWave>>>>>>>>>>>>>>");
    RemoveTutorialLabels();
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::WinWave);
    OpenResultWindow(WIN_WINDOW_PATH);
    if (touchBattle) touchBattle->MoveCameraToWalls();
    UpdateExclamationGeneral();
    UpdateExclamationUnits();
    SendWinWaveTutorialAnalytics();
    engine::Log::Info("PlayerPrefsController.playerWave========================" +
                      std::to_string(PlayerPrefsController::playerWave()));
    VyrelCallSDK::VyrCallSDKGameProgress("Scene_Finish_Level", std::to_string(PlayerPrefsController::playerWave()));
}

// Mirrors the won wave, camera and attention marks included, but sends neither the tutorial report
// nor the progress call.
void UIController::LoseWave() {
    RemoveTutorialLabels();
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::LoseWave);
    OpenResultWindow(LOSE_WINDOW_PATH);
    if (touchBattle) touchBattle->MoveCameraToWalls();
    UpdateExclamationGeneral();
    UpdateExclamationUnits();
}

void UIController::WinInvasion() {
    engine::Log::Info("WinInvasion>>>>>>>>>>>>>>>>>");
    // Sent only while the tutorial stands at index 23; invasions won at other indices skip it.
    if (TutorialIndex() == 23 && zandoltEngineFirebase) zandoltEngineFirebase->SendUniqueAnalitic("TutorialStep_28", 1.0f);
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::WinInvasion);
    VyrelCallSDK::VyrCallSDKGameProgress("Scene_Finish_Invade");
    OpenResultWindow(WIN_WINDOW_PATH);
}

void UIController::LoseInvasion() {
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::LoseInvasion);
    OpenResultWindow(LOSE_WINDOW_PATH);
}

// Shares the invasion's winning sound and the common win window, but makes no progress call and
// leaves the camera alone.
void UIController::WinWaveDefend() {
    engine::Log::Info("WinWaveDefend>>>>>>>>>>>>>>");
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::WinInvasion);
    OpenResultWindow(WIN_WINDOW_PATH);
}

void UIController::LoseWaveDefend() {
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::LoseInvasion);
    OpenResultWindow(LOSE_WINDOW_PATH);
}

}  // namespace game
