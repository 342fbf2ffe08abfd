#include "game/campaign/tavern/TavernUIController.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AudioPrefsController.h"
#include "game/services/MusicController.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UIWindowKit.h"

namespace game {

void TavernUIController::PlayButton() {
    auto& injector = ZandoltInjector::the();
    if (auto analytics = injector.InjectInstance<ZandoltEngineFirebase>())
        analytics->SendCustomAnalitic("miniGameStarted", {"questNumber", "currentWave"},
                                      {std::to_string(TavernController::challengeWaveIndex() + 1),
                                       std::to_string(PlayerPrefsController::playerWave())});
    if (auto sfx = injector.InjectInstance<SfxUIController>()) sfx->PlaySound(SfxUI::ClickDefault);
    engine::SceneManager::LoadSceneAsync("DailyMissionScene");
    if (auto music = injector.InjectInstance<MusicController>())
        music->ChangeTrack(MusicController::CHALLENGE_INDEX, AudioPrefsController::volumeMusicChallenge);
}

static void BuildTavernWindow(engine::GameObject& root) {
    MakeGameCanvas(root, UIWindowKit::kWindowSortingOrder - 10);
    auto* window = root.AddComponent<TavernUIController>();
    engine::Button& play = UIWindowKit::LabelledButton(root, "ButtonPlay", "TAVERN/play", {1.0f, 1.0f}, {-150, -130},
                                                       {220, 80});
    play.onClick.AddListener([window] { window->PlayButton(); }, window);
}

void TavernUIController::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PATH, BuildTavernWindow);
}

void TavernUIController::AddToCamp() {
    engine::InstantiatePath(PATH);
}

}  // namespace game
