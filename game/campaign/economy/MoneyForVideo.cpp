/*
 * Sells coins or gems for a rewarded video, in a window that slides into view. OnEnable picks the
 * currency, and SetData shows its amount, so the choice has to be made before Create calls
 * SetData. The coin button starts a video whose end Update polls for, and GivePlayerReward then
 * pays; the gem button gives the SDK a callback that leads to GiveGems. Both payments share
 * rewardPaid, so a window pays at most once.
 */
#include "game/campaign/economy/MoneyForVideo.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/app/ServiceLinks.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/campaign/economy/AnimationCrystalIAP.h"
#include "game/campaign/economy/RewardAnimation.h"
#include "game/campaign/economy/VideoRewardWait.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/PlayerPrefsManager.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

using Player = PlayerPrefsController;

constexpr engine::Color kVideo = engine::Color::FromBytes(60, 110, 170);
// Over the camp's panels, under the windows.
constexpr int kOfferSortingOrder = 60;

void BuildOffer(engine::GameObject& root) {
    MakeGameCanvas(root, kOfferSortingOrder);
    engine::Image& window = engine::UiFactory::CreateImage(root, "WindowMoneyForVideo", UIWindowKit::kFrame);
    window.rectTransform().Place({0.5f, 0}, {0, -150}, {380, 130});
    engine::UiFactory::CreateImage(window.gameObject(), "Inner", UIWindowKit::kParchment)
        .rectTransform()
        .Stretch({5, 5}, {5, 5});
    auto* offer = window.gameObject().AddComponent<MoneyForVideo>();
    offer->mainTransform = &window.rectTransform();
    offer->parentObject = &root;
    engine::Text& title =
        UIWindowKit::Body(window.gameObject(), "TextTitle", {16, 84}, {16, 8}, "VIDEO/ui_offer");
    title.SetFontSize(20);
    engine::Text& amount =
        engine::UiFactory::CreateText(window.gameObject(), "TextMoneyReward", "", 34, UIWindowKit::kTitleInk);
    amount.rectTransform().Place({0, 0}, {20, 14}, {150, 60});
    amount.SetAlignment(engine::TextAnchor::MiddleRight);
    amount.SetBold(true);
    amount.SetRaycastTarget(false);
    offer->textMoneyReward = &amount;
    // Index 0 is the coin button and 1 the gem button, the order OnEnable relies on. Both take the
    // same place, since OnEnable shows one and hides the other.
    for (int i = 0; i < 2; ++i) {
        engine::Image& icon = engine::UiFactory::CreateImage(
            window.gameObject(), i == 0 ? "IconCoins" : "IconGems", engine::Color::white(),
            i == 0 ? RewardAnimation::CoinSprite() : AnimationCrystalIAP::GemSprite());
        icon.rectTransform().Place({0, 0}, {178, 24}, {40, 40});
        icon.SetRaycastTarget(false);
        engine::Button& button =
            UIWindowKit::LabelledButton(window.gameObject(), i == 0 ? "ButtonCoins" : "ButtonGems",
                                        "VIDEO/ui_watch", {1, 0}, {-14, 14}, {140, 60}, kVideo);
        button.onClick.AddListener(i == 0
                                       ? engine::Callback<>::Bind(offer, &MoneyForVideo::ButtonPressPlayVideo)
                                       : engine::Callback<>::Bind(offer, &MoneyForVideo::GetGemsAds));
        // The icon goes with its button.
        icon.transform().SetParent(&button.transform(), true);
        offer->btns[static_cast<std::size_t>(i)] = &button.gameObject();
    }
}

}  // namespace

void MoneyForVideo::RegisterTemplates() {
    engine::Resources::RegisterTemplate(WINDOW_PATH, BuildOffer);
}

engine::Ref<MoneyForVideo> MoneyForVideo::Create() {
    engine::GameObject* root = engine::InstantiatePath(WINDOW_PATH);
    engine::Ref<MoneyForVideo> offer(root ? root->GetComponentInChildren<MoneyForVideo>() : nullptr);
    if (offer) offer->SetData();
    return offer;
}

// The shown amount and the payment both come from here, each from the wave stored at that moment.
// A video income of 150 makes an offer of 300 coins.
int MoneyForVideo::CoinReward() {
    return 2 * ConfigPrefsController::GetVideosIncome(Player::playerWave());
}

// The count lives in the SDK object, so the alternation carries on from one window to the next: 1
// gives coins, 2 gems, 3 coins again. Without the SDK the count is taken as 1, which means coins.
// Each icon is a child of its button and is switched with it.
void MoneyForVideo::OnEnable() {
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    const int count = sdk ? ++sdk->showVedioCount : 1;
    coinOrGem = count % 2 == 0;
    if (btns[0]) btns[0]->SetActive(!coinOrGem);
    if (btns[1]) btns[1]->SetActive(coinOrGem);
}

void MoneyForVideo::Start() {
    ZandoltInjector& injector = ZandoltInjector::the();
    uiController = injector.InjectInstance<UIController>();
    zandoltEngineAds = injector.InjectInstance<ZandoltEngineAds>();
    zandoltEngineFirebase = injector.InjectInstance<ZandoltEngineFirebase>();
    if (zandoltEngineFirebase)
        zandoltEngineFirebase->SendCustomAnalitic("displayVideoAds", {"currentWave", "displayVideoSource"},
                                                  {std::to_string(Player::playerWave()), "Waves"});
}

