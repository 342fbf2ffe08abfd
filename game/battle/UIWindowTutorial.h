#pragma once

#include "engine/core/Component.h"

namespace game {
class SfxUIController;
class TimeController;
class TutorialController;
class ZandoltEngineFirebase;

// A tutorial message the player closes: "Canvas/Tutorial/CanvasTutorial_" + 0, 4, 10, 24 and 27 (whose
// index is 26, the tutorial's last message), and the first-wave notices. The other step canvases are
// hints without a window. Not on the window stack: the map's camera and the back key read WindowOpen.
class UIWindowTutorial : public engine::Behaviour {
  public:
    // A window that is not counted in WindowOpen.
    static constexpr int kNotCounted = -2;
    // A window that freezes the game while it is open.
    static constexpr int kFreezing = -1;
    // The tutorial's last message.
    static constexpr int kLastMessage = 26;

    // True while a counted message window is open.
    static inline bool WindowOpen = false;

    // Set on the canvas.
    int _tutorialIndex = 0;

    void Start() override;

    // The message's close button.
    void ButtonPressCloseWindow();

    // The step messages, hints and notices, with their texts, arrows and pointing hands.
    static void RegisterTemplates();
    static void ResetStatics();

  private:
    void FindServices();
    void SendUnique(const char* event) const;

    engine::Ref<TutorialController> tutorialController;
    engine::Ref<SfxUIController> sfxUIController;
    engine::Ref<TimeController> timeController;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;
    bool closed_ = false;
};
}  // namespace game
