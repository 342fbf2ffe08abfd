/*
 * Runs the map's dialog that raises one colony by a level for coins. Each refresh reads the level,
 * the conquest flag and the balance from the player data through cityIcon, so that ref has to be
 * set before OpenWindow. Opening refreshes the widgets and then adds the window as a layer; the
 * upgrade button prices the step again, changes and saves the player data and refreshes once more.
 * The other controllers are looked up on demand, and the window does without an absent one, except
 * the layer controller, which opening needs.
 */
#include "game/campaign/map/UIWindowUpgradeColony.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/CampaignIcons.h"
#include "game/art/MapPainter.h"
#include "game/campaign/map/CityIcon.h"
#include "game/campaign/map/UIIncomeColonies.h"
#include "game/campaign/map/UIMapController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

using Player = PlayerPrefsController;
constexpr const char* kNumberFormat = "###,###,##0";

std::string Formatted(int value) {
    return engine::FormatNumber(static_cast<float>(value), kNumberFormat);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetPicture(const engine::Ref<engine::Image>& image, const std::shared_ptr<engine::Texture>& picture) {
    if (image) image->SetSprite(picture);
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 position, int size) {
    engine::Text& text = engine::UiFactory::CreateText(parent, name, "", size, UIWindowKit::kInk);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    // A line of the font is about 1.2 times its size: the box holds one whatever the size.
    const float height = std::max(36.0f, std::ceil(static_cast<float>(size) * 1.25f));
    engine::RectTransform::Of(text.gameObject()).Place({0.5f, 0.5f}, position, {240, height});
    return text;
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name, engine::Vector2 position) {
    engine::Image& image = engine::UiFactory::CreateImage(parent, name);
    image.SetPreserveAspect(true);
    // Decoration only: with raycasts on it could take presses meant for other widgets.
    image.SetRaycastTarget(false);
    engine::RectTransform::Of(image.gameObject()).Place({0.5f, 0.5f}, position, {170, 110});
    return image;
}

}  // namespace

// level is the one before the upgrade and indexes both tables unchecked, so callers must keep it
// within them. Dividing by 5 and multiplying by level + 2 charges a growing share of the sum: 2/5
// at level 0, 3/5 at 1, 4/5 at 2, all of it at 3. Were the base 100 and the multiplier 10, cost
// index 4 at level 0 would give (100 + 10 * 5) / 5 * 2 = 60.
int UIWindowUpgradeColony::UpgradeCost(int costIndex, int level) {
    const auto l = static_cast<std::size_t>(level);
    const float price =
        (ConfigPrefsController::upgradeColonyPriceBase[l] +
         ConfigPrefsController::upgradeColonyPriceMultiplier[l] * static_cast<float>(costIndex + 1)) /
        5.0f * static_cast<float>(level + 2);
    // The cast drops the fraction. The price shown and the price charged both come from here, so
    // they round alike.
    return static_cast<int>(price);
}

