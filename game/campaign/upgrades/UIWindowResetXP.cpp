/*
 * Shows the gem price for resetting the general's technology and carries the reset out on
 * confirmation. Awake works out the price once, from the stored player level, and the label, the
 * button state and the payment all use that figure. A confirmed reset closes this window, resets
 * the points, and then brings the technology window behind it up to date.
 */
#include "game/campaign/upgrades/UIWindowResetXP.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "game/campaign/upgrades/UIGeneralTechnology.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UIWindowKit.h"

namespace game {

using Player = PlayerPrefsController;

// The level is held between 0 and 10 and the product is cut down to whole gems. At half a gem per
// level, level 7 gives 3.5 and so costs 3, while level 25 counts as 10 and costs 5.
int UIWindowResetXP::PriceForLevel(int playerLevel) {
    const float level = static_cast<float>(std::clamp(playerLevel, 0, 10));
    return static_cast<int>(ConfigPrefsController::generalResetCostPerLevel * level);
}

void UIWindowResetXP::Awake() {
    FindServices();
    uiGeneralTechnology = ZandoltInjector::the().InjectInstance<UIGeneralTechnology>();
    priceForReset = PriceForLevel(engine::PlayerPrefs::GetInt(PLAYER_LEVEL_KEY, 0));
    // The closing 0 of the format makes a price of nothing show as "0" instead of an empty label.
    if (engine::Text* price = textPrice.get())
        price->SetText(engine::FormatNumber(static_cast<float>(priceForReset), "###,###,##0"));
    if (engine::Button* reset = buttonReset.get())
        reset->SetInteractable(Player::playerGems() >= priceForReset);
    OpenLayer(false);
}

void UIWindowResetXP::ButtonPressReset() {
    // The button was set when the window opened; the gems may have been spent since.
    if (Player::playerGems() < priceForReset) {
        // Nothing is spent or reset on this path; the window stays open with its button disabled,
        // and the player can still cancel.
        engine::Log::Warning("UIWindowResetXP: reset refused: " + std::to_string(Player::playerGems()) +
                             " gems for a price of " + std::to_string(priceForReset));
        if (engine::Button* reset = buttonReset.get()) reset->SetInteractable(false);
        return;
    }
    CloseWindow();
    Player::ResetXP(priceForReset);
    // Runs after ResetXP because both calls must work from the reset levels. Without a technology
    // window there is nothing to refresh, and the reset still stands.
    if (UIGeneralTechnology* window = uiGeneralTechnology.get()) {
        // The refunded levels no longer hold up the gate's bonus life or the colonies' income.
        window->ApplyLevelsElsewhere();
        window->UpdateWindow();
    }
}

void UIWindowResetXP::CloseWindow() {
    CloseOwnLayer(true);
}

void UIWindowResetXP::RegisterTemplates() {
    engine::Resources::RegisterTemplate(WINDOW_PATH, [](engine::GameObject& root) {
        // Sorted ten above the ordinary windows, because it opens on top of the technology window.
        UIWindowKit::WindowCanvas(root, UIWindowKit::kWindowSortingOrder + 10);
        engine::RectTransform& panel = UIWindowKit::Panel(root, {560, 320});
        auto* window = root.AddComponent<UIWindowResetXP>();
        UIWindowKit::Title(panel.gameObject(), "RESET/title");
        UIWindowKit::Body(panel.gameObject(), "TextQuestion", {30, 150}, {30, 76}, "RESET/question");
        UIWindowKit::Body(panel.gameObject(), "LabelPrice", {30, 100}, {290, 176}, "RESET/price");
        window->textPrice = &UIWindowKit::Body(panel.gameObject(), "TextPrice", {280, 100}, {30, 176});
        engine::Button& reset = UIWindowKit::LabelledButton(
            panel.gameObject(), "ButtonReset", "RESET/confirm", {0.5f, 0}, {-130, 28}, {230, 60});
        reset.onClick.AddListener(engine::Callback<>::Bind(window, &UIWindowResetXP::ButtonPressReset));
        window->buttonReset = &reset;
        // The two buttons are centred 260 apart and 230 wide, which leaves a gap of 30 between
        // them.
        engine::Button& cancel =
            UIWindowKit::LabelledButton(panel.gameObject(), "ButtonCancel", "RESET/cancel", {0.5f, 0},
                                        {130, 28}, {230, 60}, UIWindowKit::kButtonQuiet);
        cancel.onClick.AddListener(engine::Callback<>::Bind(window, &UIWindowResetXP::ButtonPressCancel));
    });
}

}  // namespace game
