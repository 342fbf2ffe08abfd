#include "game/battle/TutorialController.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void TutorialController::Awake() {
    ZandoltInjector::the().SetObject<TutorialController>(engine::Ref<TutorialController>(this));
}

void TutorialController::OnDestroy() {
    if (ZandoltInjector::the().InjectInstance<TutorialController>().get() == this)
        ZandoltInjector::the().RemoveObject<TutorialController>(false);
}

int TutorialController::GetActualIndex() const {
    if (PlayerPrefsController::forceTutorialDone) return -1;
    const auto& steps = PlayerPrefsController::tutorialSteps;
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
        if (!steps[static_cast<std::size_t>(i)]) return i;
    }
    return kStepsCount;
}

void TutorialController::ActivateStep(int step) {
    engine::Log::Info("TutorialController: step " + std::to_string(step));
}

void TutorialController::SetGlow(int glowIndex) {
    if (glowIndex < 0 || glowIndex > 12) return;
    engine::Log::Info("TutorialController: glow " + std::to_string(glowIndex));
}

void TutorialController::ClearGlow() {
    engine::Log::Info("TutorialController: glows cleared");
}

}  // namespace game
