// The map display's layout, as the scene's editor would set it: the status boxes at the top left, the
// mode banner at the top right, the notices down the left side, the empire bar along the bottom left
// and the mode, store and camp buttons at the bottom right; the fade covers everything.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/campaign/map/UIMapController.h"
#include "game/ui/AdaptRectTransforms.h"
#include "game/ui/ColorTiltSimpleAnimation.h"
#include "game/ui/UIAdapter.h"
#include "game/ui/UIWindowKit.h"

namespace game {

namespace {
// Opaque, so the values read over any part of the map.
const engine::Color kPlate = engine::Color::FromBytes(40, 30, 24);
const engine::Color kEmpireFill = engine::Color::FromBytes(196, 142, 62);
const engine::Color kNotice = engine::Color::FromBytes(58, 92, 140);
const engine::Color kBanner = engine::Color::FromBytes(120, 36, 26, 230);

engine::Text& Label(engine::GameObject& parent, const std::string& name, int size, engine::TextAnchor anchor,
                    engine::Vector2 insetMin = {}, engine::Vector2 insetMax = {}) {
    engine::Text& text = engine::UiFactory::CreateText(parent, name, "", size, UIWindowKit::kButtonLabel);
    engine::RectTransform::Of(text.gameObject()).Stretch(insetMin, insetMax);
    text.SetAlignment(anchor);
    text.SetBold(true);
    text.SetRaycastTarget(false);
    return text;
}

engine::Image& Plate(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, engine::Color color = kPlate) {
    engine::Image& plate = engine::UiFactory::CreateImage(parent, name, color);
    engine::RectTransform::Of(plate.gameObject()).Place(anchor, position, size);
    plate.SetRaycastTarget(false);
    return plate;
}

// A status box: a caption on the left, the value on the right.
engine::Text& Status(engine::GameObject& parent, const std::string& name, const std::string& term, float y) {
    engine::Image& plate = Plate(parent, name, {0, 1}, {10, y}, {250, 44});
    UIWindowKit::Translate(Label(plate.gameObject(), "Caption", 18, engine::TextAnchor::MiddleLeft, {10, 0}),
                           term);
    engine::Text& value = Label(plate.gameObject(), "Value", 20, engine::TextAnchor::MiddleRight, {0, 0}, {10, 0});
    // The value pops when gems arrive: it grows from its right end, inside the box, and never slides
    // under the store button beside the box.
    engine::RectTransform& rect = engine::RectTransform::Of(value.gameObject());
    rect.SetPivot({1, 0.5f});
    rect.Stretch({0, 0}, {10, 0});
    return value;
}
}  // namespace

void UIMapController::BuildDisplay(engine::GameObject& canvas) {
    engine::RectTransform& root = engine::UiFactory::CreateRect(canvas, "MainMenu");
    root.Stretch();
    engine::GameObject& menu = root.gameObject();
    mainMenu = engine::Ref<engine::GameObject>(&menu);
    using Self = UIMapController;

    textMoney = engine::Ref<engine::Text>(&Status(menu, "Money", "HUD/coins", -10));
    engine::Text& gems = Status(menu, "Gems", "HUD/gems", -60);
    textGems = engine::Ref<engine::Text>(&gems);
    transformGems = engine::Ref<engine::RectTransform>(&engine::RectTransform::Of(gems.gameObject()));
    engine::Button& more =
        UIWindowKit::LabelledButton(menu, "ButtonMoreGems", "MAP/more_gems", {0, 1}, {268, -60}, {44, 44});
    more.onClick.AddListener(engine::Callback<>::Lambda([this] { ButtonPressStore(STORE_CRYSTALS); }, this));
    buttonMoreGems = engine::Ref<engine::GameObject>(&more.gameObject());

    // The banner slides in from the right edge each time the mode is shown.
    engine::RectTransform& bannerHolder = engine::UiFactory::CreateRect(menu, "BannerHolder");
    bannerHolder.Place({1, 1}, {-10, -10}, {360, 60});
    engine::Image& banner =
        Plate(bannerHolder.gameObject(), "BannerMode", {1, 0.5f}, {-4, 0}, {360, 60}, kBanner);
    engine::RectTransform::Of(banner.gameObject()).SetPivot({1, 0.5f});
    transformBannerMode = engine::Ref<engine::RectTransform>(&engine::RectTransform::Of(banner.gameObject()));
    textBannerMode =
        engine::Ref<engine::Text>(&Label(banner.gameObject(), "Text", 26, engine::TextAnchor::MiddleCenter));

    // The notices of heroes and mercenaries waiting in the store.
    auto notice = [&](const std::string& name, const std::string& term, float y, void (Self::*press)(),
                      engine::Ref<engine::GameObject>& button, engine::Ref<engine::Text>& count) {
        engine::Button& b =
            UIWindowKit::LabelledButton(menu, name, term, {0, 1}, {10, y}, {200, 50}, kNotice);
        b.onClick.AddListener(engine::Callback<>::Bind(this, press));
        // The count's badge sits over the button's right end: the label keeps to the left of it.
        if (engine::Text* label = UIWindowKit::LabelOf(b)) {
            engine::RectTransform::Of(label->gameObject()).Stretch({6, 0}, {28, 0});
            label->SetBestFit(true, 14, 26);
        }
        engine::Image& badge = Plate(b.gameObject(), "Count", {1, 1}, {8, 8}, {34, 34}, UIWindowKit::kButton);
        count = engine::Ref<engine::Text>(
            &Label(badge.gameObject(), "Text", 18, engine::TextAnchor::MiddleCenter));
        button = engine::Ref<engine::GameObject>(&b.gameObject());
        // A light that comes and goes on the notice, under its words: something waits in the store.
        engine::Image& shine =
            engine::UiFactory::CreateImage(b.gameObject(), "Shine", engine::Color{1, 1, 1, 0.35f});
        engine::RectTransform::Of(shine.gameObject()).Stretch();
        shine.transform().SetAsFirstSibling();
        shine.SetRaycastTarget(false);
        shine.gameObject().AddComponent<ColorTiltSimpleAnimation>();
    };
    notice("ButtonHeroNotification", "MAP/notice_heroes", -130, &Self::ButtonHeroNotification,
           heroNotificationButton, heroNotificationText);
    notice("ButtonMercenaryNotification", "MAP/notice_mercenaries", -190, &Self::ButtonMercenaryNotification,
           mercenaryNotificationButton, mercenaryNotificationText);

    // The empire bar.
    engine::Image& empire = Plate(menu, "BarEmpire", {0, 0}, {10, 10}, {460, 40});
    engine::Image& fill = engine::UiFactory::CreateImage(empire.gameObject(), "Fill", kEmpireFill);
    engine::RectTransform::Of(fill.gameObject()).Stretch({3, 3}, {3, 3});
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetRaycastTarget(false);
    imageBarEmpire = engine::Ref<engine::Image>(&fill);
    textBarEmpire =
        engine::Ref<engine::Text>(&Label(empire.gameObject(), "Text", 20, engine::TextAnchor::MiddleCenter));

    // The mode buttons share their place; the defend button has a glow behind it until first pressed.
    engine::Image& glow =
        Plate(menu, "GlowDefendColony", {1, 0}, {-6, 74}, {298, 72}, engine::Color{1, 1, 1, 0});
    imageGlowDefendColony = engine::Ref<engine::Image>(&glow);
    engine::Button& defend = UIWindowKit::LabelledButton(menu, "ButtonDefendColony", "MAP/mode_defend",
                                                         {1, 0}, {-10, 78}, {290, 64});
    defend.onClick.AddListener(engine::Callback<>::Bind(this, &Self::ButtonDefendColonyMode));
    buttonDefendColony = engine::Ref<engine::GameObject>(&defend.gameObject());
    engine::Button& attack = UIWindowKit::LabelledButton(menu, "ButtonAttackColony", "MAP/mode_attack",
                                                         {1, 0}, {-10, 78}, {290, 64});
    attack.onClick.AddListener(engine::Callback<>::Bind(this, &Self::ButtonDefendColonyMode));
    buttonAttackColony = engine::Ref<engine::GameObject>(&attack.gameObject());
    glow.transform().SetAsFirstSibling();

    engine::Button& store = UIWindowKit::LabelledButton(menu, "ButtonStore", "MAP/store", {1, 0}, {-260, 10},
                                                        {160, 56}, UIWindowKit::kButtonQuiet);
    store.onClick.AddListener(engine::Callback<>::Lambda([this] { ButtonPressStore(STORE_CRYSTALS); }, this));
    engine::Button& camp =
        UIWindowKit::LabelledButton(menu, "ButtonMainMenu", "MAP/camp", {1, 0}, {-10, 10}, {240, 56});
    camp.onClick.AddListener(engine::Callback<>::Bind(this, &Self::ButtonMainMenu));

    // Clear of a phone's notch: the coins move in from the left edge and the way back to the camp in
    // from the right. The other panels the adapter knows stand where its shifts would push them off
    // this screen, so it is not handed them; the notices and the empire bar along the left edge move
    // in by one offset instead.
    auto* shift = canvas.AddComponent<AdaptRectTransforms>();
    shift->anchoredPosition = {40, 0};
    for (const engine::Ref<engine::GameObject>& left : {heroNotificationButton, mercenaryNotificationButton})
        shift->objectsTransform.emplace_back(&engine::RectTransform::Of(*left));
    shift->objectsTransform.emplace_back(&engine::RectTransform::Of(empire.gameObject()));
    auto* adapter = canvas.AddComponent<UIAdapter>();
    adapter->type = UIAdapter::Type::Map;
    // The coins' plate holds the value text.
    adapter->panelMoney = engine::Ref<engine::RectTransform>(
        &engine::RectTransform::Of(textMoney->transform().parent()->gameObject()));
    adapter->backButton = engine::Ref<engine::RectTransform>(&engine::RectTransform::Of(camp.gameObject()));

    engine::Image& fade =
        engine::UiFactory::CreateImage(canvas, "ImageTransition", engine::Color{0, 0, 0, 0});
    engine::RectTransform::Of(fade.gameObject()).Stretch();
    fade.SetRaycastTarget(false);
    imageTransition = engine::Ref<engine::Image>(&fade);
}

}  // namespace game
