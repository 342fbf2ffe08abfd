/*
 * Offers coins for rating the game in a window that slides in from the right edge. SetData fills
 * in the amount and shows it; the button stores that a reward is owed, asks for the rating and
 * pays after a delay through GiveReward. The debt is kept in two stored flags, so
 * TryRestoreRateMoney can pay it later if the game ends before the delay is over. Both ways pay
 * through GivePlayerMoney, which clears the debt. Start and GiveReward also raise and lower
 * isShowingRate on the offer controller.
 */
#include "game/campaign/economy/MoneyForRate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/app/ServiceLinks.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/campaign/economy/OfferController.h"
#include "game/campaign/economy/RewardAnimation.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineSocial.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/TweenUITransforms.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

constexpr int kOfferSortingOrder = 60;

void BuildRateOffer(engine::GameObject& root) {
    MakeGameCanvas(root, kOfferSortingOrder);
    // The window waits out of view at the right edge and slides to its place above the camp's panel.
    engine::RectTransform& hidden = engine::UiFactory::CreateRect(root, "PositionHidden");
    // The window is 400 wide and centred on this point, about 260 beyond the right edge, so even
    // its left side stays some 60 out of view. The shown point, about 220 inside the edge, leaves
    // a margin of roughly 20.
    hidden.Place({1, 0.5f}, {260, 120}, {10, 10});
    engine::RectTransform& shown = engine::UiFactory::CreateRect(root, "PositionShown");
    shown.Place({1, 0.5f}, {-220, 120}, {10, 10});
    engine::Image& window =
        engine::UiFactory::CreateImage(hidden.gameObject(), "WindowMoneyForRate", UIWindowKit::kFrame);
    window.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {400, 150});
    engine::UiFactory::CreateImage(window.gameObject(), "Inner", UIWindowKit::kParchment)
        .rectTransform()
        .Stretch({5, 5}, {5, 5});
    engine::Text& title =
        UIWindowKit::Body(window.gameObject(), "TextTitle", {16, 100}, {16, 8}, "VIDEO/ui_rate_offer");
    title.SetFontSize(20);
    engine::Image& coin = engine::UiFactory::CreateImage(
        window.gameObject(), "IconCoins", engine::Color::white(), RewardAnimation::CoinSprite());
    coin.rectTransform().Place({0, 0}, {176, 30}, {40, 40});
    coin.SetRaycastTarget(false);
    engine::Text& amount =
        engine::UiFactory::CreateText(window.gameObject(), "TextMoneyReward", "", 34, UIWindowKit::kTitleInk);
    amount.rectTransform().Place({0, 0}, {20, 20}, {150, 60});
    amount.SetAlignment(engine::TextAnchor::MiddleRight);
    amount.SetBold(true);
    amount.SetRaycastTarget(false);
    auto* offer = root.AddComponent<MoneyForRate>();
    offer->textMoneyReward = &amount;
    offer->mainTransform = &window.rectTransform();
    engine::Button& rate = UIWindowKit::LabelledButton(window.gameObject(), "ButtonRate", "VIDEO/ui_rate",
                                                       {1, 0}, {-14, 16}, {150, 64});
    rate.onClick.AddListener(engine::Callback<>::Bind(offer, &MoneyForRate::ButtonPressRateGame));
    // Moves the window itself between the hidden and the shown point; Show plays it forwards and
    // Hide backwards, which takes half a second.
    auto* tween = root.AddComponent<TweenUITransforms>();
    tween->target = &window.rectTransform();
    tween->fromTransform = &hidden;
    tween->toTransform = &shown;
    tween->tweenScale = false;
    tween->tweenFromToType = engine::Ease::OutBack;
    tween->tweenToFromType = engine::Ease::InBack;
    tween->tweenToFromTime = 0.5f;
    offer->uiTween = tween;
}

}  // namespace

void MoneyForRate::RegisterTemplates() {
    engine::Resources::RegisterTemplate(WINDOW_PATH, BuildRateOffer);
}

void MoneyForRate::Start() {
    ZandoltInjector& injector = ZandoltInjector::the();
    uiController = injector.InjectInstance<UIController>();
    offerController = injector.InjectInstance<OfferController>();
    zandoltEngineSocial = injector.InjectInstance<ZandoltEngineSocial>();
    // The social service falls back to the one held by the engine host; if that is missing too,
    // the button still pays but asks for no rating.
    if (!zandoltEngineSocial) {
        if (auto host = injector.InjectInstance<ZandoltEngine>())
            zandoltEngineSocial = host->zandoltEngineSocial;
    }
    if (offerController) offerController->isShowingRate = true;
}

void MoneyForRate::SetData() {
    // The text is a preview: GivePlayerMoney works the amount out again from the wave at the time
    // of payment.
    if (textMoneyReward)
        textMoneyReward->SetText(engine::FormatNumber(
            ConfigPrefsController::GetRateIncome(PlayerPrefsController::playerWave()), "###,###,###"));
    Show();
}

void MoneyForRate::Show() {
    if (uiTween) uiTween->TweenFromTo();
}

void MoneyForRate::Hide() {
    if (uiTween) uiTween->TweenToFrom();
}

void MoneyForRate::ButtonPressRateGame() {
    if (VictoriesUI::IsRequiredIdleScreen || rated_) return;
    // One rating pays once, however often the button is pressed before the payment.
    rated_ = true;
    // Both flags are set and saved before RateApp, which may take the player out of the game. If
    // the game is closed there, the stored debt remains and TryRestoreRateMoney can settle it.
    engine::PlayerPrefs::SetInt(GAME_RATED, 1);
    engine::PlayerPrefs::SetInt(REWARD_PENDING, 1);
    PlayerPrefsController::CheckpointSave();
    if (zandoltEngineSocial) zandoltEngineSocial->RateApp();
    Invoke("GiveReward", kRewardDelay, [this] { GiveReward(); });
}

void MoneyForRate::GiveReward() {
    GivePlayerMoney();
    // The refresh comes after the payment, so that the camp's upgrades are judged against the new
    // amount of money.
    if (MainController::worldScreen == WorldScreen::Upgrade) ServiceLinks::RefreshCampUpgrades();
    if (offerController) offerController->isShowingRate = false;
    engine::Destroy(&gameObject());
}

void MoneyForRate::TryRestoreRateMoney() {
    // GAME_RATED stays 1 after the payment while REWARD_PENDING goes back to 0, so a second call
    // finds no debt and pays nothing.
    if (engine::PlayerPrefs::GetInt(GAME_RATED, 0) == 1 &&
        engine::PlayerPrefs::GetInt(REWARD_PENDING, 0) == 1)
        GivePlayerMoney();
}

void MoneyForRate::GivePlayerMoney() {
    const int amount = ConfigPrefsController::GetRateIncome(PlayerPrefsController::playerWave());
    // The debt is cleared and the coins are added before the one checkpoint; a save between the
    // two would store a cleared debt without its coins.
    engine::PlayerPrefs::SetInt(REWARD_PENDING, 0);
    PlayerPrefsController::playerMoney(PlayerPrefsController::playerMoney() + static_cast<float>(amount));
    PlayerPrefsController::CheckpointSave();
    ServiceLinks::SendCustomAnalitic("earnSoft", {"softEarnSource", "currentWave", "amountRangeSoft"},
                                     {"Rate", std::to_string(PlayerPrefsController::playerWave()),
                                      ServiceLinks::GetRangeSoft(static_cast<float>(amount))});
    ServiceLinks::ShowReward("Canvas/CanvasMoneyReward", engine::FormatNumber(amount, "###,###,##0"));
}

}  // namespace game
