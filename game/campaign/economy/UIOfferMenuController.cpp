/*
 * Shows the current special offer, a pack of gems with either gold or experience, and passes the
 * purchase on to the store component. Start copies the amounts from the OfferController and the
 * product and discount from the saved preferences once; after that only the timer text is
 * refreshed. The template must have filled the widget references before Start runs. Both the close
 * button and other code can end the window through Close, which does its work once.
 */
#include "game/campaign/economy/UIOfferMenuController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/campaign/economy/OfferController.h"
#include "game/campaign/economy/UIShowOfferController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/SfxUI.h"
#include "game/art/CampaignIcons.h"
#include "game/art/WindowIcons.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngineIAP.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {
constexpr const char* kNumberFormat = "###,###,##0";
}

void UIOfferMenuController::Awake() {
    zandoltEngineIAP = ZandoltInjector::the().InjectInstance<ZandoltEngineIAP>();
}

void UIOfferMenuController::Start() {
    auto& injector = ZandoltInjector::the();
    offerController = injector.InjectInstance<OfferController>();
    uiController = injector.InjectInstance<UIController>();
    sfxController = injector.InjectInstance<SfxUIController>();
    FindServices();
    const OfferController* offer = offerController.get();
    // Kind 1 is the experience offer and every other value is treated as gold. Without an
    // OfferController the kind is 0, so the coin is shown and the amounts keep their template
    // text.
    const int kind = offer ? offer->offerToShow : 0;
    if (engine::Image* icon = offerGoldXPIcon.get()) icon->SetSprite(offerIcons[kind == 1 ? 1 : 0]);
    if (offer) {
        if (engine::Text* t = gemText.get())
            t->SetText(engine::FormatNumber(static_cast<float>(offer->gemsToGive), kNumberFormat));
        if (engine::Text* t = goldXPText.get())
            t->SetText(engine::FormatNumber(
                static_cast<float>(kind == 1 ? offer->xpToGive : offer->goldToGive), kNumberFormat));
    }
    // PurchaseButton reads the same key again when pressed, so the price shown and the product
    // bought agree as long as the saved index does not change while the window is open.
    const int product = engine::PlayerPrefs::GetInt(OfferController::offerIndexKey, 0);
    // Without a price from the store the button still says what it does.
    const std::string price = zandoltEngineIAP ? zandoltEngineIAP->GetPrice(product, true) : std::string();
    if (engine::Text* t = newPrice.get())
        t->SetText(price.empty() ? engine::Translations::Get("OFFER/buy") : price);
    // A saved ratio of 30 reads -30%; if nothing is saved the text is -0%.
    if (engine::Text* t = discountText.get())
        t->SetText("-" +
                   std::to_string(engine::PlayerPrefs::GetInt(OfferController::currentOfferRatioKey, 0)) +
                   "%");
    // The controller gets a reference back to the open menu, so it can reach the window while it
    // is shown.
    if (OfferController* o = offerController.get()) o->offerMenu = engine::Ref<UIOfferMenuController>(this);
    OpenLayer(false);
}

void UIOfferMenuController::Update() {
    // The remaining time is asked for every frame and only displayed here; this method does not
    // act on its end.
    if (const OfferController* offer = offerController.get())
        if (engine::Text* t = timerText.get()) t->SetText(offer->FormatTimer());
}

void UIOfferMenuController::CloseButton() {
    // The click sound belongs to the button alone, so Close can also be called from code without a
    // sound.
    if (SfxUIController* sfx = sfxController.get()) sfx->PlaySound(SfxUI::ClickClose);
    Close();
}

void UIOfferMenuController::Close() {
    // A second call stops here; otherwise the camp panel would be told to return twice.
    if (closed()) return;
    // The camp panel is brought back and the layer closed first, while this object still exists;
    // its destruction comes last.
    UICampPanel::ReturnFromWindow(uiController);
    CloseOwnLayer(false);
    engine::Destroy(&gameObject());
}

void UIOfferMenuController::PurchaseButton() {
    if (SfxUIController* sfx = sfxController.get()) sfx->PlaySound(SfxUI::ClickDefault);
    const int product = engine::PlayerPrefs::GetInt(OfferController::offerIndexKey, 0);
    if (ZandoltEngineIAP* iap = zandoltEngineIAP.get()) {
        // This edition sells through the publisher and never starts the store: say so even when the
        // purchase component's own debug lines are off.
        if (!ZandoltEngineIAP::IsInitialized())
            engine::Log::Warning("UIOfferMenuController: the store is not available; the offer " +
                                 std::to_string(product) + " is not bought");
        // The request is passed on even after the warning, so the purchase component decides what
        // happens with it.
        iap->PurchaseOffer(product);
    } else {
        engine::Log::Error("UIOfferMenuController: no purchase component; the offer cannot be bought");
    }
}

void UIOfferMenuController::RegisterTemplates() {
    // The path constant belongs to UIShowOfferController, so the template is registered under the
    // very name that class declares.
    engine::Resources::RegisterTemplate(UIShowOfferController::OFFER_MENU_PATH, [](engine::GameObject& root) {
        UIWindowKit::WindowCanvas(root);
        engine::RectTransform& panel = UIWindowKit::Panel(root, {620, 440});
        engine::GameObject& p = panel.gameObject();
        auto* w = root.AddComponent<UIOfferMenuController>();
        // The order matters: Start picks index 1 for experience and index 0 for gold.
        w->offerIcons = {art::CoinTexture(), art::ExperienceTexture()};
        UIWindowKit::Title(p, "OFFER/title");
        // The image is made without a picture because Start chooses it by the kind of offer.
        engine::Image& icon = engine::UiFactory::CreateImage(p, "OfferGoldXPIcon", engine::Color::white());
        icon.rectTransform().Place({0, 1}, {60, -110}, {60, 60});
        w->offerGoldXPIcon = &icon;
        w->goldXPText = &UIWindowKit::Body(p, "GoldXPText", {140, 270}, {300, 110});
        engine::Image& gem =
            engine::UiFactory::CreateImage(p, "GemIcon", engine::Color::white(), art::GemTexture());
        gem.rectTransform().Place({0, 1}, {60, -190}, {60, 60});
        w->gemText = &UIWindowKit::Body(p, "GemText", {140, 190}, {300, 190});
        w->discountText = &UIWindowKit::Body(p, "DiscountText", {340, 230}, {30, 110});
        w->discountText->SetColor(engine::Color::FromBytes(190, 30, 20));
        w->discountText->SetFontSize(40);
        w->timerText = &UIWindowKit::Body(p, "TimerText", {30, 110}, {30, 270});
        engine::Button& buy =
            UIWindowKit::LabelledButton(p, "ButtonPurchase", "", {0.5f, 0}, {-120, 28}, {220, 64});
        buy.onClick.AddListener(engine::Callback<>::Bind(w, &UIOfferMenuController::PurchaseButton));
        // The button is built with an empty label, and Start writes the store's price or the
        // translated word for buying into it through this reference.
        w->newPrice = UIWindowKit::LabelOf(buy);
        engine::Button& close = UIWindowKit::LabelledButton(p, "ButtonClose", "NORMAL/close", {0.5f, 0},
                                                            {120, 28}, {220, 64}, UIWindowKit::kButtonQuiet);
        close.onClick.AddListener(engine::Callback<>::Bind(w, &UIOfferMenuController::CloseButton));
    });
}

}  // namespace game
