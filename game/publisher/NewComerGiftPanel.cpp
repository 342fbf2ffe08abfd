/*
 * Runs the newcomer gift from the battle screen's button to the payment. Open builds the
 * registered template and marks it open; OnEnable freezes the game and starts the real-time clock
 * that Update reads. The panel ends either by the video's answer, which pays, or by the close
 * button, and both paths set closed_, call Resume, clear the open flag and destroy the object.
 * GIFT_KEY records the claim, and CanvasStats reads it to decide whether its button shows.
 */
#include "game/publisher/NewComerGiftPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/WindowIcons.h"
#include "game/battle/UIController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/PlayerPrefsManager.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/ui/UIWindowKit.h"

namespace game {

using Player = PlayerPrefsController;

engine::Ref<CanvasStats> NewComerGiftPanel::FindCanvasStats() const {
    // The battle screen is switched off between waves, where a search of the scene would miss it.
    if (controller && controller->canvasDefence) {
        if (auto* stats = controller->canvasDefence->GetComponent<CanvasStats>()) return stats;
    }
    return engine::FindObjectOfType<CanvasStats>();
}

// A missing key reads as 0, so a new save counts as unclaimed.
bool NewComerGiftPanel::GiftClaimed() {
    return engine::PlayerPrefs::GetInt(GIFT_KEY, 0) != 0;
}

engine::Ref<NewComerGiftPanel> NewComerGiftPanel::Open() {
    // One panel at a time, whoever opens it: a second one could be paid a second time.
    if (PlayerPrefsManager::isNewComerPanelShow) return {};
    engine::GameObject* root = engine::InstantiatePath(PANEL_PATH);
    NewComerGiftPanel* panel = root ? root->GetComponent<NewComerGiftPanel>() : nullptr;
    // Marked only once the panel exists: a failed load must not block later openings.
    if (panel) PlayerPrefsManager::isNewComerPanelShow = true;
    return engine::Ref<NewComerGiftPanel>(panel);
}

void NewComerGiftPanel::OnEnable() {
    if (closeButton) closeButton->SetActive(false);
    engine::Time::SetTimeScale(0.0f);
    PlayerPrefsManager::isPause = true;
    // Real time, since the time scale of 0 stops the scaled clock and the 2 s and 3 s delays would
    // not pass on it.
    timer = engine::Time::realtimeSinceStartup();
    isShow = false;
    if (engine::GameObject* frame = panel.get()) {
        auto& rect = engine::RectTransform::Of(*frame);
        engine::Ref<engine::RectTransform> r(&rect);
        const engine::Vector2 placed = rect.anchoredPosition();
        // Starts at height -500 and slides back to where the layout placed it, x unchanged. The
        // callbacks test their reference because the panel may be destroyed in mid-slide, and
        // SetUpdate(true) lets the slide run in the frozen game.
        rect.SetAnchoredPosition({placed.x, -500.0f});
        engine::Tweens::AnchorPos([r] { return r ? r->anchoredPosition() : engine::Vector2{}; },
                                  [r](engine::Vector2 v) {
                                      if (r) r->SetAnchoredPosition(v);
                                  },
                                  engine::Ref<engine::Object>(&rect), placed, 0.5f)
            ->SetEase(engine::Ease::InOutElastic)
            ->SetUpdate(true);
    }
}

void NewComerGiftPanel::Start() {
    // Injected first, as FindCanvasStats looks through the controller.
    controller = ZandoltInjector::the().InjectInstance<UIController>();
    canvasStats = FindCanvasStats();
}

void NewComerGiftPanel::Update() {
    const float open = engine::Time::realtimeSinceStartup() - timer;
    if (open > kCloseDelay && closeButton && !closeButton->activeSelf()) closeButton->SetActive(true);
    if (open > kInterstitialDelay && !isShow) {
        // Set even when there is no bridge, so each opening makes one attempt.
        isShow = true;
        if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance()) sdk->EnterNewComerGiftPanel();
    }
}

void NewComerGiftPanel::OnDestroy() {
    // After a normal close the flags were cleared already and may belong to a newer panel, so they
    // are left alone.
    if (!closed_) {
        // Destroyed with its scene: the flag must not keep every later panel shut.
        PlayerPrefsManager::isNewComerPanelShow = false;
        PlayerPrefsManager::isPause = false;
    }
}

void NewComerGiftPanel::GetGiftCilcked() {
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    if (!sdk) {
        engine::Log::Warning("NewComerGiftPanel: no publisher bridge for the gift video");
        return;
    }
    // Bound to this panel: an answer after the panel is gone pays nothing.
    sdk->NewComerGift(VyrelCallSDK::Action::Lambda([this] { GetGiftCilckedCallBack(); }, this));
}

void NewComerGiftPanel::Resume() {
    engine::Time::SetTimeScale(1.0f);
    // Without a controller only the time scale and isPause are restored.
    if (controller) {
        controller->ButtonPressSpeed();
        controller->ButtonPressSpeed();
    }
    PlayerPrefsManager::isPause = false;
}

