/*
 * Shows one mercenary's name, price and portrait, and on OK hires through the store and asks for
 * an autosave. The tab checks ownership, requirement and gems before it calls Create, and this
 * window repeats none of those checks. Initialize fills the parts first and opens the layer last.
 */
#include "game/campaign/cards/UIWindowStoreMercenary.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/text/Translations.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/CardArt.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/cards/UIStoreMercenaries.h"
#include "game/data/ConfigPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/SfxUI.h"
#include "game/services/ZandoltEngine.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

void BuildBuyMercenary(engine::GameObject& root) {
    auto* window = root.AddComponent<UIWindowStoreMercenary>();
    engine::RectTransform& panel = UIWindowStoreBase::BuildFrame(root, *window, {560, 420});
    // The target array is declared with a literal 9, so it must grow together with kMercenaries,
    // or this loop would write past its end.
    for (int m = 0; m < UIStoreMercenaries::kMercenaries; ++m)
        window->spriteMercenary[static_cast<size_t>(m)] = UIStoreMercenaries::MercenaryLook(m);
    UIWindowKit::Body(panel.gameObject(), "TextHire", {220, 110}, {30, 80}, "STORE/mercenary_hire");
}

}  // namespace

void UIWindowStoreMercenary::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PATH, BuildBuyMercenary);
}

engine::Ref<UIWindowStoreMercenary> UIWindowStoreMercenary::Create(engine::Ref<UIStoreMenu> store,
                                                                   engine::Ref<SfxUIController> sfx,
                                                                   int index) {
    engine::Ref<UIWindowStoreMercenary> window =
        InstantiateWindow<UIWindowStoreMercenary>(PATH, "UIWindowStoreMercenary");
    if (window) window->Initialize(store, sfx, index);
    return window;
}

void UIWindowStoreMercenary::Initialize(engine::Ref<UIStoreMenu> store, engine::Ref<SfxUIController> sfx,
                                        int index) {
    mercenaryIndex = index;
    // For an index outside this range the parts stay as the template made them, yet the window
    // opens and keeps the index for OK.
    if (index >= 0 && index < UIStoreMercenaries::kMercenaries) {
        const auto m = static_cast<size_t>(index);
        if (textPrice) textPrice->SetText(std::to_string(ConfigPrefsController::storePriceMercenary[m]));
        if (image) {
            image->SetSprite(art::MercenaryPortrait(static_cast<ArmyMercenaryType>(index)));
            // White lets the portrait show in its own colours, and the aspect setting keeps its
            // proportions inside the frame's 150 by 150 square.
            image->SetColor(engine::Color::white());
            image->SetPreserveAspect(true);
        }
        if (textTitle)
            textTitle->SetText(ConfigPrefsController::GetMercenaryName(
                index, [](const std::string& term) { return engine::Translations::Get(term); }));
    }
    Open(store, sfx);
}

// Closes without a sound, unlike ButtonCancel, so that OK is heard with the buying sound alone.
void UIWindowStoreMercenary::CloseWindow() {
    CloseOwnLayer(true);
}

// The autosave comes last so that it can take in the hired mercenary. The sound player, the store
// and the index are read after CloseWindow, so the object has to outlive that call.
void UIWindowStoreMercenary::ButtonOk() {
    if (closed()) return;
    auto host = ZandoltInjector::the().InjectInstance<ZandoltEngine>();
    CloseWindow();
    PlaySound(static_cast<int>(SfxUI::ClickBuy));
    if (UIStoreMenu* store = uiStoreMenu.get()) store->BuyMercenary(mercenaryIndex);
    if (host) host->AutoSave();
}

}  // namespace game
