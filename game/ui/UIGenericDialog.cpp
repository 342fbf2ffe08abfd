/*
 * Builds and runs a one-message dialog in two variants that share a class and differ in their
 * template and closeTime. The factories instantiate a template by path, then fill in size, text
 * and options. Awake puts the dialog on the window stack, Start handles the freeze, and the close
 * button, the back key and the timer all end in ButtonClose.
 */
#include "game/ui/UIGenericDialog.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/text/Translations.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

void BuildDialog(engine::GameObject& root, bool closeable) {
    UIWindowKit::WindowCanvas(root, UIWindowKit::kDialogSortingOrder);
    engine::RectTransform& panel = UIWindowKit::Panel(root, {500, 260});
    auto* dialog = root.AddComponent<UIGenericDialog>();
    dialog->windowTransform = &panel;
    // The larger lower inset makes room for the button: its offset of 24 plus its height of 56 is
    // 80, which leaves 12 of the 92.
    dialog->middleText =
        &UIWindowKit::Body(panel.gameObject(), "MiddleText", {24, closeable ? 92.0f : 24.0f}, {24, 24});
    if (closeable) {
        engine::Button& close = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonClose", "NORMAL/ok",
                                                            {0.5f, 0}, {0, 24}, {180, 56});
        close.onClick.AddListener(engine::Callback<>::Bind(dialog, &UIGenericDialog::ButtonClose));
    }
}

}  // namespace

void UIGenericDialog::RegisterTemplates() {
    engine::Resources::RegisterTemplate(DIALOG_PATH_CLOSEABLE,
                                        [](engine::GameObject& root) { BuildDialog(root, true); });
    engine::Resources::RegisterTemplate(DIALOG_PATH_TIMED,
                                        [](engine::GameObject& root) { BuildDialog(root, false); });
}

engine::Ref<UIGenericDialog> UIGenericDialog::Create(const std::string& path,
                                                     const std::string& textLocalizationKey, float width,
                                                     float height, bool freezeGame) {
    engine::Ref<UIGenericDialog> dialog = InstantiateWindow<UIGenericDialog>(path, "UIGenericDialog");
    if (!dialog) return {};
    // Replaces the template's 500 by 260 panel size with the caller's.
    if (dialog->windowTransform) dialog->windowTransform->SetSizeDelta({width, height});
    if (dialog->middleText) dialog->middleText->SetText(engine::Translations::Get(textLocalizationKey));
    dialog->freezeGame = freezeGame;
    return dialog;
}

engine::Ref<UIGenericDialog> UIGenericDialog::CreateGenericDialogCloseable(
    const std::string& textLocalizationKey, float width, float height, bool freezeGame) {
    return Create(DIALOG_PATH_CLOSEABLE, textLocalizationKey, width, height, freezeGame);
}

engine::Ref<UIGenericDialog> UIGenericDialog::CreateGenericDialogTimed(const std::string& textLocalizationKey,
                                                                       float time, float width, float height,
                                                                       bool freezeGame) {
    engine::Ref<UIGenericDialog> dialog =
        Create(DIALOG_PATH_TIMED, textLocalizationKey, width, height, freezeGame);
    // The value -1 marks an untimed dialog, so a caller passing exactly that gets one that never
    // closes by itself, and this template has no button.
    if (dialog) dialog->closeTime = time;
    return dialog;
}

void UIGenericDialog::Awake() {
    FindServices();
    OpenLayer(false);
}

void UIGenericDialog::Start() {
    // The freeze waits for Start because Create sets freezeGame only after instantiating the
    // window, too late for Awake.
    FreezeIfAsked();
}

void UIGenericDialog::Update() {
    if (!timed()) return;
    closeCounter += engine::Time::unscaledDeltaTime();
    // The comparison is strict: with a closeTime of 2 and frames of 0.5 seconds, the fourth frame
    // reaches 2.0 and stays open, and the fifth closes the dialog.
    if (closeCounter > closeTime) ButtonClose();
}

void UIGenericDialog::OnBackKey() {
    // A timed dialog ignores the back key and stays until its time is up.
    if (!timed()) ButtonClose();
}

void UIGenericDialog::ButtonClose() {
    CloseDialog(onCloseDialog);
}

void UIGenericDialog::OnDestroy() {
    onCloseDialog.RemoveAllCallbacks();
}

}  // namespace game
