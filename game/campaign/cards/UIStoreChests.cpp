/*
 * Builds the store's panel of three chests and handles a press on one of them. The store calls
 * Initialize to hand over itself and the sounds, and the prices are then written from the
 * configuration. A press compares the player's gems with the price and leads either to the chest's
 * own window or to the store's crystals panel. One chest index, 0 to 2, ties together titles,
 * pictures, prices and presses.
 */
#include "game/campaign/cards/UIStoreChests.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/WindowIcons.h"
#include "game/campaign/cards/ChestController.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/cards/UIWindowStoreChest.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

constexpr std::array<const char*, 3> kChestTitles{"STORE/chest_bronze_title", "STORE/chest_silver_title",
                                                  "STORE/chest_gold_title"};
constexpr engine::Color kSlot = engine::Color::FromBytes(226, 210, 176);

void BuildChests(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->Stretch();
    auto* panel = root.AddComponent<UIStoreChests>();
    // The slots stand at x = -290, 0 and 290 and are 260 wide, which leaves 30 between neighbours.
    for (int c = 0; c < 3; ++c) {
        engine::Button& slot = engine::UiFactory::CreateButton(root, "Chest" + std::to_string(c));
        engine::RectTransform::Of(slot.gameObject())
            .Place({0.5f, 0.5f}, {-290.0f + 290.0f * static_cast<float>(c), 0}, {260, 420});
        slot.gameObject().GetComponent<engine::Image>()->SetColor(kSlot);
        UIWindowKit::Body(slot.gameObject(), "Title", {10, 340}, {10, 20},
                          kChestTitles[static_cast<size_t>(c)])
            .SetBold(true);
        engine::Image& box =
            engine::UiFactory::CreateImage(slot.gameObject(), "Box", engine::Color::white(), art::ChestTexture(c));
        box.rectTransform().Place({0.5f, 0.5f}, {0, 30}, {176, 154});
        // The whole slot is the button, so the picture on top of it must let clicks through.
        box.SetRaycastTarget(false);
        UIWindowKit::Body(slot.gameObject(), "Contents", {10, 90}, {10, 260}, "STORE/chest_contents")
            .SetFontSize(20);
        engine::Text& price = UIWindowKit::Body(slot.gameObject(), "TextPrice", {10, 20}, {10, 350});
        price.SetBold(true);
        price.SetFontSize(30);
        // Kept so that UpdatePanel can fill in the price; the text is created without one.
        panel->textPriceChest[static_cast<size_t>(c)] = &price;
        slot.onClick.AddListener(engine::Callback<>::Lambda(
            [p = engine::Ref<UIStoreChests>(panel), c] {
                if (UIStoreChests* chests = p.get()) chests->ButtonBuyChest(c);
            },
            panel));
    }
}

}  // namespace

void UIStoreChests::RegisterTemplates() {
    engine::Resources::RegisterTemplate(UIStoreMenu::PANEL_CHESTS_PATH, BuildChests);
}

// The Refs are stored for later presses; the prices need neither of them.
void UIStoreChests::Initialize(engine::Ref<UIStoreMenu> store, engine::Ref<SfxUIController> sfx) {
    uiStoreMenu = store;
    sfxUIController = sfx;
    UpdatePanel();
}

// Can be called again whenever the configured prices change, since it only rewrites the texts.
void UIStoreChests::UpdatePanel() {
    for (size_t c = 0; c < textPriceChest.size(); ++c)
        if (engine::Text* price = textPriceChest[c].get())
            price->SetText(
                engine::FormatNumber(ConfigPrefsController::storePriceChest[c], UIStoreMenu::NUMBER_FORMAT));
}

// An index outside the price table is ignored without a sound. No gems are taken here.
void UIStoreChests::ButtonBuyChest(int chestIndex) {
    if (chestIndex < 0 || chestIndex >= static_cast<int>(ConfigPrefsController::storePriceChest.size()))
        return;
    if (SfxUIController* sfx = sfxUIController.get()) sfx->PlaySound(SfxUI::ClickDefault);
    UIStoreMenu* store = uiStoreMenu.get();
    // Having exactly the price is enough: with a price of 100, 99 gems lead to the crystals panel
    // and 100 open the chest's window.
    if (PlayerPrefsController::playerGems() <
        ConfigPrefsController::storePriceChest[static_cast<size_t>(chestIndex)]) {
        if (store) store->ButtonPanel(static_cast<int>(UIStoreMenu::WindowPanel::Crystals));
        return;
    }
    UIWindowStoreChest::Create(uiStoreMenu, sfxUIController, chestIndex);
}

}  // namespace game
