#pragma once
// What the store's three purchase windows share: the item's picture, title and price, OK and Cancel,
// and the store they buy through. The back key cancels.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class SfxUIController;
class UIStoreMenu;

class UIWindowStoreBase : public UILayerWindow {
  public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> textTitle, textPrice;
    engine::Ref<UIStoreMenu> uiStoreMenu;
    engine::Ref<SfxUIController> sfxUIController;

    void OnBackKey() override { ButtonCancel(); }
    virtual void ButtonOk() = 0;
    // Closes the window's own layer, destroying it.
    virtual void ButtonCancel();

    // The window's frame for the builders: a panel with the picture, the title, the price and the two
    // buttons bound to `window`; returns the panel.
    static engine::RectTransform& BuildFrame(engine::GameObject& root, UIWindowStoreBase& window,
                                             engine::Vector2 size);

  protected:
    void Open(engine::Ref<UIStoreMenu> store, engine::Ref<SfxUIController> sfx);
    void PlaySound(int sound) const;
};

}  // namespace game
