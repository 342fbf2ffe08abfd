/*
 * Builds the camp's bank icon from layered images and redraws it from what the bank reports.
 * UpdateIconStatus picks the look from two inputs, whether the bank is ready and how much is
 * pending. Start, Update and both ends of the pay animation go through it, so a new state belongs
 * there. Update relies on the bank's isChecked flag to redraw once for each computation instead of
 * every frame. The two glows are switched through SetIconGlow, the collect glow with each redraw
 * and the tutorial glow by CheckTutorialGlow.
 */
#include "game/campaign/economy/UIBankIcon.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/art/CampaignIcons.h"
#include "game/battle/MainController.h"
#include "game/battle/Touch_Battle.h"
#include "game/campaign/economy/BankController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {
namespace {

constexpr engine::Color kFillBack = engine::Color::FromBytes(40, 30, 22, 200);
constexpr engine::Color kFill = engine::Color::FromBytes(236, 196, 72);
constexpr engine::Color kGlow = engine::Color::FromBytes(255, 236, 150, 160);

// As the first sibling the glow is drawn behind the button's other children. It starts inactive
// because SetIconGlow starts the pulse only on a change from inactive to active.
engine::Image& Glow(engine::GameObject& parent, const std::string& name) {
    engine::Image& glow = engine::UiFactory::CreateImage(parent, name, kGlow);
    glow.SetRaycastTarget(false);
    engine::RectTransform::Of(glow.gameObject()).Stretch({-6, -6}, {-6, -6});
    glow.transform().SetAsFirstSibling();
    glow.gameObject().SetActive(false);
    return glow;
}

// One whole turn about an axis of its own every `seconds`, for ever.
void Turn(engine::RectTransform* icon, engine::Vector3 turn, float seconds) {
    if (!icon) return;
    // Each loop adds another whole turn to the last one, and the linear ease keeps the speed even
    // where two loops meet.
    engine::Tweens::LocalRotate(icon->transform(), turn, seconds, engine::RotateMode::LocalAxisAdd)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Incremental);
}

}  // namespace

UIBankIcon& UIBankIcon::Build(engine::GameObject& button, engine::Ref<BankController> bank) {
    engine::Image& back = engine::UiFactory::CreateImage(button, "BankFillBackground", kFillBack);
    // None of the added images takes raycasts, so a press on the icon still reaches the button
    // below it.
    back.SetRaycastTarget(false);
    engine::RectTransform::Of(back.gameObject()).Place({0, 0.5f}, {-32, 0}, {52, 52});
    engine::Image& fill = engine::UiFactory::CreateImage(back.gameObject(), "BankFill", kFill);
    fill.SetRaycastTarget(false);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Radial360);
    engine::RectTransform::Of(fill.gameObject()).Stretch();
    engine::Image& status = engine::UiFactory::CreateImage(button, "BankStatus", engine::Color::white());
    status.SetRaycastTarget(false);
    status.SetPreserveAspect(true);
    engine::RectTransform::Of(status.gameObject()).Place({0, 0.5f}, {-32, 0}, {40, 40});
    auto* icon = button.AddComponent<UIBankIcon>();
    icon->imageButtonBankStatus = &status;
    icon->transformBankStatus = &status.rectTransform();
    icon->imageButtonBankBackground = &back;
    icon->imageButtonBankFill = &fill;
    // The order must match the Status values, because UpdateIconStatus uses the status as the
    // index: 0 ready, 1 reward, 2 offline.
    icon->spriteButtonBankStatus = {art::BankReadyTexture(), art::CoinTexture(), art::OfflineTexture()};
    icon->imageGlowTutorial = &Glow(button, "GlowTutorial");
    icon->imageGlowCollect = &Glow(button, "GlowCollect");
    icon->bankController = std::move(bank);
    return *icon;
}

void UIBankIcon::Start() {
    touchBattle = ZandoltInjector::the().InjectInstance<Touch_Battle>();
    UpdateIconStatus();
    CheckTutorialGlow();
}

void UIBankIcon::Update() {
    BankController* bank = bankController.get();
    if (!bank || MainController::worldScreen != WorldScreen::Upgrade) return;
    // The icon follows each new computation of the time away once.
    if (bank->IsReady() && !bank->isChecked) {
        // Once isChecked is set, Update leaves the icon alone until the flag is cleared again.
        UpdateIconStatus();
        bank->isChecked = true;
    }
}

