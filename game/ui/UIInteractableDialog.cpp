/*
 * Builds and runs a two-button question whose texts all come from the caller as translation terms.
 * The template creates the panel, empty button labels and click bindings; the factory then sizes
 * the panel, fits the buttons to its width and fills in the labels. Awake opens the window's layer
 * and Start handles the freeze. Each button closes through the shared CloseDialog with its own
 * signal, so the caller learns the answer from which signal fires.
 */
#include "game/ui/UIInteractableDialog.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

// The buttons side by side under the text: 190 wide, 220 apart, as long as the box leaves a margin
// around them; a narrower box shares its inner width between the two instead.
constexpr float kButtonWidth = 190.0f, kButtonHeight = 56.0f, kButtonOffset = 110.0f;
constexpr float kButtonMargin = 24.0f, kButtonGap = 16.0f;

// Sets both buttons from the box width alone, so it has to run again whenever that width changes.
// The height plays no part, since the buttons keep their distance from the lower edge.
void FitButtons(UIInteractableDialog& dialog, float width) {
    float buttonWidth = kButtonWidth, offset = kButtonOffset;
    // The full-size layout needs 2 * (110 + 95 + 24) = 458 units; the usual 560 passes and keeps
    // buttons of 190 with a gap of 30.
    if (width < 2.0f * (kButtonOffset + kButtonWidth / 2.0f + kButtonMargin)) {
        // A box 400 wide gives (400 - 48 - 16) / 2 = 168 per button. Boxes of 64 or less would
        // give zero or a negative width, which the clamp holds at 0.
        buttonWidth = std::max(0.0f, (width - 2.0f * kButtonMargin - kButtonGap) / 2.0f);
        // Half the gap plus half a button: for 168 that is 92, so the outer edge lies at 92 + 84 =
        // 176, which is 24 inside the box's half width of 200.
        offset = (kButtonGap + buttonWidth) / 2.0f;
    }
    if (dialog.acceptTransform) {
        dialog.acceptTransform->SetSizeDelta({buttonWidth, kButtonHeight});
        dialog.acceptTransform->SetAnchoredPosition({-offset, 24});
    }
    if (dialog.cancelTransform) {
        dialog.cancelTransform->SetSizeDelta({buttonWidth, kButtonHeight});
        dialog.cancelTransform->SetAnchoredPosition({offset, 24});
    }
}

void BuildDialog(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root, UIWindowKit::kDialogSortingOrder);
    engine::RectTransform& panel = UIWindowKit::Panel(root, {560, 320});
    auto* dialog = root.AddComponent<UIInteractableDialog>();
    dialog->windowTransform = &panel;
    dialog->titleText = &UIWindowKit::Title(panel.gameObject());
    dialog->middleText = &UIWindowKit::Body(panel.gameObject(), "MiddleText", {28, 96}, {28, 76});
    // Accept sits left of the centre and cancel right. These places suit the template's width of
    // 560, and FitButtons sets them again for the width asked for.
    engine::Button& accept = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonAccept", "", {0.5f, 0},
                                                         {-kButtonOffset, 24}, {kButtonWidth, kButtonHeight});
    accept.onClick.AddListener(engine::Callback<>::Bind(dialog, &UIInteractableDialog::ButtonAccept));
    // The label is kept because its text is known only when a caller creates the dialog.
    dialog->acceptText = UIWindowKit::LabelOf(accept);
    dialog->acceptTransform = &engine::RectTransform::Of(accept.gameObject());
    engine::Button& cancel =
        UIWindowKit::LabelledButton(panel.gameObject(), "ButtonCancel", "", {0.5f, 0}, {kButtonOffset, 24},
                                    {kButtonWidth, kButtonHeight}, UIWindowKit::kButtonQuiet);
    cancel.onClick.AddListener(engine::Callback<>::Bind(dialog, &UIInteractableDialog::ButtonCancel));
    dialog->cancelText = UIWindowKit::LabelOf(cancel);
    dialog->cancelTransform = &engine::RectTransform::Of(cancel.gameObject());
}

void SetTranslated(const engine::Ref<engine::Text>& label, const std::string& term) {
    if (label) label->SetText(engine::Translations::Get(term));
}

}  // namespace

void UIInteractableDialog::RegisterTemplates() {
    engine::Resources::RegisterTemplate(DIALOG_PATH_INTERACTEABLE, BuildDialog);
}

engine::Ref<UIInteractableDialog> UIInteractableDialog::CreateGenericDialogInteractable(
    const std::string& titleLocalizationKey, const std::string& bodyLocalizationKey,
    const std::string& acceptLocalizationKey, const std::string& cancelLocalizationKey, float width,
    float height, bool freezeGame) {
    engine::Ref<UIInteractableDialog> dialog =
        InstantiateWindow<UIInteractableDialog>(DIALOG_PATH_INTERACTEABLE, "UIInteractableDialog");
    if (!dialog) return {};
    if (dialog->windowTransform) dialog->windowTransform->SetSizeDelta({width, height});
    // Takes the same width as the panel above; a different value would leave the buttons off their
    // margins.
    FitButtons(*dialog, width);
    SetTranslated(dialog->titleText, titleLocalizationKey);
    SetTranslated(dialog->middleText, bodyLocalizationKey);
    SetTranslated(dialog->acceptText, acceptLocalizationKey);
    SetTranslated(dialog->cancelText, cancelLocalizationKey);
    // Set only after the window has been instantiated, which is why the freeze is handled in Start
    // and not in Awake.
    dialog->freezeGame = freezeGame;
    return dialog;
}

void UIInteractableDialog::Awake() {
    FindServices();
    OpenLayer(false);
}

void UIInteractableDialog::Start() {
    FreezeIfAsked();
}

void UIInteractableDialog::OnBackKey() {
    // Goes through the cancel button's handler, so onCancelDialog hears of the back key just as it
    // does of a click.
    ButtonCancel();
}

void UIInteractableDialog::ButtonAccept() {
    CloseDialog(onAcceptDialog);
}

void UIInteractableDialog::ButtonCancel() {
    CloseDialog(onCancelDialog);
}

void UIInteractableDialog::OnDestroy() {
    // Drops the listeners of both signals, since only one of them was used to close and the other
    // still holds its own.
    onAcceptDialog.RemoveAllCallbacks();
    onCancelDialog.RemoveAllCallbacks();
}

}  // namespace game
