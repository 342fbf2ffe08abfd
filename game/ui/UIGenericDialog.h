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
// A message box on the window stack: the closeable one has a close button and takes the back key;
// the timed one closes itself after closeTime seconds of real time, also while the game is frozen.
class UIGenericDialog : public UILayerWindow {
  public:
    static constexpr const char* DIALOG_PATH_CLOSEABLE = "UI/CanvasGenericDialogCloseable";
    static constexpr const char* DIALOG_PATH_TIMED = "UI/CanvasGenericDialogTimed";

    engine::Ref<engine::Text> middleText;
    engine::Ref<engine::RectTransform> windowTransform;
    // Seconds the timed dialog has been open.
    float closeCounter = 0.0f;
    // -1 for the closeable dialog; otherwise the seconds after which the dialog closes itself.
    float closeTime = -1.0f;
    ZandoltSignal onCloseDialog;

    // Null (with an error line) when the resource cannot be made.
    static engine::Ref<UIGenericDialog> CreateGenericDialogCloseable(const std::string& textLocalizationKey,
                                                                     float width, float height,
                                                                     bool freezeGame);
    static engine::Ref<UIGenericDialog> CreateGenericDialogTimed(const std::string& textLocalizationKey,
                                                                 float time, float width, float height,
                                                                 bool freezeGame);
    // The dialog resources.
    static void RegisterTemplates();

    // The close button: closes the dialog's own layer, tells onCloseDialog, unfreezes the game when
    // the dialog froze it, and destroys the dialog.
    void ButtonClose();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnBackKey() override;

    bool timed() const { return closeTime != -1.0f; }

  private:
    static engine::Ref<UIGenericDialog> Create(const std::string& path,
                                               const std::string& textLocalizationKey, float width,
                                               float height, bool freezeGame);
};
}  // namespace game
