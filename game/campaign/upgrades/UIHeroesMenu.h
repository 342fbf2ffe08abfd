#pragma once
// The hero window "UI/CanvasHeroes": one row for every hero the player owns, in the order of the
// hero list, for the camp's hero slot the window was opened for. Registered in ZandoltInjector while
// it exists.
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class RectTransform;
}

namespace game {

class ConfigHeroesData;
class SfxUIController;
class UIController;
class UIHeroSelector;

class UIHeroesMenu : public UILayerWindow {
  public:
    static constexpr const char* WINDOW_PATH = "UI/CanvasHeroes";
    // Height of one row of the list, in canvas units.
    static constexpr float kRowHeight = 180.0f;
    // The rows' inset from the list's sides.
    static constexpr float kRowInset = 8.0f;

    // Set in the template.
    engine::Ref<engine::RectTransform> transform_main;
    engine::Ref<engine::RectTransform> transform_ContentList;
    engine::Ref<engine::GameObject> viewportContent;

    // One entry per hero of the list; heroes not owned stay empty.
    std::vector<engine::Ref<UIHeroSelector>> heroSelectors;
    int heroSlotSelected = 0;
    engine::Ref<UIController> uiController;
    engine::Ref<SfxUIController> sfxUIController;

    static void RegisterTemplates();

    void Initialize(int heroPlaceIndex, engine::Ref<UIController> uiController,
                    engine::Ref<SfxUIController> sfxUIController);
    void SetAvailableHeroes();
    void ButtonClose();

    void OnBackKey() override { ButtonClose(); }
    void OnDestroy() override;
};

}  // namespace game
