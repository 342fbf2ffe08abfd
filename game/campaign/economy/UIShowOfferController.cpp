/*
 * Runs the small on-screen button of a timed offer, from its entrance to its own removal. The
 * template builds the frame, label, picture and timer; Awake parks the frame at its hidden
 * position, and Initialize picks the picture and starts the slide in. Update polls the offer
 * controller for the countdown text and the warning. HideButton and UnhideButton move the same
 * frame, and the end of HideButton's slide leads to EndOffer, which decides whether the button
 * stays for another slide or is destroyed.
 */
#include "game/campaign/economy/UIShowOfferController.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFactory.h"
#include "game/art/CampaignIcons.h"
#include "game/art/WindowIcons.h"
#include "game/campaign/economy/OfferController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/services/ZandoltEngineIAP.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UIAdapter.h"
#include "game/ui/UIWindowKit.h"

namespace game {

void UIShowOfferController::Awake() {
    zandoltEngineIAP = ZandoltInjector::the().InjectInstance<ZandoltEngineIAP>();
    zandoltEngineFirebase = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>();
    // The template places the frame at x 0, where it would show before the slide begins, so it is
    // moved to positionHidden first.
    if (engine::RectTransform* main = mainTransform.get()) main->SetAnchoredPosition(positionHidden);
}

void UIShowOfferController::Start() {
    if (!offerController) offerController = ZandoltInjector::the().InjectInstance<OfferController>();
    if (UIAdapter::IsIPhoneX()) positionShown = {40.0f, -152.5f};
}

void UIShowOfferController::Update() {
    const OfferController* offer = offerController.get();
    if (!offer) return;
    if (engine::Text* timer = timerText.get()) timer->SetText(offer->FormatTimer());
    // newTween doubles as the started flag: shouldWarnOffer may hold for many frames, but the
    // animation is created on the first of them and nothing here clears it again.
    if (offer->shouldWarnOffer() && !newTween && timerText) {
        // The lambdas hold their own reference to the text and test it on each call, as the text
        // can be destroyed before the tween ends.
        engine::Ref<engine::Text> text = timerText;
        newTween =
            engine::Tweens::ColorTo([text] { return text ? text->color() : engine::Color::white(); },
                                    [text](engine::Color c) {
                                        if (text) text->SetColor(c);
                                    },
                                    engine::Color{1, 0, 0, 1}, 0.5f, engine::Ref<engine::Object>(text.get()))
                ->SetLoops(-1, engine::LoopType::Yoyo)
                ->SetUpdate(true);
    }
}

void UIShowOfferController::OnDestroy() {
    KillTweens();
    // The warning's target is the text, so KillTweens, which stops the tweens of the frame, does
    // not reach it; with endless loops it would not finish by itself.
    if (newTween) newTween->Kill();
    if (OfferController* offer = offerController.get()) {
        offer->isShowing = false;
        offer->isShowingRate = false;
    }
}

void UIShowOfferController::Initialize(int kind) {
    // Kind 1 picks the experience picture; any other value falls back to index 0, so the two-entry
    // array is not overrun.
    if (engine::Image* icon = offerIcon.get()) icon->SetSprite(offerTypeSprites[kind == 1 ? 1 : 0]);
    UnhideButton();
}

void UIShowOfferController::KillTweens() {
    if (engine::RectTransform* main = mainTransform.get())
        engine::Tweens::Kill(engine::Ref<engine::Object>(main));
}

void UIShowOfferController::UnhideButton() {
    engine::RectTransform* main = mainTransform.get();
    if (!main) return;
    // A slide still under way the other way is stopped first, or both would write the frame's
    // position.
    KillTweens();
    engine::Ref<engine::RectTransform> m = mainTransform;
    engine::Tweens::AnchorPos([m] { return m ? m->anchoredPosition() : engine::Vector2{}; },
                              [m](engine::Vector2 v) {
                                  if (m) m->SetAnchoredPosition(v);
                              },
                              engine::Ref<engine::Object>(main), positionShown, 1.5f)
        ->SetEase(engine::Ease::OutBounce)
        ->SetUpdate(true);
}

void UIShowOfferController::HideButton() {
    engine::RectTransform* main = mainTransform.get();
    if (!main) return;
    KillTweens();
    engine::Ref<engine::RectTransform> m = mainTransform;
    // The completion callback reaches the component through a reference, so a button destroyed
    // during the slide is not called.
    engine::Ref<UIShowOfferController> self(this);
    engine::Tweens::AnchorPos([m] { return m ? m->anchoredPosition() : engine::Vector2{}; },
                              [m](engine::Vector2 v) {
                                  if (m) m->SetAnchoredPosition(v);
                              },
                              engine::Ref<engine::Object>(main), positionHidden, 0.5f)
        ->SetEase(engine::Ease::OutBounce)
        ->SetUpdate(true)
        ->OnComplete([self] {
            if (UIShowOfferController* button = self.get()) button->EndOffer();
        });
}

// While the offer still runs, its button is kept, merely off screen, so that UnhideButton can
// bring it back. With an ended offer, or no offer controller at all, the object is destroyed.
void UIShowOfferController::EndOffer() {
    const OfferController* offer = offerController.get();
    if (!offer || offer->offerEnded()) engine::Destroy(&gameObject());
}

void UIShowOfferController::OpenOffer() {
    engine::InstantiatePath(OFFER_MENU_PATH);
    const std::string wave = std::to_string(PlayerPrefsController::playerWave());
    const std::string product =
        zandoltEngineIAP ? zandoltEngineIAP->GetOfferID(OfferController::currentOfferIndex()) : "";
    ZandoltEngineFirebase* analytics = zandoltEngineFirebase.get();
    if (analytics) analytics->SendCustomAnalitic("openOffer", {"currentWave", "iapID"}, {wave, product});
    // The first opening is reported apart from the event above, which goes out on each click. A
    // missing key reads as 0 and so counts as not yet opened; the flag is stored even when there
    // is no analytics component.
    if (engine::PlayerPrefs::GetInt(OfferController::openedOfferKey, 0) != 1) {
        if (analytics) analytics->SendAnalyticOfferDesignEvent("OfferOpen", 0.0f);
        engine::PlayerPrefs::SetInt(OfferController::openedOfferKey, 1);
    }
}

void UIShowOfferController::RegisterTemplates() {
    engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](engine::GameObject& root) {
        // Under the camp's windows, over the display.
        MakeGameCanvas(root, UIWindowKit::kWindowSortingOrder - 10);
        auto* button = root.AddComponent<UIShowOfferController>();
        // The order must match the index that Initialize uses: 0 coins, 1 experience.
        button->offerTypeSprites = {art::CoinTexture(), art::ExperienceTexture()};
        // The slide's positions count from below the display's counters at the top-left.
        engine::RectTransform& edge = engine::UiFactory::CreateRect(root, "Edge");
        edge.Place({0, 1}, {0, -90}, {400, 400});
        engine::Image& back =
            engine::UiFactory::CreateImage(edge.gameObject(), "MainTransform", UIWindowKit::kFrame);
        engine::RectTransform& main = back.rectTransform();
        // The frame is 200 wide and slides between x 0 and x -210, 10 units more than its width.
        main.Place({0, 1}, {0, -152.5f}, {200, 110});
        button->mainTransform = &main;
        engine::Button& open = UIWindowKit::LabelledButton(back.gameObject(), "ButtonOffer", "OFFER/button",
                                                           {0.5f, 1}, {0, -6}, {188, 56});
        open.onClick.AddListener(engine::Callback<>::Bind(button, &UIShowOfferController::OpenOffer));
        if (engine::Text* label = UIWindowKit::LabelOf(open)) label->SetBestFit(true, 12, 24);
        engine::Image& icon =
            engine::UiFactory::CreateImage(back.gameObject(), "OfferIcon", engine::Color::white());
        icon.rectTransform().Place({0, 0}, {8, 8}, {36, 36});
        icon.SetRaycastTarget(false);
        button->offerIcon = &icon;
        engine::Text& timer =
            engine::UiFactory::CreateText(back.gameObject(), "TimerText", "", 26, UIWindowKit::kButtonLabel);
        timer.rectTransform().Place({1, 0}, {-8, 8}, {140, 36});
        timer.SetAlignment(engine::TextAnchor::MiddleCenter);
        timer.SetRaycastTarget(false);
        button->timerText = &timer;
    });
}

}  // namespace game