void UIBankIcon::SetIconGlow(const engine::Ref<engine::Image>& image, bool value) {
    engine::Image* glow = image.get();
    // A call that changes nothing ends here, so the repeated calls from UpdateIconStatus neither
    // restart a running pulse nor stack a second one.
    if (!glow || glow->gameObject().activeSelf() == value) return;
    glow->gameObject().SetActive(value);
    const engine::Ref<engine::Object> target(glow);
    engine::Tweens::Kill(target);
    if (!value) return;
    const engine::Ref<engine::Image> ref(glow);
    // The pulse runs to a faint white in 0.4 s and back in another 0.4 s, without end, so it has
    // to be killed by its target. The callbacks hold a Ref and do nothing once the image is gone.
    engine::Tweens::ColorTo([ref] { return ref ? ref->color() : engine::Color::white(); },
                            [ref](engine::Color c) {
                                if (ref) ref->SetColor(c);
                            },
                            {1, 1, 1, 0.25f}, 0.4f, target)
        ->SetEase(engine::Ease::InOutSine)
        ->SetLoops(-1, engine::LoopType::Yoyo)
        ->SetUpdate(true);
}

void UIBankIcon::UpdateIconStatus() {
    engine::RectTransform* turning = transformBankStatus.get();
    if (turning) {
        // The turns never end by themselves. Without the kill an old turn would go on beside the
        // new one, and without the reset the next picture would start tilted or edge-on.
        engine::Tweens::Kill(engine::Ref<engine::Object>(&turning->transform()));
        turning->transform().SetLocalRotation(engine::Quaternion::identity());
    }
    BankController* bank = bankController.get();
    const bool ready = bank && bank->IsReady();
    // With no bank the amount is -1 and ready is false, which gives no glow, no fill and the
    // offline sign.
    const int pending = bank ? bank->GetRewardAccumulated() : -1;
    SetIconGlow(imageGlowCollect, pending > 0);
    const bool showFill = ready && pending > 0;
    if (imageButtonBankBackground) imageButtonBankBackground->SetEnabled(showFill);
    if (engine::Image* fill = imageButtonBankFill.get()) {
        fill->SetEnabled(showFill);
        // The fill starts from empty in every state; only the reward branch below raises it.
        fill->SetFillAmount(0.0f);
    }
    if (ready && pending <= 0) {
        status_ = Ready;
    } else if (ready) {
        status_ = Reward;
        Turn(turning, {0, 360, 0}, kRewardTurnSeconds);
        // The fill is the pending share of the cap: 150 coins of 600 give 0.25. The check on the
        // cap avoids a division by zero.
        const int cap = BankController::GetMaxReward(-1);
        if (imageButtonBankFill && cap > 0)
            imageButtonBankFill->SetFillAmount(static_cast<float>(pending) / static_cast<float>(cap));
    } else {
        status_ = Offline;
        Turn(turning, {0, 0, 360}, kOfflineTurnSeconds);
    }
    if (imageButtonBankStatus) imageButtonBankStatus->SetSprite(spriteButtonBankStatus[status_]);
}

void UIBankIcon::CheckTutorialGlow() {
    BankController* bank = bankController.get();
    if (!bank || !bank->IsReady()) return;
    // Before its third colony the camp shows no bank to point at.
    if (PlayerPrefsController::GetCitiesConqueredCount() - 1 <
        ConfigPrefsController::bankColoniesRequiredToUnlock)
        return;
    const bool seen = engine::PlayerPrefs::GetInt(tutorialBankKey, 0) != 0;
    SetIconGlow(imageGlowTutorial, !seen);
    // The camera moves to the edge either for a first look at the bank or because coins are
    // waiting there.
    if (!seen || bank->GetRewardAccumulated() > 0) {
        if (!touchBattle) touchBattle = ZandoltInjector::the().InjectInstance<Touch_Battle>();
        if (touchBattle) touchBattle->MoveCameraToEdge();
    }
}

void UIBankIcon::AnimationPayReward() {
    // This puts the fill at the share still pending, and the tween drains it from there. If the
    // bank has already dropped its pending amount, the fill is hidden and there is nothing to see
    // draining.
    UpdateIconStatus();
    engine::Image* fill = imageButtonBankFill.get();
    if (!fill) return;
    const engine::Ref<engine::Image> ref(fill);
    const engine::Ref<UIBankIcon> self(this);
    engine::Tweens::To([ref] { return ref ? ref->fillAmount() : 0.0f; },
                       [ref](float v) {
                           if (ref) ref->SetFillAmount(v);
                       },
                       0.0f, kPayFillSeconds)
        ->SetTarget(engine::Ref<engine::Object>(fill))
        ->SetUpdate(true)
        ->OnComplete([self] {
            // The icon may have been destroyed during the half second, so the callback checks its
            // own reference before it reads the bank again.
            if (!self) return;
            self->SetIconGlow(self->imageGlowCollect, false);
            self->UpdateIconStatus();
        });
}

}  // namespace game
