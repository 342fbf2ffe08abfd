/*
 * Builds the pause window and runs its actions. RegisterTemplates ties BuildPause to PATH, and the
 * builder adds the component, wires the buttons and fills invertToggle, which Start then uses.
 * Start freezes the game, shows the stored aim setting and opens the window's layer. Restart and
 * exit both go through Confirm; an accepted dialog and the close button end in CloseWindow, which
 * undoes the layer and the freeze.
 */
#include "game/challenge/minigame/ChallengeUIPause.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/art/WindowIcons.h"
#include "game/battle/TimeController.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UIInteractableDialog.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

using SignalCallback = ZandoltSignal::SignalCallback;

void BuildPause(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root);
    auto* pause = root.AddComponent<ChallengeUIPause>();
    engine::RectTransform& panel = UIWindowKit::Panel(root, {520, 380});
    UIWindowKit::Title(panel.gameObject(), "CHALLENGE/pause");
    engine::Toggle& invert = engine::UiFactory::CreateToggle(panel.gameObject(), "ToggleInvert");
    engine::RectTransform::Of(invert.gameObject()).Place({0.5f, 0.5f}, {0, 40}, {360, 50});
    // The factory's box and label are for a desktop form; here they are read on a phone.
    if (auto* box = invert.gameObject().transform().Find("Background")) {
        engine::Image* plate = box->gameObject().GetComponent<engine::Image>();
        engine::RectTransform::Of(box->gameObject()).Place({0, 0.5f}, {4, 0}, {44, 44});
        if (plate) plate->SetSprite(art::TickBoxTexture());
        if (auto* tick = box->Find("Checkmark")) {
            if (auto* image = tick->gameObject().GetComponent<engine::Image>()) {
                image->SetSprite(art::TickTexture());
                image->SetColor(engine::Color::white());
            }
            engine::RectTransform::Of(tick->gameObject()).Stretch({2, 2}, {2, 2});
        }
    }
    if (auto* label = invert.gameObject().GetComponentInChildren<engine::Text>()) {
        label->SetColor(UIWindowKit::kInk);
        label->SetFontSize(28);
        // The left inset of 58 keeps the text clear of the box, which is 44 wide at an offset of
        // 4.
        label->rectTransform().Stretch({58, 0}, {0, 0});
        UIWindowKit::Translate(*label, "CHALLENGE/invert_aim");
    }
    // A change is stored at once, with no confirmation, and closing the window does not take it
    // back.
    invert.onValueChanged.AddListener([pause](bool on) { pause->SetInvertInput(on); }, pause);
    pause->invertToggle = &invert;
    engine::Button& reset = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonReset", "TAVERN/ui_reset",
                                                        {0.5f, 0}, {-120, 60}, {200, 70});
    reset.onClick.AddListener(SignalCallback::Bind(pause, &ChallengeUIPause::ButtonResetPause));
    engine::Button& back =
        UIWindowKit::LabelledButton(panel.gameObject(), "ButtonBack", "TAVERN/ui_back", {0.5f, 0}, {120, 60},
                                    {200, 70}, UIWindowKit::kButtonQuiet);
    back.onClick.AddListener(SignalCallback::Bind(pause, &ChallengeUIPause::ButtonBackPause));
    engine::Button& close =
        UIWindowKit::LabelledButton(panel.gameObject(), "ButtonClose", "", {1, 1}, {-36, -36}, {56, 56});
    if (engine::Text* x = UIWindowKit::LabelOf(close)) x->SetText("X");
    close.onClick.AddListener(SignalCallback::Bind(pause, &ChallengeUIPause::CloseWindow));
}

}  // namespace

void ChallengeUIPause::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PATH, BuildPause);
}

void ChallengeUIPause::Start() {
    FindServices();
    challengeGameManager = ZandoltInjector::the().InjectInstance<ChallengeGameManager>();
    // A second freeze keeps the time scale the first one saved.
    if (timeController) timeController->FreezeGame();
    // Set without notifying: the listener would otherwise run SetInvertInput and write back the
    // value just read.
    if (invertToggle) invertToggle->SetIsOnWithoutNotify(ChallengeGameManager::invertInput());
    OpenLayer(false);
}

void ChallengeUIPause::SetInvertInput(bool toggle) {
    ChallengeGameManager::invertInput(toggle);
}

void ChallengeUIPause::ButtonResetPause() {
    Confirm("TAVERN/ui_reset", "TAVERN/ui_reset_confirm", true);
}

void ChallengeUIPause::ButtonBackPause() {
    Confirm("TAVERN/ui_back", "TAVERN/ui_exit_confirm", false);
}

// The title key serves twice, as the heading and as the accept button's label. `restart` is kept
// in the accept callback, where it chooses between ResetScene and LoadMain.
void ChallengeUIPause::Confirm(const char* title, const char* body, bool restart) {
    confirmDialog = UIInteractableDialog::CreateGenericDialogInteractable(title, body, title, "NORMAL/cancel",
                                                                          kDialogWidth, kDialogHeight, false);
    // With no dialog nothing else happens: the pause stays open and the button can be pressed
    // again.
    if (!confirmDialog) return;
    // The callback runs later, when the window may already be gone, so it holds a Ref it can test.
    engine::Ref<ChallengeUIPause> self(this);
    confirmDialog->onAcceptDialog.AddSingleCallback(SignalCallback::Lambda(
        [self, restart] {
            if (!self) return;
            // Copied out before CloseWindow destroys the window's object, since `self` must not be
            // relied on after that call.
            engine::Ref<ChallengeGameManager> manager = self->challengeGameManager;
            // Closing comes first so that normal speed is back before the scene is reset or left.
            self->CloseWindow();
            // Without a manager an accepted dialog just closes the pause, and the game goes on.
            if (!manager) return;
            if (restart) {
                manager->ResetScene();
            } else {
                manager->LoadMain();
            }
        },
        this));
    // A cancelled dialog goes by itself; the pause stays open and frozen.
    confirmDialog->onCancelDialog.AddSingleCallback(SignalCallback::Lambda([] {}, this));
}

void ChallengeUIPause::CloseWindow() {
    // The close button and an accepted dialog can both arrive here; a second call must not close
    // the layer or change the speed again.
    if (closed()) return;
    CloseOwnLayer(false);
    // One call ends the pause although the game was frozen twice, in OpenPauseMenu and in Start:
    // freezes do not add up.
    if (timeController) timeController->SetNormalSpeed();
    engine::Destroy(&gameObject());
}

}  // namespace game
