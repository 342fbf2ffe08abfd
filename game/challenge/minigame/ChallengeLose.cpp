#include "game/challenge/minigame/ChallengeLose.h"

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UIWindowKit.h"

namespace game {

void ChallengeLose::LoadMain() {
    engine::Destroy(&gameObject());
    if (auto manager = ZandoltInjector::the().InjectInstance<ChallengeGameManager>()) manager->LoadMain();
}

void ChallengeLose::ResetChallenge() {
    engine::Destroy(&gameObject());
    if (auto manager = ZandoltInjector::the().InjectInstance<ChallengeGameManager>()) manager->ResetScene();
}

static void BuildChallengeLose(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root);
    auto* window = root.AddComponent<ChallengeLose>();
    engine::RectTransform& panel = UIWindowKit::Panel(root, {520, 300});
    UIWindowKit::Title(panel.gameObject(), "CHALLENGE/defeat");
    engine::Button& retry = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonRetry", "TAVERN/ui_reset",
                                                        {0.5f, 0.0f}, {-120, 70}, {200, 70});
    engine::Button& back = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonBack", "TAVERN/ui_back",
                                                       {0.5f, 0.0f}, {120, 70}, {200, 70}, UIWindowKit::kButtonQuiet);
    retry.onClick.AddListener([window] { window->ResetChallenge(); }, window);
    back.onClick.AddListener([window] { window->LoadMain(); }, window);
}

void ChallengeLose::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PATH, BuildChallengeLose);
}

}  // namespace game
