/*
 * Builds the sign-in error window in code and routes its two buttons to the games service
 * component. The template is registered under the path that this component names. An instance
 * looks the component up when it starts, and each button then tells it to retry or to end the
 * connection before closing the window.
 */
#include "game/services/UIGPGError.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineGPG.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

void BuildWindow(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root, UIWindowKit::kDialogSortingOrder);
    engine::RectTransform& panel = UIWindowKit::Panel(root, {600, 340});
    UIWindowKit::Title(panel.gameObject(), "GPG/error_title");
    UIWindowKit::Body(panel.gameObject(), "ErrorText", {36, 110}, {36, 80}, "GPG/error_body");
    // The window component is added before the buttons because their listeners are bound to its
    // pointer.
    auto* window = root.AddComponent<UIGPGError>();
    engine::Button& retry = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonRetry", "GPG/retry",
                                                        {0.5f, 0}, {-130, 30}, {220, 58});
    retry.onClick.AddListener(engine::Callback<>::Bind(window, &UIGPGError::RetryConnection));
    engine::Button& go =
        UIWindowKit::LabelledButton(panel.gameObject(), "ButtonContinue", "GPG/continue", {0.5f, 0},
                                    {130, 30}, {220, 58}, UIWindowKit::kButtonQuiet);
    go.onClick.AddListener(engine::Callback<>::Bind(window, &UIGPGError::ContinueGame));
}

}  // namespace

void UIGPGError::RegisterTemplates() {
    engine::Resources::RegisterTemplate(ZandoltEngineGPG::GPG_ERROR_WINDOW_PATH, BuildWindow);
}

void UIGPGError::Start() {
    zandoltEngineGPG = ZandoltInjector::the().InjectInstance<ZandoltEngineGPG>();
    OpenLayer(false);
}

void UIGPGError::RetryConnection() {
    // The reference is tested at the click, so without the component the button still closes the
    // window.
    if (ZandoltEngineGPG* gpg = zandoltEngineGPG.get()) gpg->RetryGPGConnection();
    CloseWindow();
}

void UIGPGError::ContinueGame() {
    if (ZandoltEngineGPG* gpg = zandoltEngineGPG.get()) gpg->EndGPGConnection();
    CloseWindow();
}

void UIGPGError::CloseWindow() {
    CloseOwnLayer(true);
}

}  // namespace game
