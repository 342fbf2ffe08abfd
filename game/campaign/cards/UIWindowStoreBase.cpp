/*
 * Gives the store's purchase windows a common frame and a common way to open and cancel. A derived
 * window's template builder calls BuildFrame, which fills the shared references and binds the two
 * buttons to virtual handlers. The derived Initialize later writes the texts and calls Open, which
 * keeps the store and the sound player for the handlers to use.
 */
#include "game/campaign/cards/UIWindowStoreBase.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/ui/UIWindowKit.h"

namespace game {

engine::RectTransform& UIWindowStoreBase::BuildFrame(engine::GameObject& root, UIWindowStoreBase& window,
                                                     engine::Vector2 size) {
    UIWindowKit::WindowCanvas(root, UIWindowKit::kDialogSortingOrder);
    engine::RectTransform& panel = UIWindowKit::Panel(root, size);
    window.textTitle = &UIWindowKit::Title(panel.gameObject());
    engine::Image& picture = engine::UiFactory::CreateImage(panel.gameObject(), "Image");
    picture.rectTransform().Place({0, 1}, {40, -90}, {150, 150});
    picture.SetRaycastTarget(false);
    window.image = &picture;
    engine::Text& price = UIWindowKit::Body(panel.gameObject(), "TextPrice", {0, 0}, {0, 0});
    price.rectTransform().Place({0, 1}, {25, -250}, {180, 44});
    price.SetBold(true);
    window.textPrice = &price;
    engine::Button& ok = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonOk", "NORMAL/ok", {0.5f, 0},
                                                     {110, 30}, {180, 56});
    // The call goes through the base class, so the derived window's ButtonOk runs. The Ref is
    // tested first, which makes a press after the window's end harmless.
    ok.onClick.AddListener(engine::Callback<>::Lambda(
        [w = engine::Ref<UIWindowStoreBase>(&window)] {
            if (UIWindowStoreBase* b = w.get()) b->ButtonOk();
        },
        &window));
    engine::Button& cancel =
        UIWindowKit::LabelledButton(panel.gameObject(), "ButtonCancel", "NORMAL/cancel", {0.5f, 0},
                                    {-110, 30}, {180, 56}, UIWindowKit::kButtonQuiet);
    cancel.onClick.AddListener(engine::Callback<>::Lambda(
        [w = engine::Ref<UIWindowStoreBase>(&window)] {
            if (UIWindowStoreBase* b = w.get()) b->ButtonCancel();
        },
        &window));
    return panel;
}

void UIWindowStoreBase::Open(engine::Ref<UIStoreMenu> store, engine::Ref<SfxUIController> sfx) {
    uiStoreMenu = store;
    sfxUIController = sfx;
    FindServices();
    OpenLayer(false);
}

// Callers cast SfxUI to int and this casts it back, so only values of that enum belong here.
// Without a sound player the call is silent.
void UIWindowStoreBase::PlaySound(int sound) const {
    if (SfxUIController* player = sfxUIController.get()) player->PlaySound(static_cast<SfxUI>(sound));
}

// The back key arrives here as well as the button, so the closed() check keeps a second request
// from repeating the sound and the close.
void UIWindowStoreBase::ButtonCancel() {
    if (closed()) return;
    PlaySound(static_cast<int>(SfxUI::ClickClose));
    CloseOwnLayer(true);
}

}  // namespace game
