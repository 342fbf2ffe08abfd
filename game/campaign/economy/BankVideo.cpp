/*
 * Builds the bank's pay-out window and runs it until the coins are paid or the video fails.
 * Initialize hands over the bank, the sounds and the icon and registers a layer. From there
 * ButtonClose pays at once, while ButtonVideo starts a video whose result Update polls before it
 * pays with the extra share. waitingVideoReward and closed_ keep the two paths apart, so that the
 * window pays at most once.
 */
#include "game/campaign/economy/BankVideo.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/app/ServiceLinks.h"
#include "game/art/CampaignIcons.h"
#include "game/campaign/economy/BankController.h"
#include "game/campaign/economy/UIBankIcon.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowKit.h"

namespace game {

void BankVideo::RegisterTemplates() {
    engine::Resources::RegisterTemplate(WINDOW_PATH, [](engine::GameObject& root) {
        UIWindowKit::WindowCanvas(root, UIWindowKit::kWindowSortingOrder);
        engine::RectTransform& panel = UIWindowKit::Panel(root, {560, 340});
        engine::GameObject& p = panel.gameObject();
        // The component has to exist before the buttons, whose listeners are bound to it.
        auto* window = root.AddComponent<BankVideo>();
        UIWindowKit::Title(p, "BANK/double_title");
        UIWindowKit::Body(p, "TextBody", {30, 190}, {30, 70}, "BANK/double_body");
        engine::Image& coin =
            engine::UiFactory::CreateImage(p, "ImageCoin", engine::Color::white(), art::CoinTexture());
        coin.SetRaycastTarget(false);
        engine::RectTransform::Of(coin.gameObject()).Place({0.5f, 0.5f}, {-70, -30}, {56, 56});
        engine::Text& reward = engine::UiFactory::CreateText(p, "TextReward", "", 40, UIWindowKit::kTitleInk);
        reward.SetAlignment(engine::TextAnchor::MiddleLeft);
        engine::RectTransform::Of(reward.gameObject()).Place({0.5f, 0.5f}, {50, -30}, {160, 56});
        window->textReward = &reward;
        engine::Button& video = UIWindowKit::LabelledButton(p, "ButtonVideo", "BANK/double_video", {0.5f, 0},
                                                            {-120, 36}, {220, 60});
        video.onClick.AddListener(engine::Callback<>::Bind(window, &BankVideo::ButtonVideo));
        engine::Button& close =
            UIWindowKit::LabelledButton(p, "ButtonClose", "BANK/double_collect", {0.5f, 0}, {120, 36},
                                        {220, 60}, UIWindowKit::kButtonQuiet);
        close.onClick.AddListener(engine::Callback<>::Bind(window, &BankVideo::ButtonClose));
    });
}

void BankVideo::Initialize(engine::Ref<BankController> bank, engine::Ref<SfxUIController> sfx,
                           engine::Ref<UIBankIcon> icon, float rewardAmount) {
    (void)rewardAmount;
    bankController = std::move(bank);
    sfxUIController = std::move(sfx);
    uiBankIcon = std::move(icon);
    // A multiplier of 0.25 is shown below as +25%; PayReward reads the same setting when it
    // computes the extra coins.
    rewardAmountPercentage = ConfigPrefsController::bankExtraMultiplier;
    auto& injector = ZandoltInjector::the();
    uiLayersController = injector.InjectInstance<UILayersController>();
    zandoltEngineAds = injector.InjectInstance<ZandoltEngineAds>();
    // The ads service may not be registered on its own; then the one held by the engine host is
    // used. If both are missing, ButtonVideo does nothing and the close button still pays.
    if (!zandoltEngineAds) {
        if (auto host = injector.InjectInstance<ZandoltEngine>()) zandoltEngineAds = host->zandoltEngineAds;
    }
    if (textReward)
        textReward->SetText("+" + engine::FormatNumber(rewardAmountPercentage * 100.0f, "###,###.##") + "%");
    ServiceLinks::SendCustomAnalitic("displayVideoAds", {"currentWave", "displayVideoSource"},
                                     {std::to_string(PlayerPrefsController::playerWave()), "Bank"});
    if (uiLayersController) layer = uiLayersController->AddLayer(&gameObject(), false);
}

void BankVideo::ButtonVideo() {
    if (closed_ || waitingVideoReward) return;
    ZandoltEngineAds* ads = zandoltEngineAds.get();
    // If no video is on offer the window stays as it is, and the player can still collect the
    // plain reward. The flag is set before the video is requested and locks both buttons until
    // Update sees a result.
    if (!ads || !ads->CheckVideoReward()) return;
    waitingVideoReward = true;
    ads->ShowVideoReward(ZandoltEngineAds::AnalyticsAdsPosition::Extra_Coins);
}

void BankVideo::Update() {
    if (!waitingVideoReward || closed_) return;
    ZandoltEngineAds* ads = zandoltEngineAds.get();
    // An ads service that has gone counts as a failure; otherwise the window would go on waiting
    // with both buttons locked.
    const auto status = ads ? ads->GetVideoRewardStatus() : ZandoltEngineAds::VideoRewardStatus::FAILED;
    if (status == ZandoltEngineAds::VideoRewardStatus::PLAYING) return;
    waitingVideoReward = false;
    // A skipped or failed video closes the window and leaves the reward waiting in the bank.
    if (status == ZandoltEngineAds::VideoRewardStatus::COMPLETED) Pay(true);
    Close();
}

void BankVideo::ButtonClose() {
    // The back key comes through here too. Paying during a video would empty the bank, and the
    // extra share would then be worked out from nothing.
    if (closed_ || waitingVideoReward) return;
    Pay(false);
    Close();
}

void BankVideo::Pay(bool withExtra) {
    if (withExtra) AnaliticConstants::SendVideoAdAnalitic("Bank");
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::ClickBuy);
    // The icon is told while the coins are still pending, since PayReward sets them to 0. Each
    // reference is tested on its own, so a missing icon or sound does not hold back the coins.
    if (uiBankIcon) uiBankIcon->AnimationPayReward();
    if (BankController* bank = bankController.get()) bank->PayReward(withExtra);
}

void BankVideo::Close() {
    if (closed_) return;
    closed_ = true;
    if (uiLayersController) uiLayersController->CloseLayer(layer, false);
    engine::Destroy(&gameObject());
}

}  // namespace game
