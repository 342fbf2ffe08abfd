#include "game/campaign/map/UIIncomeColonies.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/app/ServiceLinks.h"
#include "game/art/CampaignIcons.h"
#include "game/battle/MainController.h"
#include "game/battle/TimeController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/campaign/army/UIUnitsUpgrade.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/campaign/map/UIMapController.h"
#include "game/campaign/map/UIWindowUpgradeColony.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/campaign/upgrades/UIBallistaMenu.h"
#include "game/campaign/upgrades/UICatapultMenu.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UILayersController.h"

namespace game {
namespace {

constexpr engine::Color kPlate = engine::Color::FromBytes(40, 30, 22, 200);
constexpr engine::Color kFill = engine::Color::FromBytes(226, 178, 60);
constexpr engine::Color kInk = engine::Color::FromBytes(252, 236, 190);

bool AwayScreen(WorldScreen screen) {
    return screen == WorldScreen::Attack || screen == WorldScreen::AttackStarted ||
           screen == WorldScreen::Defend || screen == WorldScreen::DefendStarted;
}

}  // namespace

UIIncomeColonies& UIIncomeColonies::Build(engine::GameObject& parent, bool isMapScene, bool isDefence) {
    engine::Image& plate = engine::UiFactory::CreateImage(parent, "IncomeColonies", kPlate);
    plate.SetRaycastTarget(false);
    // In the main scene under the wave's banner, at home (the camp and its waves) left of its middle,
    // clear of the general's button; on the map beside the coins box, off the colonies around the
    // capital that the map opens on.
    if (isMapScene) {
        engine::RectTransform::Of(plate.gameObject()).Place({0, 1}, {270, -10}, {150, 34});
    } else {
        const float x = isDefence ? -160.0f : 0.0f;
        engine::RectTransform::Of(plate.gameObject()).Place({0.5f, 1}, {x, -84}, {150, 34});
    }
    engine::Image& fill = engine::UiFactory::CreateImage(plate.gameObject(), "ImageIncome", kFill);
    fill.SetRaycastTarget(false);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    engine::RectTransform::Of(fill.gameObject()).Place({0.5f, 0}, {0, 3}, {142, 6});
    engine::Text& text = engine::UiFactory::CreateText(plate.gameObject(), "TextIncome", "", 20, kInk);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    engine::RectTransform::Of(text.gameObject()).Place({0.5f, 0.5f}, {12, 3}, {126, 28});
    // The colonies pay coins: the coin says what the number counts.
    engine::Image& coin =
        engine::UiFactory::CreateImage(plate.gameObject(), "ImageCoin", engine::Color::white(), art::CoinTexture());
    coin.SetRaycastTarget(false);
    engine::RectTransform::Of(coin.gameObject()).Place({0, 0.5f}, {18, 3}, {26, 26});
    // The fields are set before the ticker wakes: it decides at once whether it stays.
    plate.gameObject().SetActive(false);
    auto* ticker = plate.gameObject().AddComponent<UIIncomeColonies>();
    ticker->textIncome = engine::Ref<engine::Text>(&text);
    ticker->imageIncome = engine::Ref<engine::Image>(&fill);
    ticker->isMapScene = isMapScene;
    ticker->isDefence = isDefence;
    plate.gameObject().SetActive(true);
    return *ticker;
}

void UIIncomeColonies::ResetIdleTimer() {
    if (auto ticker = ZandoltInjector::the().InjectInstance<UIIncomeColonies>()) ticker->ResetHackControl();
}

void UIIncomeColonies::Awake() {
    if (!isMapScene) {
        // One scene builds both of the main scene's tickers; only the one of the current screen stays.
        const bool away = AwayScreen(MainController::worldScreen);
        if (isDefence == away) {
            engine::Destroy(&gameObject());
            return;
        }
    }
    placed_ = true;
    ZandoltInjector::the().SetObject<UIIncomeColonies>(engine::Ref<UIIncomeColonies>(this));
}

void UIIncomeColonies::Start() {
    if (!placed_) return;
    auto& injector = ZandoltInjector::the();
    uiController = injector.InjectInstance<UIController>();
    timeController = injector.InjectInstance<TimeController>();
    uiMapController = injector.InjectInstance<UIMapController>();
    if (!uiWindowUpgradeColony) uiWindowUpgradeColony = injector.InjectInstance<UIWindowUpgradeColony>();
    if (!uiWindowAttack) uiWindowAttack = injector.InjectInstance<UIWindowAttack>();
    if (!objectUpgradeMenu) {
        if (UIController* display = uiController.get())
            if (auto* panel = display->GetComponent<UICampPanel>()) objectUpgradeMenu = panel->panelUpgrade;
    }
    CalculateIncome();
}

void UIIncomeColonies::OnDestroy() {
    if (placed_ && ZandoltInjector::the().InjectInstance<UIIncomeColonies>().get() == this)
        ZandoltInjector::the().RemoveObject<UIIncomeColonies>(false);
}

void UIIncomeColonies::CalculateIncome() {
    incomeColonies = ConfigPrefsController::GetColoniesIncome();
    if (engine::Text* text = textIncome.get())
        text->SetText("+" + engine::FormatNumber(static_cast<float>(incomeColonies), "###,###,##0"));
}

bool UIIncomeColonies::GameRunning() const {
    if (const TimeController* time = timeController.get()) return time->gameRunning();
    return engine::Time::timeScale() != 0.0f;
}

void UIIncomeColonies::Update() {
    if (!placed_) return;
    engine::Image* fill = imageIncome.get();
    if (incomeColonies <= 0) {
        if (fill) fill->SetFillAmount(0.0f);
        return;
    }
    const float dt = engine::Time::unscaledDeltaTime();
    if (timeHackLimit < timeHackLimitFlag) {
        PlayerPrefsController::timeIncomeCounter += dt;
        if (PlayerPrefsController::timeIncomeCounter >= ConfigPrefsController::colonyIncomeTime) Pay();
    }
    // The idle timer counts play, not the clock: at double speed three hours of waves take ninety
    // minutes, and a frozen game (a window open) does not count at all.
    if (GameRunning()) timeHackLimit += dt / engine::Time::timeScale();
    if (fill)
        fill->SetFillAmount(PlayerPrefsController::timeIncomeCounter /
                            ConfigPrefsController::colonyIncomeTime);
}

void UIIncomeColonies::Pay() {
    PlayerPrefsController::timeIncomeCounter = 0.0f;
    CalculateIncome();
    const auto amount = static_cast<float>(incomeColonies);
    PlayerPrefsController::playerMoney(PlayerPrefsController::playerMoney() + amount);
    ServiceLinks::SendCustomAnalitic("earnSoft", {"softEarnSource", "currentWave", "amountRangeSoft"},
                                     {"Colony Income", std::to_string(PlayerPrefsController::playerWave()),
                                      ServiceLinks::GetRangeSoft(amount)});
    if (isMapScene) {
        if (UIMapController* map = uiMapController.get()) map->UpdateTopStats();
    }
    UpdateUINewIncome();
}

void UIIncomeColonies::UpdateUINewIncome() {
    ZandoltInjector& injector = ZandoltInjector::the();
    if (isMapScene) {
        UIWindowUpgradeColony* window = uiWindowUpgradeColony.get();
        if (window && window->windowObject && window->windowObject->activeSelf()) window->UpdateWindow(false);
        // The army window may have come up after the ticker.
        if (!uiWindowAttack) uiWindowAttack = injector.InjectInstance<UIWindowAttack>();
        if (UIWindowAttack* attack = uiWindowAttack.get(); attack && attack->windowOpen()) attack->UpdateAttackButton();
        return;
    }
    if (MainController::worldScreen != WorldScreen::Upgrade) return;
    // One refresh, of what the player is looking at: the camp's rows while no window stands over the
    // camp, else the ammunition or troop window open over it.
    const auto stack = injector.InjectInstance<UILayersController>();
    const bool windowOver = stack && !stack->onBaseLayer();
    if (engine::GameObject* rows = objectUpgradeMenu.get(); rows && rows->activeInHierarchy() && !windowOver) {
        if (UIController* display = uiController.get()) display->UpdateUIUpgrade();
        return;
    }
    if (auto ballista = injector.InjectInstance<UIBallistaMenu>(); ballista && !ballista->closed()) {
        ballista->UpdateUIUpgradeTowerAmmo(ballista->lastTowerIndexSelected());
        return;
    }
    if (auto catapult = injector.InjectInstance<UICatapultMenu>(); catapult && !catapult->closed()) {
        catapult->UpdateUIUpgradeCatapultAmmo(catapult->LastCatapultIndexSelected());
        return;
    }
    if (auto troops = injector.InjectInstance<UIUnitsUpgrade>(); troops && !troops->closed()) troops->UpdateWindowExternal();
}

}  // namespace game
