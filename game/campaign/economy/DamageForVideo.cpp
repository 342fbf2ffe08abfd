/*
 * Builds the damage offer and runs it from freezing the battle to releasing it. Awake freezes the
 * game, fixes the bonus and starts the entrance; the video button then sets waitingVideoReward,
 * and Update asks TakeVideoEnd for the outcome. A completed video goes through RewardPlayer, which
 * passes the bonus to UpgradesController's static fields, and a failed one goes straight to
 * DestroyObject. The close button ends there as well, so DestroyObject is the place where the
 * freeze is lifted.
 */
#include "game/campaign/economy/DamageForVideo.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/app/ServiceLinks.h"
#include "game/battle/MainController.h"
#include "game/battle/TimeController.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/economy/RewardAnimation.h"
#include "game/campaign/economy/VideoRewardWait.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

using Config = ConfigPrefsController;

constexpr engine::Color kDim = engine::Color::FromBytes(10, 8, 6, 170);
constexpr engine::Color kVideo = engine::Color::FromBytes(60, 110, 170);

std::string Percent(float bonus) {
    return engine::FormatNumber(bonus, "0.##");
}

void BuildWindow(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root, UIWindowKit::kDialogSortingOrder);
    engine::Transform* backdrop = root.transform().Find("Backdrop");
    engine::Image* dim = backdrop ? backdrop->gameObject().GetComponent<engine::Image>() : nullptr;
    // Awake takes this colour as the end of the fade, so it has to be set in the template.
    if (dim) dim->SetColor(kDim);
    engine::RectTransform& panel = UIWindowKit::Panel(root, {520, 300});
    auto* offer = root.AddComponent<DamageForVideo>();
    offer->mainTransform = &panel;
    offer->imageBackground = dim;
    UIWindowKit::Title(panel.gameObject(), "VIDEO/ui_damage_title").SetBestFit(true, 16, 32);
    engine::Text& damage = UIWindowKit::Body(panel.gameObject(), "TextDamage", {24, 110}, {24, 80});
    damage.SetFontSize(40);
    damage.SetBold(true);
    damage.SetColor(UIWindowKit::kTitleInk);
    offer->textDamage = &damage;
    engine::Button& watch = UIWindowKit::LabelledButton(
        panel.gameObject(), "ButtonPlayVideo", "VIDEO/ui_watch", {0.5f, 0}, {-110, 28}, {200, 64}, kVideo);
    watch.onClick.AddListener(engine::Callback<>::Bind(offer, &DamageForVideo::ButtonPressPlayVideo));
    engine::Button& close =
        UIWindowKit::LabelledButton(panel.gameObject(), "ButtonClose", "NORMAL/close", {0.5f, 0}, {110, 28},
                                    {200, 64}, UIWindowKit::kButtonQuiet);
    close.onClick.AddListener(engine::Callback<>::Bind(offer, &DamageForVideo::ButtonPressClose));
}

}  // namespace

void DamageForVideo::RegisterTemplates() {
    engine::Resources::RegisterTemplate(WINDOW_PATH, BuildWindow);
}

// With a base of 20, a step of 5 and a maximum of 50, three videos seen give 20 + 15 = 35; seven
// would give 55 and are held at 50.
float DamageForVideo::BonusFor(int seen) {
    return std::min(Config::adsVideoDamageBase + Config::adsVideoDamagePerTry * static_cast<float>(seen),
                    Config::adsVideoDamageMax);
}

