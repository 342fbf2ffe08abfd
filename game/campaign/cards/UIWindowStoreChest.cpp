/*
 * Shows one chest's title, price and picture, and on OK hands the chest's index to the store.
 * Create instantiates the template and calls Initialize, which fills the frame's parts and then
 * opens the layer. ButtonOk does not compare gems with the price itself; it leaves the purchase to
 * UIStoreMenu::BuyChest.
 */
#include "game/campaign/cards/UIWindowStoreChest.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/text/Translations.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/WindowIcons.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/data/ConfigPrefsController.h"
#include "game/services/SfxUI.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

// The order bronze, silver, gold must match storePriceChest and spriteChest, since one index reads
// all three.
constexpr std::array<const char*, 3> kChestTitles{"STORE/chest_bronze_title", "STORE/chest_silver_title",
                                                  "STORE/chest_gold_title"};

void BuildBuyChest(engine::GameObject& root) {
    auto* window = root.AddComponent<UIWindowStoreChest>();
    engine::RectTransform& panel = UIWindowStoreBase::BuildFrame(root, *window, {560, 420});
    window->spriteChest = {art::ChestTexture(0), art::ChestTexture(1), art::ChestTexture(2)};
    UIWindowKit::Body(panel.gameObject(), "TextContents", {220, 110}, {30, 80}, "STORE/chest_contents");
}

}  // namespace

void UIWindowStoreChest::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PATH, BuildBuyChest);
}

engine::Ref<UIWindowStoreChest> UIWindowStoreChest::Create(engine::Ref<UIStoreMenu> store,
                                                           engine::Ref<SfxUIController> sfx, int index) {
    engine::Ref<UIWindowStoreChest> window =
        InstantiateWindow<UIWindowStoreChest>(PATH, "UIWindowStoreChest");
    if (window) window->Initialize(store, sfx, index);
    return window;
}

void UIWindowStoreChest::Initialize(engine::Ref<UIStoreMenu> store, engine::Ref<SfxUIController> sfx,
                                    int index) {
    chestIndex = index;
    // An index outside 0 to 2 leaves the title, price and picture as the template made them, but
    // the window still opens and keeps the index for OK.
    if (index >= 0 && index < static_cast<int>(kChestTitles.size())) {
        const auto c = static_cast<size_t>(index);
        if (textTitle) textTitle->SetText(engine::Translations::Get(kChestTitles[c]));
        if (textPrice) textPrice->SetText(std::to_string(ConfigPrefsController::storePriceChest[c]));
        if (image) image->SetSprite(spriteChest[c]);
    }
    Open(store, sfx);
}

// A press on a closed window is dropped before it can buy again. The store reference and the index
// are read after CloseOwnLayer, so the object has to outlive that call.
void UIWindowStoreChest::ButtonOk() {
    if (closed()) return;
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    CloseOwnLayer(true);
    if (UIStoreMenu* store = uiStoreMenu.get()) store->BuyChest(chestIndex);
}

}  // namespace game