UIWindowUpgradeColony& UIWindowUpgradeColony::Build() {
    engine::GameObject& root = *engine::GameObject::Create("CanvasUpgradeColony");
    UIWindowKit::WindowCanvas(root, UIWindowKit::kWindowSortingOrder);
    engine::RectTransform& panel = UIWindowKit::Panel(root, {640, 420});
    UIWindowKit::Title(panel.gameObject(), "COLONY/upgrade_title");
    engine::GameObject& p = panel.gameObject();
    auto* window = root.AddComponent<UIWindowUpgradeColony>();
    window->windowObject = engine::Ref<engine::GameObject>(&root);
    // Present values stand at x = -160 and the upgraded ones at 160, mirrored about the arrow. The
    // labels start empty and UpdateWindow fills them.
    window->textLevelOld = &Label(p, "TextLevelOld", {-160, 96}, 26);
    window->textLevelNew = &Label(p, "TextLevelNew", {160, 96}, 26);
    window->imageCityOld = &Picture(p, "ImageCityOld", {-160, 12});
    window->imageCityNew = &Picture(p, "ImageCityNew", {160, 12});
    engine::Text& arrow = Label(p, "Arrow", {0, 12}, 40);
    arrow.SetText(">");
    window->textIncomeOld = &Label(p, "TextIncomeOld", {-160, -70}, 24);
    window->textIncomeNew = &Label(p, "TextIncomeNew", {160, -70}, 24);
    engine::Text& income = Label(p, "IncomeCaption", {0, -70}, 20);
    UIWindowKit::Translate(income, "COLONY/income");
    engine::Button& upgrade =
        UIWindowKit::LabelledButton(p, "ButtonUpgrade", "", {0.5f, 0}, {0, 30}, {220, 60});
    window->buttonUpgrade = &upgrade;
    // The button is made with an empty caption and its own label becomes textCost, so UpdateWindow
    // writes the price, or the maximum text, onto the button itself.
    window->textCost = engine::Ref<engine::Text>(UIWindowKit::LabelOf(upgrade));
    upgrade.onClick.AddListener(engine::Callback<>::Bind(window, &UIWindowUpgradeColony::ButtonUpgradeCity));
    engine::Button& close = UIWindowKit::LabelledButton(p, "ButtonClose", "NORMAL/close", {1, 1}, {-64, -30},
                                                        {108, 40}, UIWindowKit::kButtonQuiet);
    close.onClick.AddListener(engine::Callback<>::Bind(window, &UIWindowUpgradeColony::CloseWindow));
    for (int level = 0; level <= kMaxColonyLevel; ++level)
        window->spriteCity[static_cast<std::size_t>(level)] = art::ColonyTexture(level);
    // Closed until the map opens it; it is found by the map and the ticker from the start.
    ZandoltInjector::the().SetObject<UIWindowUpgradeColony>(engine::Ref<UIWindowUpgradeColony>(window));
    root.SetActive(false);
    return *window;
}

void UIWindowUpgradeColony::Awake() {
    ZandoltInjector::the().SetObject<UIWindowUpgradeColony>(engine::Ref<UIWindowUpgradeColony>(this));
}

void UIWindowUpgradeColony::Start() {
    FindServices();
}

// Looks up only refs that are still empty, so repeated calls cost little and pick up a controller
// registered since the last one. That is why opening, closing and buying call it again after
// Start.
void UIWindowUpgradeColony::FindServices() {
    auto& injector = ZandoltInjector::the();
    if (!uiMapController) uiMapController = injector.InjectInstance<UIMapController>();
    if (!sfxUIController) sfxUIController = injector.InjectInstance<SfxUIController>();
    if (!uiLayersController) uiLayersController = injector.InjectInstance<UILayersController>();
    if (!uiIncomeColonies) uiIncomeColonies = injector.InjectInstance<UIIncomeColonies>();
}

void UIWindowUpgradeColony::OnDestroy() {
    // Another window may have registered under this type since; its entry must survive the end of
    // this one.
    if (ZandoltInjector::the().InjectInstance<UIWindowUpgradeColony>().get() == this)
        ZandoltInjector::the().RemoveObject<UIWindowUpgradeColony>(false);
}

// Gives 0 for no icon, an index outside the cost table or a city not conquered, and callers stop
// on 0. Cities count from 1 but the cost table from 0, so city 1 uses entry 0.
int UIWindowUpgradeColony::ColonyIndex() const {
    const CityIcon* city = cityIcon.get();
    const int index = city ? city->CityIndex() : 0;
    // The range tests must stay first: they keep an index outside the table from reaching
    // CitiesConquered.
    const bool colony = index >= 1 &&
                        index <= static_cast<int>(ConfigPrefsController::colonyCostIndex_hardcoded.size()) &&
                        Player::CitiesConquered[static_cast<std::size_t>(index)];
    return colony ? index : 0;
}