void DamageForVideo::Awake() {
    ZandoltInjector& injector = ZandoltInjector::the();
    zandoltEngineAds = injector.InjectInstance<ZandoltEngineAds>();
    zandoltEngineFirebase = injector.InjectInstance<ZandoltEngineFirebase>();
    timeController = injector.InjectInstance<TimeController>();
    if (timeController) timeController->FreezeGame();
    // Kept for the whole life of the window, because the video button raises the counter: an offer
    // of 30 after two videos would otherwise be paid as 35 once the third was requested.
    damageBonus = BonusFor(Config::adsVideoDamageCounterSeen);
    if (textDamage)
        textDamage->SetText("+" + Percent(damageBonus) + "% " + engine::Translations::Get("NORMAL/damage"));
    if (imageBackground) {
        // The template's colour and position are the goals of the entrance. They must be read
        // before the backdrop is made clear and the window is moved to its start, or AnimateMe
        // would have nowhere to go.
        colorBackgroundFinal = imageBackground->color();
        engine::Color clear = colorBackgroundFinal;
        clear.a = 0.0f;
        imageBackground->SetColor(clear);
    }
    if (mainTransform) {
        positionFinal = mainTransform->anchoredPosition();
        mainTransform->SetAnchoredPosition(kStartPosition);
    }
    AnimateMe();
    if (zandoltEngineFirebase)
        zandoltEngineFirebase->SendCustomAnalitic(
            "displayVideoAds", {"currentWave", "displayVideoSource"},
            {std::to_string(PlayerPrefsController::playerWave()), "Loosing"});
}

void DamageForVideo::AnimateMe() {
    if (engine::Ref<engine::Image> back = imageBackground) {
        // The callbacks hold their own Ref and test it on each call, since the window can be
        // closed before the tween ends. SetUpdate(true) lets it run on real time; on game time it
        // would stand still in the frozen battle.
        engine::Tweens::ColorTo([back] { return back ? back->color() : engine::Color{}; },
                                [back](engine::Color c) {
                                    if (back) back->SetColor(c);
                                },
                                colorBackgroundFinal, 0.5f, back)
            ->SetUpdate(true);
    }
    if (engine::Ref<engine::RectTransform> window = mainTransform) {
        engine::Tweens::AnchorPos(
            [window] { return window ? window->anchoredPosition() : engine::Vector2{}; },
            [window](engine::Vector2 v) {
                if (window) window->SetAnchoredPosition(v);
            },
            window, positionFinal, 1.0f)
            ->SetEase(engine::Ease::OutBounce)
            ->SetUpdate(true);
    }
}

void DamageForVideo::ButtonPressPlayVideo() {
    if (waitingVideoReward || rewardPaid || destroyed_) return;
    if (zandoltEngineAds && !zandoltEngineAds->CheckVideoReward()) return;
    // Both counters move when the video is requested, not when it ends, so a failed video counts
    // as well. Watching takes 1 from adsVideoDamageCounter, declining takes 2: from 5 it goes to 4
    // or to 3.
    Config::adsVideoDamageCounter -= 1;
    Config::adsVideoDamageCounterSeen += 1;
    waitingVideoReward = true;
    if (zandoltEngineAds)
        zandoltEngineAds->ShowVideoReward(ZandoltEngineFirebase::AnalyticsAdsPosition::Extra_Damage);
}

void DamageForVideo::Update() {
    const VideoEnd end = TakeVideoEnd(waitingVideoReward, zandoltEngineAds.get());
    // Any other outcome leaves the window open, and the next frame asks again.
    if (end == VideoEnd::Completed) {
        RewardPlayer();
    } else if (end == VideoEnd::Failed) {
        DestroyObject();
    }
}

void DamageForVideo::RewardPlayer() {
    if (rewardPaid) return;
    rewardPaid = true;
    AnaliticConstants::SendVideoAdAnalitic("Loosing");
    ServiceLinks::ShowReward(RewardAnimation::DAMAGE_PATH, "+" + Percent(damageBonus) + "%");
    // The boost is a fraction: an offer of 35 percent is stored as 0.35. The amount is written
    // before the flag that switches it on.
    UpgradesController::extraDamageAmount = damageBonus / 100.0f;
    UpgradesController::isExtraDamageActive = true;
    DestroyObject();
}

void DamageForVideo::ButtonPressClose() {
    if (destroyed_) return;
    Config::adsVideoDamageCounter -= 2;
    DestroyObject();
}

void DamageForVideo::DestroyObject() {
    // A paid reward, a failed video and the close button all end here; the flag makes a second
    // call do nothing, so the one FreezeGame of Awake is answered by one UnfreezeGame.
    if (destroyed_) return;
    destroyed_ = true;
    // The speed is chosen again while the window's freeze holds it, then the freeze lets it run.
    if (timeController) {
        timeController->SetGameSpeed(MainController::worldScreen);
        timeController->UnfreezeGame();
    }
    engine::Destroy(&gameObject());
}

}  // namespace game
