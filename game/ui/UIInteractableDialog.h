#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/framework/ZandoltSignal.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {
// A question on the window stack with accept and cancel buttons; the back key cancels.
class UIInteractableDialog : public UILayerWindow {
  public:
    static constexpr const char* DIALOG_PATH_INTERACTEABLE = "UI/CanvasGenericDialogInteracteable";

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> middleText;
    engine::Ref<engine::Text> acceptText;
    engine::Ref<engine::Text> cancelText;
    engine::Ref<engine::RectTransform> windowTransform;
    engine::Ref<engine::RectTransform> acceptTransform, cancelTransform;
    ZandoltSignal onAcceptDialog;
    ZandoltSignal onCancelDialog;

    // Null (with an error line) when the resource cannot be made.
    static engine::Ref<UIInteractableDialog> CreateGenericDialogInteractable(
        const std::string& titleLocalizationKey, const std::string& bodyLocalizationKey,
        const std::string& acceptLocalizationKey, const std::string& cancelLocalizationKey, float width,
        float height, bool freezeGame);
    static void RegisterTemplates();

    // Close the dialog's own layer, tell onAcceptDialog or onCancelDialog, unfreeze the game when the
    // dialog froze it, and destroy the dialog.
    void ButtonAccept();
    void ButtonCancel();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnBackKey() override;
};
}  // namespace game
