#include "game/ui/UIInteractableDialog.h"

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

void BuildDialog(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root, UIWindowKit::kDialogSortingOrder);
    engine::RectTransform& panel = UIWindowKit::Panel(root, {560, 320});
    auto* dialog = root.AddComponent<UIInteractableDialog>();
    dialog->windowTransform = &panel;
    dialog->titleText = &UIWindowKit::Title(panel.gameObject());
    dialog->middleText = &UIWindowKit::Body(panel.gameObject(), "MiddleText", {28, 96}, {28, 76});
    engine::Button& accept =
        UIWindowKit::LabelledButton(panel.gameObject(), "ButtonAccept", "", {0.5f, 0}, {-110, 24}, {190, 56});
    accept.onClick.AddListener(engine::Callback<>::Bind(dialog, &UIInteractableDialog::ButtonAccept));
    dialog->acceptText = UIWindowKit::LabelOf(accept);
    engine::Button& cancel = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonCancel", "", {0.5f, 0},
                                                         {110, 24}, {190, 56}, UIWindowKit::kButtonQuiet);
    cancel.onClick.AddListener(engine::Callback<>::Bind(dialog, &UIInteractableDialog::ButtonCancel));
    dialog->cancelText = UIWindowKit::LabelOf(cancel);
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
    SetTranslated(dialog->titleText, titleLocalizationKey);
    SetTranslated(dialog->middleText, bodyLocalizationKey);
    SetTranslated(dialog->acceptText, acceptLocalizationKey);
    SetTranslated(dialog->cancelText, cancelLocalizationKey);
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
    ButtonCancel();
}

void UIInteractableDialog::ButtonAccept() {
    CloseDialog(onAcceptDialog);
}

void UIInteractableDialog::ButtonCancel() {
    CloseDialog(onCancelDialog);
}

void UIInteractableDialog::OnDestroy() {
    onAcceptDialog.RemoveAllCallbacks();
    onCancelDialog.RemoveAllCallbacks();
}

}  // namespace game
