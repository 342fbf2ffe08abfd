#pragma once
// The technology reset window "Windows/CanvasResetXP": every point spent on the general comes back for
// a few gems, more with the player's level. It opens over the technology window and refreshes it.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UILayerWindow.h"

namespace game {

class UIGeneralTechnology;

class UIWindowResetXP : public UILayerWindow {
  public:
    static constexpr const char* WINDOW_PATH = "Windows/CanvasResetXP";
    static constexpr const char* PLAYER_LEVEL_KEY = "playerLevel";

    engine::Ref<engine::Button> buttonReset;
    engine::Ref<engine::Text> textPrice;
    // Gems, fixed when the window is made.
    int priceForReset = 0;
    engine::Ref<UIGeneralTechnology> uiGeneralTechnology;

    // The price at a player level: half a gem per level, the level counted up to 10.
    static int PriceForLevel(int playerLevel);
    static void RegisterTemplates();

    void Awake() override;
    void OnBackKey() override { CloseWindow(); }

    void ButtonPressReset();
    void ButtonPressCancel() { CloseWindow(); }
    void CloseWindow();
};

}  // namespace game