void UIWindowUpgradeColony::UpdateWindow(bool updateCityIcon) {
    const int index = ColonyIndex();
    if (index == 0) return;
    const auto city = static_cast<std::size_t>(index);
    // Guards the reads of spriteCity and the income and price lookups below against a stored level
    // out of range; the stored value is left as it is.
    const int level = std::clamp(Player::CitiesLevel[city], 0, kMaxColonyLevel);
    const int costIndex = ConfigPrefsController::colonyCostIndex_hardcoded[city - 1];
    const std::string levelTerm = engine::Translations::Get("NORMAL/level_big");
    // Levels count from 0 in the data and from 1 on screen: a stored 2 shows as 3 here and as 4 on
    // the new side.
    SetText(textLevelOld, levelTerm + " " + std::to_string(level + 1));
    SetText(textIncomeOld, Formatted(ConfigPrefsController::GetColonyIncome(costIndex, level)));
    SetPicture(imageCityOld, spriteCity[static_cast<std::size_t>(level)]);
    if (level < kMaxColonyLevel) {
        SetText(textLevelNew, levelTerm + " " + std::to_string(level + 2));
        SetText(textIncomeNew, Formatted(ConfigPrefsController::GetColonyIncome(costIndex, level + 1)));
        SetPicture(imageCityNew, spriteCity[static_cast<std::size_t>(level + 1)]);
        upgradeCost = UpgradeCost(costIndex, level);
        SetText(textCost, std::to_string(upgradeCost));
        if (buttonUpgrade)
            buttonUpgrade->SetInteractable(Player::playerMoney() >= static_cast<float>(upgradeCost));
    } else {
        const std::string maximum = engine::Translations::Get("NORMAL/max_big");
        SetText(textLevelNew, maximum);
        SetText(textIncomeNew, maximum);
        SetText(textCost, maximum);
        SetPicture(imageCityNew, spriteCity[kMaxColonyLevel]);
        upgradeCost = -1;
        if (buttonUpgrade) buttonUpgrade->SetInteractable(false);
    }
    // Only a completed purchase passes true; opening and a refused purchase leave the level, and
    // so the icon, as they were.
    if (updateCityIcon && cityIcon) cityIcon->SetStatus();
}

void UIWindowUpgradeColony::ButtonUpgradeCity() {
    const int index = ColonyIndex();
    if (index == 0) return;
    const auto city = static_cast<std::size_t>(index);
    if (Player::CitiesLevel[city] > kMaxColonyLevel - 1) return;
    // The button shows the last refresh; the coins may have gone since (a wave's spending, another
    // window): price it again and refuse rather than let the coins go below 0.
    const int cost =
        UpgradeCost(ConfigPrefsController::colonyCostIndex_hardcoded[city - 1], Player::CitiesLevel[city]);
    if (Player::playerMoney() < static_cast<float>(cost)) {
        engine::Log::Warning("UIWindowUpgradeColony: not enough coins for the colony upgrade");
        UpdateWindow(false);
        return;
    }
    upgradeCost = cost;
    FindServices();
    // Dispatched before the charge and the level change, so listeners still see the old balance
    // and level.
    ZandoltEventHandler::onColonyUpgrade.Dispatch();
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::ClickBuy);
    Player::playerMoney(Player::playerMoney() - static_cast<float>(cost));
    AnaliticConstants::SendSpendSoftAnalitic("Upgrade Colony", static_cast<float>(cost));
    if (uiMapController) uiMapController->UpdateTopStats();
    // Must come before the income, the save and the refresh below, which all work from the new
    // level. A stored 1 becomes 2, and the window then shows 3 and 4.
    ++Player::CitiesLevel[city];
    if (uiIncomeColonies) uiIncomeColonies->CalculateIncome();
    Player::SaveCitiesConquered();
    UpdateWindow(true);
    if (uiMapController) uiMapController->CheckAchievements();
}

void UIWindowUpgradeColony::OpenWindow() {
    FindServices();
    if (!uiLayersController || !windowObject) {
        engine::Log::Warning("UIWindowUpgradeColony: no window stack to open on");
        return;
    }
    // Filled in before it becomes a layer, so it does not appear with the previous colony's
    // values.
    UpdateWindow(false);
    layer = uiLayersController->AddLayer(windowObject.get(), false);
}

void UIWindowUpgradeColony::CloseWindow() {
    FindServices();
    if (uiMapController) uiMapController->ButtonCloseMenu();
    if (uiLayersController) uiLayersController->CloseLastLayer(false);
}

}  // namespace game