void NewComerGiftPanel::GetGiftCilckedCallBack() {
    // The object may outlive the Destroy call for a moment, so closed_ stops a second answer, or
    // one after the close button, from paying.
    if (closed_) return;
    closed_ = true;
    Resume();
    // The stored key is checked as well, since closed_ covers this panel alone and another one may
    // have paid the same save.
    if (!GiftClaimed()) {
        // The claim is stored together with the payment: 1200 coins and 3 gems become 6200 and 13.
        engine::PlayerPrefs::SetInt(GIFT_KEY, 1);
        Player::playerMoney(Player::playerMoney() + kGiftCoins);
        Player::playerGems(Player::playerGems() + kGiftGems);
        // At once: a gift paid but not stored could be claimed again after a crash.
        Player::CheckpointSave();
        if (controller) controller->UpdateUIGems();
    } else {
        engine::Log::Warning("NewComerGiftPanel: the gift was claimed already, nothing paid");
    }
    // Looked up again, as the battle screen found in Start may have been replaced. GIFT_KEY is 1
    // by now, so the update hides the button.
    canvasStats = FindCanvasStats();
    if (canvasStats) canvasStats->UpdateGiftButton();
    PlayerPrefsManager::isNewComerPanelShow = false;
    engine::Destroy(&gameObject());
}

// Leaves GIFT_KEY as it was, so the gift stays on offer through the battle screen's button.
void NewComerGiftPanel::BackButtonClicked() {
    if (closed_) return;
    closed_ = true;
    Resume();
    PlayerPrefsManager::isNewComerPanelShow = false;
    engine::Destroy(&gameObject());
}

// ---- The battle screen's button ----

void CanvasStats::OnEnable() {
    UpdateGiftButton();
}

void CanvasStats::UpdateGiftButton() {
    // Both must hold: a tutorial key of exactly 1 and a gift not yet claimed.
    const bool shown = engine::PlayerPrefs::GetInt(NewComerGiftPanel::IS_OVER_TUTORIAL_KEY, 0) == 1 &&
                       !NewComerGiftPanel::GiftClaimed();
    if (newComerGiftButton) newComerGiftButton->SetActive(shown);
}

void CanvasStats::NewComerGiftPanelClicked() {
    NewComerGiftPanel::Open();
}

CanvasStats& CanvasStats::AddTo(engine::GameObject& battleCanvas) {
    auto* stats = battleCanvas.AddComponent<CanvasStats>();
    // Under the status boxes (the gems box ends 204 from the top), clear of them.
    engine::Button& gift = UIWindowKit::LabelledButton(battleCanvas, "ButtonNewComerGift", "GIFT/button",
                                                       {0, 1}, {20, -216}, {150, 60}, UIWindowKit::kButton);
    gift.onClick.AddListener(engine::Callback<>::Bind(stats, &CanvasStats::NewComerGiftPanelClicked));
    stats->newComerGiftButton = &gift.gameObject();
    // OnEnable may have run inside AddComponent, before the button existed, so its visibility is
    // set here.
    stats->UpdateGiftButton();
    return *stats;
}

// ---- The decoration ----

void AnimationNewComerGift::Update() {
    if (!targetObject) return;
    engine::Vector3 euler = targetObject->localEulerAngles();
    // Counted in frames, not time, so it turns in the frozen game too: 2 degrees a frame is 120 a
    // second at 60 frames.
    euler.z += rotateSpeed;
    targetObject->SetLocalEulerAngles(euler);
}

// ---- The panel ----

namespace {

// Fills in the references the panel's methods need: panel for the slide, closeButton for the
// delayed reveal.
void BuildGiftPanel(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root, UIWindowKit::kDialogSortingOrder);
    auto* gift = root.AddComponent<NewComerGiftPanel>();
    // Tall enough for the reward's two lines in either language between the laurel and the buttons.
    engine::RectTransform& frame = UIWindowKit::Panel(root, {560, 470});
    gift->panel = &frame.gameObject();
    UIWindowKit::Title(frame.gameObject(), "GIFT/title");
    // A turning laurel of gold behind the reward.
    engine::Image& laurel = engine::UiFactory::CreateImage(frame.gameObject(), "Laurel", engine::Color::white(),
                                                           art::LaurelWreathTexture());
    laurel.rectTransform().Place({0.5f, 0.5f}, {0, 40}, {130, 130});
    // The pictures take no touches, so they cannot cover a button.
    laurel.SetRaycastTarget(false);
    auto* turn = root.AddComponent<AnimationNewComerGift>();
    turn->targetObject = &laurel.transform();
    engine::Image& core = engine::UiFactory::CreateImage(frame.gameObject(), "Chest", engine::Color::white(),
                                                         art::GiftBoxTexture());
    core.rectTransform().Place({0.5f, 0.5f}, {0, 40}, {72, 72});
    core.SetRaycastTarget(false);
    UIWindowKit::Body(frame.gameObject(), "Reward", {30, 96}, {30, 260}, "GIFT/reward");
    engine::Button& get = UIWindowKit::LabelledButton(frame.gameObject(), "ButtonGet", "GIFT/get", {0.5f, 0},
                                                      {0, 26}, {240, 60});
    get.onClick.AddListener(engine::Callback<>::Bind(gift, &NewComerGiftPanel::GetGiftCilcked));
    engine::Button& close =
        UIWindowKit::LabelledButton(frame.gameObject(), "ButtonClose", "GIFT/close", {1, 1}, {-12, -12},
                                    {56, 56}, UIWindowKit::kButtonQuiet);
    close.onClick.AddListener(engine::Callback<>::Bind(gift, &NewComerGiftPanel::BackButtonClicked));
    gift->closeButton = &close.gameObject();
}

}  // namespace

// Must run before the first Open, which instantiates by this path.
void NewComerGiftPanel::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PANEL_PATH, BuildGiftPanel);
}

}  // namespace game
