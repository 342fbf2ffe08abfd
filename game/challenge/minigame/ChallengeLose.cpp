/*
 * Builds the defeat window in code and runs it from fade-in to leaving. The registered builder
 * lays out the panel with its pictures, title and buttons and hands the elements to be tinted to
 * the component. Awake records their colours, hides them and starts one tween that brings them
 * back through SetColor. Start then gets the game manager and opens the window as a layer. Either
 * button closes that layer, destroys the window and ends with a call to the manager.
 */
#include "game/challenge/minigame/ChallengeLose.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/TavernPainter.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

void BuildChallengeLose(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root);
    auto* window = root.AddComponent<ChallengeLose>();
    engine::RectTransform& panel = UIWindowKit::Panel(root, {520, 340});
    engine::Image& background =
        engine::UiFactory::CreateImage(panel.gameObject(), "Background", UIWindowKit::kParchment);
    background.rectTransform().Stretch();
    background.SetRaycastTarget(false);
    engine::Image& skull = engine::UiFactory::CreateImage(panel.gameObject(), "Skull");
    // Skull and bow are 80 wide and stand 48 to either side of the middle, 96 apart, which leaves
    // a gap of 16 between them.
    skull.rectTransform().Place({0.5f, 0.5f}, {-48, 36}, {80, 80});
    skull.SetSprite(art::TavernDefeatSkullTexture());
    skull.SetPreserveAspect(true);
    skull.SetRaycastTarget(false);
    engine::Image& bow = engine::UiFactory::CreateImage(panel.gameObject(), "Bow");
    bow.rectTransform().Place({0.5f, 0.5f}, {48, 36}, {80, 80});
    bow.SetSprite(art::TavernBrokenBowTexture());
    bow.SetPreserveAspect(true);
    bow.SetRaycastTarget(false);
    engine::Text& title = UIWindowKit::Title(panel.gameObject(), "CHALLENGE/defeat");
    engine::Button& retry = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonRetry", "TAVERN/ui_reset",
                                                        {0.5f, 0.0f}, {-120, 70}, {200, 70});
    engine::Button& back =
        UIWindowKit::LabelledButton(panel.gameObject(), "ButtonBack", "TAVERN/ui_back", {0.5f, 0.0f},
                                    {120, 70}, {200, 70}, UIWindowKit::kButtonQuiet);
    retry.onClick.AddListener([window] { window->ResetChallenge(); }, window);
    back.onClick.AddListener([window] { window->LoadMain(); }, window);
    // The fade works on these four references; one left empty is skipped.
    window->imageBackground = &background;
    window->imageSkull = &skull;
    window->imageBow = &bow;
    window->textDefeat = &title;
}

}  // namespace

void ChallengeLose::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PATH, BuildChallengeLose);
}

// Multiplies channel by channel, so all ones give an element its own colour and all zeros hide it.
// At 0.5, an own red of 0.8 with alpha 1 becomes 0.4 with alpha 0.5.
void ChallengeLose::SetColor(engine::Color color) {
    auto tint = [&color](engine::Color own) {
        return engine::Color{own.r * color.r, own.g * color.g, own.b * color.b, own.a * color.a};
    };
    // The order must match the array in Awake, since the index also picks the entry in ownColors_;
    // slot 3 is the title's.
    const std::array<engine::Ref<engine::Image>, 3> images{imageBackground, imageSkull, imageBow};
    for (size_t i = 0; i < images.size(); ++i)
        if (images[i]) images[i]->SetColor(tint(ownColors_[i]));
    if (textDefeat) textDefeat->SetColor(tint(ownColors_[3]));
}

void ChallengeLose::Awake() {
    const std::array<engine::Ref<engine::Image>, 3> images{imageBackground, imageSkull, imageBow};
    for (size_t i = 0; i < images.size(); ++i)
        ownColors_[i] = images[i] ? images[i]->color() : engine::Color{};
    ownColors_[3] = textDefeat ? textDefeat->color() : engine::Color{};
    // Must follow the reading above: colours read after this tint would be zeros, and no later
    // product could bring them back.
    SetColor(colorOff);
    // Shared by both lambdas, so the tween's current value outlives Awake.
    auto value = std::make_shared<engine::Color>(colorOff);
    engine::Ref<ChallengeLose> self(this);
    engine::Tweens::To([value] { return *value; },
                       [self, value](engine::Color c) {
                           *value = c;
                           if (self) self->SetColor(c);
                       },
                       colorOn, animationAppearTime)
        ->SetEase(appearEase)
        ->SetUpdate(true)
        ->SetTarget(engine::Ref<engine::Object>(this))
        ->SetLink(engine::Ref<engine::Object>(&gameObject()));
}

void ChallengeLose::Start() {
    challengeGameManager = ZandoltInjector::the().InjectInstance<ChallengeGameManager>();
    OpenLayer(false);
}

void ChallengeLose::OnDestroy() {
    engine::Tweens::Kill(engine::Ref<engine::Object>(this));
}

void ChallengeLose::LoadMain() {
    // A local copy, still at hand once the window is destroyed. If Start has not filled the
    // member, the injector is asked again; with no manager found, the window still closes.
    engine::Ref<ChallengeGameManager> manager = challengeGameManager;
    if (!manager) manager = ZandoltInjector::the().InjectInstance<ChallengeGameManager>();
    if (uiLayersController) uiLayersController->CloseLastLayer(true);
    engine::Destroy(&gameObject());
    if (manager) manager->LoadMain();
}

// Takes the same steps as LoadMain up to the last call, which resets the scene.
void ChallengeLose::ResetChallenge() {
    engine::Ref<ChallengeGameManager> manager = challengeGameManager;
    if (!manager) manager = ZandoltInjector::the().InjectInstance<ChallengeGameManager>();
    if (uiLayersController) uiLayersController->CloseLastLayer(true);
    engine::Destroy(&gameObject());
    if (manager) manager->ResetScene();
}

}  // namespace game