void MoneyForVideo::SetData() {
    if (textMoneyReward)
        textMoneyReward->SetText(coinOrGem ? std::to_string(kGems)
                                           : engine::FormatNumber(CoinReward(), "###,###,###"));
    // Moves to the hidden position first, so the slide starts there wherever the window was. This
    // slide follows game time, unlike those of HideButton and UnhideButton, and stands still at
    // time scale 0.
    if (mainTransform) mainTransform->SetAnchoredPosition(positionHidden);
    SlideTo(positionShown, 1.5f, false);
}

void MoneyForVideo::HideButton() {
    SlideTo(positionHidden, 0.5f, true);
}

void MoneyForVideo::UnhideButton() {
    SlideTo(positionShown, 1.5f, true);
}

// Ends the slide already running on the window; otherwise a hide during the 1.5 s slide-in would
// leave two tweens writing one position. The lambdas hold their own Ref to the transform and test
// it on each call, because the window can be destroyed in mid-slide.
void MoneyForVideo::SlideTo(engine::Vector2 position, float duration, bool realTime) {
    if (!mainTransform) return;
    engine::Ref<engine::RectTransform> target = mainTransform;
    engine::Tweens::Kill(target);
    engine::Tweens::AnchorPos([target] { return target ? target->anchoredPosition() : engine::Vector2{}; },
                              [target](engine::Vector2 v) {
                                  if (target) target->SetAnchoredPosition(v);
                              },
                              target, position, duration)
        ->SetEase(engine::Ease::OutBounce)
        ->SetUpdate(realTime);
}

void MoneyForVideo::ButtonPressPlayVideo() {
    if (VictoriesUI::IsRequiredIdleScreen) return;
    // This edition's advertising component always has a video; without one the offer still works.
    if (zandoltEngineAds && !zandoltEngineAds->CheckVideoReward()) return;
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    if (!sdk) return;
    engine::Ref<MoneyForVideo> self(this);
    sdk->Coins(VyrelCallSDK::Action::Lambda(
        [self] {
            // The window may be gone when the SDK runs this. The waiting flag goes up before the
            // video is requested, so Update is already waiting however soon the video ends.
            if (!self) return;
            self->waitingVideoReward = true;
            if (self->zandoltEngineAds)
                self->zandoltEngineAds->ShowVideoReward(
                    ZandoltEngineFirebase::AnalyticsAdsPosition::Extra_Coins);
        },
        this));
}

// Asks once a frame whether the awaited video has ended; a failed one removes the window without
// paying.
void MoneyForVideo::Update() {
    const VideoEnd end = TakeVideoEnd(waitingVideoReward, zandoltEngineAds.get());
    if (end == VideoEnd::Completed) {
        GivePlayerReward();
    } else if (end == VideoEnd::Failed) {
        engine::Destroy(&gameObject());
    }
}

// The flag is set before the money is stored, so a repeated call returns at the first line. The
// video report goes out before the currency is checked; a gem window stops after it, since
// GiveGems pays its gems.
void MoneyForVideo::GivePlayerReward() {
    if (rewardPaid) return;
    AnaliticConstants::SendVideoAdAnalitic("Waves");
    if (coinOrGem) return;
    rewardPaid = true;
    // Read once, so the stored, reported and displayed amounts agree: 1000 coins and a reward of
    // 300 make 1300.
    const int amount = CoinReward();
    Player::SaveJustMoney(Player::playerMoney() + static_cast<float>(amount));
    if (MainController::worldScreen == WorldScreen::Upgrade) ServiceLinks::RefreshCampUpgrades();
    if (zandoltEngineFirebase)
        zandoltEngineFirebase->SendCustomAnalitic("earnSoft",
                                                  {"softEarnSource", "currentWave", "amountRangeSoft"},
                                                  {"Watch Videoad", std::to_string(Player::playerWave()),
                                                   ServiceLinks::GetRangeSoft(static_cast<float>(amount))});
    ServiceLinks::ShowReward(RewardAnimation::MONEY_PATH,
                             engine::FormatNumber(amount, RewardAnimation::AMOUNT_FORMAT));
    // The lines below still read parentObject after this call, so they count on Destroy not
    // freeing the component at once. Removing the parent takes the canvas along with the window.
    engine::Destroy(&gameObject());
    engine::Time::SetTimeScale(1.0f);
    PlayerPrefsManager::isPause = false;
    if (parentObject) engine::Destroy(parentObject.get());
}

// The SDK's callback pays directly, so neither waitingVideoReward nor Update takes part. If the
// window is destroyed meanwhile, self is empty and nothing is paid.
void MoneyForVideo::GetGemsAds() {
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    if (!sdk) return;
    engine::Ref<MoneyForVideo> self(this);
    sdk->UniversalAds(GEMS_PLACEMENT, VyrelCallSDK::Action::Lambda(
                                          [self] {
                                              if (self) self->GiveGems();
                                          },
                                          this));
}

// Saves the new count before the reward is shown and the window goes; 35 gems become 55.
void MoneyForVideo::GiveGems() {
    if (rewardPaid) return;
    rewardPaid = true;
    Player::playerGems(Player::playerGems() + kGems);
    Player::CheckpointSave();
    ServiceLinks::ShowReward(RewardAnimation::CRYSTAL_PATH, std::to_string(kGems));
    // The display writes the new count with its gain effect in its next frame.
    engine::Destroy(&gameObject());
    // The offer's canvas goes with it, as after the coin video; the time scale is left as it was, a
    // gem window never froze the game.
    if (parentObject) engine::Destroy(parentObject.get());
}

}  // namespace game
