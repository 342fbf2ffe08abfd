#include "game/battle/UIController.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/battle/UpgradesController.h"
#include "engine/ui/Button.h"
#include "game/battle/MainController.h"
#include "game/battle/TimeController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/MusicController.h"
#include "game/ui/UIWindowKit.h"

namespace game {

void UIController::Awake() {
    ZandoltInjector::the().SetObject<UIController>(engine::Ref<UIController>(this));
}

void UIController::Update() {
    UpdateWarcryBar();
}

void UIController::UpdateWarcryBar() {
    auto upgrades = ZandoltInjector::the().InjectInstance<UpgradesController>();
    if (!upgrades || upgrades->timeWarcryActual <= 0.0f) return;
    upgrades->timeWarcryActual = std::max(0.0f, upgrades->timeWarcryActual - engine::Time::deltaTime());
    if (upgrades->timeWarcryActual <= 0.0f) upgrades->FinishWarCry();
}

void UIController::SetUpgradeButtonsDependingWallHeight(int wallModel) {
    upgradeButtonsWallModel = wallModel;
}

void UIController::ResetStatics() {
    IsShootingCatapult = false;
    CatapultIndex = 0;
    IsShootingPower = false;
    PowerIndex = 0;
}

void UIController::OnDestroy() {
    if (ZandoltInjector::the().InjectInstance<UIController>().get() == this)
        ZandoltInjector::the().RemoveObject<UIController>(false);
}

void UIController::SetInitialStructure() {
    mainController = engine::Ref<MainController>(GetComponent<MainController>());
}

void UIController::ChangeScreen(WorldScreen screen, bool isComingFromVictory) {
    pauseEnabled = IsBattleRunning(screen);
    if (buttonNextWave) buttonNextWave->SetActive(screen == WorldScreen::Upgrade);
}

void UIController::UpdateSpeedButton() {
    if (auto time = ZandoltInjector::the().InjectInstance<TimeController>())
        time->SetGameSpeed(MainController::worldScreen);
}

void UIController::WinWave() {
    engine::Log::Info("UIController: wave won");
}

void UIController::LoseWave() {
    engine::Log::Info("UIController: wave lost");
}

void UIController::WinWaveDefend() {
    engine::Log::Info("UIController: colony defended");
}

void UIController::LoseWaveDefend() {
    engine::Log::Info("UIController: colony defence lost");
}

void UIController::WinInvasion() {
    engine::Log::Info("UIController: city conquered");
}

void UIController::LoseInvasion() {
    engine::Log::Info("UIController: invasion lost");
}

void UIController::ButtonPressNextWave() {
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    if (sdk) {
        sdk->isAmutWin = false;
        sdk->modeId = 0;
    }
    if (MainController::worldScreen != WorldScreen::Upgrade || !mainController) return;
    engine::Log::Info("PlayerPrefsController.playerWave>>>>>>>>>>>>>>" +
                      std::to_string(PlayerPrefsController::playerWave()));
    mainController->StartWave(WorldScreen::Upgrade);
    if (auto music = ZandoltInjector::the().InjectInstance<MusicController>())
        music->ChangeTrack(MusicController::WAVE_INDEX);
    UpdateSpeedButton();
}

void UIController::BuildCampButtons(engine::GameObject& canvas) {
    engine::Button& next = UIWindowKit::LabelledButton(canvas, "ButtonNextWave", "NORMAL/next_wave",
                                                       {1.0f, 0.0f}, {-150, 70}, {240, 80});
    next.onClick.AddListener(engine::Callback<>::Bind(this, &UIController::ButtonPressNextWave));
    buttonNextWave = engine::Ref<engine::GameObject>(&next.gameObject());
}

}  // namespace game
